// The chunk walker over small hand-made images. Each image is copied into a
// heap block of exactly its size, so a read past its end is an ASan report.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "riff_tools.h"

namespace {

// Writes v as four bytes, least significant first, which is the order the walker reads sizes in; 5
// becomes 05 00 00 00.
std::string Dword(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char(v >> (8 * i));
    return s;
}

// Builds a whole chunk: the id, the size of the data alone, the data, and, when pad is set and the
// length is odd, one 0x55 pad byte that the size does not count. Ck("AAAA", "xyz") is 4 + 4 + 3 +
// 1 = 12 bytes.
std::string Ck(const std::string& id, const std::string& data, bool pad = true)
{
    return id + Dword(uint32_t(data.size())) + data + (pad && data.size() % 2 ? "\x55" : "");
}

// A bare header whose size may claim more bytes than follow it, for the damaged images.
std::string Header(const std::string& id, uint32_t size) { return id + Dword(size); }

// Members are built in declaration order, so size is set before the body copies. An empty string
// still gets a zero-length array from new[], and RT_Open is given that pointer with length 0.
struct Image {
    explicit Image(const std::string& bytes) : size(bytes.size()), data(new uint8_t[bytes.size()])
    {
        std::memcpy(data.get(), bytes.data(), size);
        RT_Open(&hnd, data.get(), uint32_t(size));
    }
    size_t size;
    std::unique_ptr<uint8_t[]> data;
    // The tests read and set rt_pos and rt_end of this handle directly.
    _RT_FILE hnd;
};

// Turns four characters into the value ids are compared with, read the same way the walker reads
// ids from the image.
uint32_t Id(const char* four) { return RT_ReadDword(reinterpret_cast<const uint8_t*>(four)); }

// Every field apart from the three set below is filled with 0xCD, so a failed search can be
// compared byte for byte with a copy taken before, filler included. The form types default to four
// spaces.
_RTCKINFO Want(const char* id, const char* form = "    ", const char* alt = "    ")
{
    _RTCKINFO ck;
    std::memset(&ck, 0xCD, sizeof ck);
    ck.ckid = Id(id);
    ck.form_type = Id(form);
    ck.form_type_alt = Id(alt);
    return ck;
}

TEST(Walker, IdsAreLittleEndianWordsOfTheFileBytes)
{
    EXPECT_EQ(RT_MakeId("LIBR"), 0x5242494Cu);
    const uint8_t bytes[] = {0x4C, 0x49, 0x42, 0x52};
    // The bytes L I B R, read as one word, equal the made id, so ids compare as they lie in the
    // file.
    EXPECT_EQ(RT_ReadDword(bytes), RT_MakeId("LIBR"));
    const uint8_t size[] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(RT_ReadDword(size), 0x12345678u);
}

TEST(Walker, FindsChunksAfterOddSizesAndPadBytes)
{
    // AAAA takes 12 bytes with its pad and BBBB takes 8, so CCCC's header is at 20 and its data at
    // 28.
    Image img(Ck("AAAA", "xyz") + Ck("BBBB", "") + Ck("CCCC", "hello"));
    _RTCKINFO ck = Want("CCCC");
    ASSERT_EQ(RT_Descend(&img.hnd, &ck, nullptr, RT_FINDCHUNK), RT_OK);
    EXPECT_EQ(ck.ckdata, 12u + 8u + 8u);
    EXPECT_EQ(ck.cksize, 5u);
    // A successful descend leaves the position at the chunk's data.
    EXPECT_EQ(img.hnd.rt_pos, ck.ckdata);
    RT_Ascend(&img.hnd, &ck);
    // The data ends at 28 + 5 = 33, and the pad byte takes the ascent on to 34, the image's size.
    EXPECT_EQ(img.hnd.rt_pos, img.size) << "ascend steps over the pad byte";
}

TEST(Walker, AFailedSearchChangesNothing)
{
    Image img(Ck("AAAA", "xy") + Ck("BBBB", "z"));
    _RTCKINFO ck = Want("ZZZZ");
    const _RTCKINFO before = ck;
    // The position is set explicitly so the check below shows that a failed search leaves it
    // there.
    img.hnd.rt_pos = 0;
    EXPECT_EQ(RT_Descend(&img.hnd, &ck, nullptr, RT_FINDCHUNK), RT_NOTFOUND);
    // Compared as raw bytes, so the 0xCD filler must be untouched as well.
    EXPECT_EQ(std::memcmp(&ck, &before, sizeof ck), 0);
    EXPECT_EQ(img.hnd.rt_pos, 0u);
}

TEST(Walker, SearchesOnlyItsOwnLevelAndParent)
{
    // PARE holds KID1; SIBL follows PARE; KID2 hides inside a skipped chunk.
    Image img(Ck("PARE", Ck("KID1", "a") + Ck("SKIP", Ck("KID2", "b"))) + Ck("SIBL", "c"));
    // Offsets in this image: PARE's data starts at 8, KID1 takes 8 to 18 with its pad, SKIP takes
    // 18 to 36 holding KID2, and SIBL starts at 36, exactly at PARE's end.
    _RTCKINFO parent = Want("PARE");
    ASSERT_EQ(RT_Descend(&img.hnd, &parent, nullptr, RT_FINDCHUNK), RT_OK);
    const uint64_t inside = img.hnd.rt_pos;

    _RTCKINFO sib = Want("SIBL");
    // SIBL's header begins at 36, the first byte past the parent.
    EXPECT_EQ(RT_Descend(&img.hnd, &sib, &parent, RT_FINDCHUNK), RT_NOTFOUND) << "never past the parent's end";
    _RTCKINFO kid2 = Want("KID2");
    EXPECT_EQ(RT_Descend(&img.hnd, &kid2, &parent, RT_FINDCHUNK), RT_NOTFOUND) << "not inside a skipped chunk";
    // Both failed searches leave the position at 8.
    EXPECT_EQ(img.hnd.rt_pos, inside);

    _RTCKINFO kid1 = Want("KID1");
    ASSERT_EQ(RT_Descend(&img.hnd, &kid1, &parent, RT_FINDCHUNK), RT_OK);
    RT_Ascend(&img.hnd, &kid1);
    // The ascent from KID1 leaves the position at 18, so only SKIP is left at this level.
    EXPECT_EQ(RT_Descend(&img.hnd, &kid1, &parent, RT_FINDCHUNK), RT_NOTFOUND) << "searches from the current position";
    EXPECT_EQ(RT_Descend(&img.hnd, &kid1, &parent, RT_FINDCHUNK | RT_FROMSTART), RT_OK) << "from the parent's start";
    // 8 + 8 = 16, because KID1's header starts where PARE's data does.
    EXPECT_EQ(kid1.ckdata, inside + 8);

    RT_Ascend(&img.hnd, &parent);
    // The ascent from PARE moves to 36, SIBL's header, so a search with no parent finds SIBL from
    // there.
    EXPECT_EQ(RT_Descend(&img.hnd, &sib, nullptr, RT_FINDCHUNK), RT_OK);
    _RTCKINFO first = Want("PARE");
    EXPECT_EQ(RT_Descend(&img.hnd, &first, nullptr, RT_FINDCHUNK | RT_FROMSTART), RT_OK) << "from the image's start";
    EXPECT_EQ(first.ckdata, 8u);
}

TEST(Walker, FormChunksMatchEitherFormTypeAndAscendPastTheWholeChunk)
{
    // Odd-sized RIFF ("WAVE" + 3 bytes), then a LIST of another type, then a marker.
    Image img(Ck("RIFF", "WAVEabc") + Ck("LIST", "INFOxy") + Ck("ENDS", ""));
    // Offsets: RIFF takes 16 bytes with its pad, and its data after the form type starts at 12.
    // LIST's header is at 16 and its data after INFO is at 28. ENDS has its data at 38.
    struct Case { const char* what; uint16_t kind; const char* form; const char* alt; bool found; uint32_t data; };
    const Case cases[] = {
        {"RIFF by its form type", RT_FINDRIFF, "WAVE", "none", true, 12},
        {"RIFF by the alternative type", RT_FINDRIFF, "none", "WAVE", true, 12},
        {"RIFF of another type", RT_FINDRIFF, "AVI ", "none", false, 0},
        {"LIST found like RIFF", RT_FINDLIST, "INFO", "none", true, 8 + 8 + 8 + 4},
    };
    for (const Case& c : cases) {
        img.hnd.rt_pos = 0;
        // Any kind other than RT_FINDLIST searches for a RIFF id.
        _RTCKINFO ck = Want(c.kind == RT_FINDLIST ? "LIST" : "RIFF", c.form, c.alt);
        ASSERT_EQ(RT_Descend(&img.hnd, &ck, nullptr, c.kind) == RT_OK, c.found) << c.what;
        if (!c.found) continue;
        EXPECT_EQ(ck.ckdata, c.data) << c.what;
        RT_Ascend(&img.hnd, &ck);
        _RTCKINFO next = Want(c.kind == RT_FINDRIFF ? "LIST" : "ENDS");
        EXPECT_EQ(RT_Descend(&img.hnd, &next, nullptr, RT_FINDCHUNK), RT_OK) << c.what << ": lands on the next chunk";
        // The reported size leaves out the form type. For RIFF, 12 + 3 + 1 pad + 8 = 24, which is
        // LIST's data as a plain chunk. For LIST, 28 + 2 + 0 + 8 = 38, which is ENDS's data.
        EXPECT_EQ(next.ckdata, ck.ckdata + ck.cksize + (ck.cksize & 1) + 8) << c.what;
    }
    _RTCKINFO tiny = Want("RIFF", "WAVE");
    Image short_form(Ck("RIFF", "WA"));
    // Two data bytes cannot hold a four-byte form type.
    EXPECT_EQ(RT_Descend(&short_form.hnd, &tiny, nullptr, RT_FINDRIFF), RT_NOTFOUND) << "no room for a form type";
}

TEST(Walker, DamagedChunksEndTheSearchWithoutReadingOutside)
{
    const std::string good = Ck("GOOD", "ab");
    struct Case { const char* what; std::string image; const char* id; int result; };
    // The good chunk is 10 bytes, so the 7 bytes after it are one short of a header. 0xFFFFFFF8
    // plus the 8-byte header is exactly 2^32, which is zero in 32 bits. A missing pad byte after
    // the last chunk is accepted.
    const Case cases[] = {
        {"empty image", "", "GOOD", RT_NOTFOUND},
        {"7 bytes of header left", good + std::string("TAIL\x00\x00\x00", 7), "TAIL", RT_NOTFOUND},
        {"data runs past the image", Header("DATA", 3) + "ab", "DATA", RT_NOTFOUND},
        {"last chunk without its pad byte", good + Ck("LAST", "odd", false), "LAST", RT_OK},
        {"size FFFFFFFF", Header("HUGE", 0xFFFFFFFF) + good, "GOOD", RT_NOTFOUND},
        {"size wraps 32 bits", Header("WRAP", 0xFFFFFFF8) + good, "GOOD", RT_NOTFOUND},
        {"size 80000000", Header("HALF", 0x80000000) + good, "GOOD", RT_NOTFOUND},
    };
    for (const Case& c : cases) {
        // Each case gets its own image, so ASan watches each one's exact size.
        Image img(c.image);
        _RTCKINFO ck = Want(c.id);
        EXPECT_EQ(RT_Descend(&img.hnd, &ck, nullptr, RT_FINDCHUNK), c.result) << c.what;
    }

    // A child whose data runs past its parent, though not past the image.
    Image img(Ck("PARE", Header("KID1", 6) + "ab") + "cdefgh");
    // PARE's data is 10 bytes and ends at 18. KID1 claims 6 bytes from 16, ending at 22, which is
    // inside the 24-byte image but past PARE.
    _RTCKINFO parent = Want("PARE");
    ASSERT_EQ(RT_Descend(&img.hnd, &parent, nullptr, RT_FINDCHUNK), RT_OK);
    _RTCKINFO kid = Want("KID1");
    EXPECT_EQ(RT_Descend(&img.hnd, &kid, &parent, RT_FINDCHUNK), RT_NOTFOUND);

    // A parent descriptor reaching past the image is held to the image.
    Image past(Header("PARE", 0xFFFFFFF0) + Header("KID1", 20) + "ab");
    // The image is 18 bytes. The descriptor claims data from 8 for 0xFFFFFFF0 bytes, and KID1
    // claims 20 bytes where only 2 remain.
    _RTCKINFO wide = Want("PARE");
    wide.ckdata = 8;
    wide.cksize = 0xFFFFFFF0;
    // Placed at the parent's data, where a descend into it would leave the handle.
    RT_SetPos(&past.hnd, 8);
    EXPECT_EQ(RT_Descend(&past.hnd, &kid, &wide, RT_FINDCHUNK), RT_NOTFOUND);
    EXPECT_EQ(RT_Descend(&past.hnd, &kid, &wide, RT_FINDCHUNK | RT_FROMSTART), RT_NOTFOUND);
}

TEST(Walker, SearchKindAndFileSize)
{
    Image img(Ck("AAAA", "") + Ck("BBBB", ""));
    _RTCKINFO ck = Want("BBBB");
    // The flags name no kind of search, so BBBB is not found even though it is present.
    EXPECT_EQ(RT_Descend(&img.hnd, &ck, nullptr, RT_FROMSTART), RT_NOTFOUND) << "no search kind";

    // With the end at 8, only the empty AAAA chunk fits.
    RT_SetFileSize(&img.hnd, 8);
    EXPECT_EQ(RT_Descend(&img.hnd, &ck, nullptr, RT_FINDCHUNK), RT_NOTFOUND) << "narrowed to the first chunk";
    RT_SetFileSize(&img.hnd, 1000);
    // 1000 is cut back to the 16 bytes opened.
    EXPECT_EQ(img.hnd.rt_end, img.size) << "never widened past the opened length";
    // Back to BBBB's header after widening.
    RT_SetPos(&img.hnd, 8);
    EXPECT_EQ(RT_Descend(&img.hnd, &ck, nullptr, RT_FINDCHUNK), RT_OK);
    EXPECT_EQ(ck.ckdata, 16u);

    _RT_FILE none;
    // Opened over a non-empty buffer with length 0.
    RT_Open(&none, img.data.get(), 0);
    EXPECT_EQ(RT_Descend(&none, &ck, nullptr, RT_FINDCHUNK), RT_NOTFOUND) << "length 0 is an empty image";
}

}  // namespace

// The preset readers over the fixtures the preset builder writes, and the loader.
#include <gtest/gtest.h>

#include "hex.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "libconv.h"

namespace {

namespace fs = std::filesystem;

using vt7q_test::Hex;

// A file that cannot be opened is a non-fatal failure and gives an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixtures are the .xvt files in the PRESET_FIXTURES directory.
std::string Fixture(const std::string& name) { return Slurp(std::string(PRESET_FIXTURES) + "/" + name + ".xvt"); }

struct Message {
    std::string text, caption;
};
// The hook is a plain function with no context argument, so Record appends to this global. SetUp
// clears it.
std::vector<Message> messages;

void Record(const wxString& text, const wxString& caption)
{
    // Text and caption are kept apart: most checks compare texts only, and some check the caption
    // on its own.
    messages.push_back({text.ToStdString(), caption.ToStdString()});
}

std::vector<std::string> Texts()
{
    std::vector<std::string> t;
    for (const Message& m : messages) t.push_back(m.text);
    return t;
}

// Each test starts without an image and with the messages recorded.
class Presets : public testing::Test {
protected:
    // Any image left by an earlier test is freed first. The previous hook is saved so TearDown can
    // restore it.
    void SetUp() override
    {
        RT_FreeFileInRam();
        messages.clear();
        previous_ = SetPresetMessageHook(Record);
    }
    void TearDown() override
    {
        RT_FreeFileInRam();
        SetPresetMessageHook(previous_);
    }

    // The image in a heap block of exactly its size.
    static void Use(const std::string& bytes)
    {
        // The current image is freed before Libfiledata is overwritten. A block of exactly the
        // image's size means any read past its end leaves the block.
        RT_FreeFileInRam();
        Libfiledata = new uint8_t[bytes.size()];
        std::memcpy(Libfiledata, bytes.data(), bytes.size());
        presetfiledatalength = bytes.size();
    }

    static std::vector<std::string> Libraries(int count = 512)
    {
        // count rows of PRESET_NAME_SIZE characters. Each of the first n rows is turned into a
        // std::string up to its first zero byte, so a name that fills its row without a terminator
        // would run on.
        std::unique_ptr<char[][PRESET_NAME_SIZE]> tab(new char[count][PRESET_NAME_SIZE]);
        const int n = FillLibTab(tab.get(), count);
        return std::vector<std::string>(tab.get(), tab.get() + n);
    }

    static std::vector<std::string> Params(const std::string& lib, int count = 1024)
    {
        std::unique_ptr<char[][PRESET_NAME_SIZE]> tab(new char[count][PRESET_NAME_SIZE]);
        // Same as Libraries, but FillCtrlTab lists the parameters of the named library.
        const int n = FillCtrlTab(lib.c_str(), tab.get(), count);
        return std::vector<std::string>(tab.get(), tab.get() + n);
    }

    struct Knob {
        int result;
        All_Params record;
        wxString lcd;
    };
    // GetKnob on a record of 0xEE bytes and a non-empty LCD name.
    static Knob Get(const std::string& lib, const std::string& param)
    {
        // The record is filled with 0xEE and the LCD name set to "previous", so tests can see
        // which bytes GetKnob writes and that a refusal leaves both alone.
        Knob k;
        std::memset(&k.record, 0xEE, sizeof k.record);
        k.lcd = "previous";
        k.result = GetKnob(lib.c_str(), param.c_str(), &k.record, &k.lcd);
        return k;
    }

private:
    PresetMessageHook previous_ = nullptr;
};

using Strings = std::vector<std::string>;

// The library and parameter must be read with result 1, the first 15 record bytes set, and no
// message shown.
TEST_F(Presets, WorkedExample)
{
    Use(Fixture("example"));
    const Knob k = Get("Alpha", "Volume");
    ASSERT_EQ(k.result, 1) << testing::PrintToString(Texts());
    EXPECT_EQ(Hex(k.record.bytes(), 15), "00 1C 00 03 01 03 00 00 7F 00 00 B0 07 00 00");
    EXPECT_EQ(Hex(k.record.bytes() + 15, 17), Hex(std::vector<uint8_t>(17, 0xEE).data(), 17))
        << "string bytes past the terminator keep their values";
    EXPECT_EQ(k.lcd, "Volume");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Presets, ListsSkipForeignChunksAndStayInsideTheirLibrary)
{
    Use(Fixture("example"));
    EXPECT_EQ(Libraries(), (Strings{"Alpha", "Beta"})) << "JUNK skipped, the LIBR inside a LIST is not at the top";
    EXPECT_EQ(Params("Alpha"), (Strings{"Volume", "Odd sizes", "Lower case"}))
        << "the top-level CTRL after the library is not one of its parameters";
    EXPECT_EQ(Params("Beta"), (Strings{"After name"})) << "only parameters after NAME";
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(Texts());

    // The count is a row limit: 1 keeps only the first library, 2 the first two parameters, and 0
    // gives an empty list.
    EXPECT_EQ(Libraries(1), (Strings{"Alpha"}));
    EXPECT_EQ(Params("Alpha", 2), (Strings{"Volume", "Odd sizes"}));
    EXPECT_EQ(Params("Alpha", 0), Strings{});
}

TEST_F(Presets, NamesMatchExactly)
{
    Use(Fixture("example"));
    // A prefix, a trailing space, another case and an empty name all fail, each with one "Preset
    // not found".
    for (const char* name : {"Alph", "Alpha ", "alpha", ""}) {
        messages.clear();
        EXPECT_EQ(Params(name), Strings{}) << name;
        EXPECT_EQ(Texts(), Strings{"Preset not found"}) << name;
    }
    messages.clear();
    EXPECT_EQ(Get("Alpha", "Volum").result, 0);
    EXPECT_EQ(Texts(), Strings{"Control not found"});
}

// A chunk: id, little-endian size, data, a pad byte after odd-sized data.
std::string Chunk(const char* id, const std::string& data)
{
    std::string c(id, 4);
    // The size is the data length as four little-endian bytes and does not include the pad. For
    // "Dr\0ms", 5 bytes, the size is 05 00 00 00 and one zero pad follows.
    for (int i = 0; i < 4; ++i) c += char((data.size() >> (8 * i)) & 0xFF);
    c += data;
    if (data.size() % 2) c += '\0';
    return c;
}

TEST_F(Presets, ANameHoldingAZeroByteIsLookedUpAsItIsListed)
{
    using namespace std::string_literals;
    // The string literals keep their embedded zero bytes. LGNM "Kick\0old" is listed as "Kick",
    // and looking up "Kick" must still find it.
    const std::string ctrl = Chunk("LGNM", "Kick\0old"s) + Chunk("SHNM", "Kick") + Chunk("MSG ", "90") +
                             Chunk("POS ", "\x01\x00\x02\x00\x7F"s);
    Use(Chunk("LIBR", Chunk("NAME", "Dr\0ms"s) + Chunk("CTRL", ctrl)));
    // The library name "Dr\0ms" is listed as "Dr", up to its zero byte.
    EXPECT_EQ(Libraries(), Strings{"Dr"});
    EXPECT_EQ(Params("Dr"), Strings{"Kick"});
    const Knob k = Get("Dr", "Kick");
    EXPECT_EQ(k.result, 1) << testing::PrintToString(Texts());
    // The two hex characters "90" of MSG give one message byte: byte 3 is 01 and byte 11 is 90.
    EXPECT_EQ(Hex(k.record.bytes(), 12), "00 1C 00 01 01 02 00 00 7F 00 00 90");
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(Texts());
}

// A record as the bytes 0 to 14 and the LCD name, or the messages of a failure.
struct KnobCase {
    const char* what;
    const char* fixture;
    const char* lib;
    const char* param;
    // On success, as many leading record bytes are compared as the hex string names.
    const char* bytes;  // nullptr: the call fails
    const char* lcd;
    Strings texts;
};

// gtest calls this to print a parameter, so failures show the case's description.
void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.what; }

class PresetKnobs : public Presets, public testing::WithParamInterface<KnobCase> {};

TEST_P(PresetKnobs, ReadOrRefused)
{
    const KnobCase& c = GetParam();
    Use(Fixture(c.fixture));
    const Knob k = Get(c.lib, c.param);
    EXPECT_EQ(Texts(), c.texts) << c.what;
    for (const Message& m : messages) EXPECT_EQ(m.caption, "Error while opening presets");
    if (c.bytes) {
        ASSERT_EQ(k.result, 1) << c.what;
        // A string of k bytes has 3k-1 characters, so strlen/3+1 gives k back. For example, "00
        // 1C" has 5 characters: 5/3+1 = 2.
        EXPECT_EQ(Hex(k.record.bytes(), std::strlen(c.bytes) / 3 + 1), c.bytes) << c.what;
        EXPECT_EQ(k.lcd, c.lcd) << c.what;
    } else {
        EXPECT_EQ(k.result, 0) << c.what;
        // All 32 record bytes must still be 0xEE.
        EXPECT_EQ(Hex(k.record.bytes(), 32), Hex(std::vector<uint8_t>(32, 0xEE).data(), 32))
            << c.what << ": a refused parameter leaves the record alone";
        EXPECT_EQ(k.lcd, "previous") << c.what;
    }
}

// Globals because KnobCase stores their c_str pointers, which must stay valid for as long as the
// instantiated cases run.
const std::string kN127(127, 'N');
const std::string kL127(127, 'L');

// Refusals from the example fixture name what was not found: a parameter before NAME, a CTRL
// outside the library, or a LIBR that is not at the top level.
INSTANTIATE_TEST_SUITE_P(Example, PresetKnobs, testing::Values(
    KnobCase{"odd sizes, foreign chunks between the sub-chunks, 5 characters give 2 bytes",
             "example", "Alpha", "Odd sizes", "00 1C 00 02 00 02 00 05 64 00 00 C0 01 00", "Odd LCD", {}},
    KnobCase{"lower case and 0 count as 0: b0 0B 7f give 00 0B 70; checksum position 2",
             "example", "Alpha", "Lower case", "00 1C 00 03 01 00 00 00 7F 02 00 00 0B 70 00", "lower", {}},
    KnobCase{"a library named after its first parameter", "example", "Beta", "After name",
             "00 1C 00 03 01 03 00 01 7E 00 00 90 40 7F 00", "After", {}},
    KnobCase{"a parameter before NAME is not seen", "example", "Beta", "Before name", nullptr, "", {"Control not found"}},
    KnobCase{"a stray CTRL after the library", "example", "Alpha", "Stray", nullptr, "", {"Control not found"}},
    KnobCase{"a library inside a form chunk", "example", "Hidden", "Hidden param", nullptr, "", {"Library not found"}}));

// The limits: names of 127 bytes, an LCD name of 16 bytes, 42 message characters. Each missing,
// short, long or out-of-order sub-chunk is refused with its own message.
INSTANTIATE_TEST_SUITE_P(Limits, PresetKnobs, testing::Values(
    KnobCase{"127-byte library and parameter names", "limits", kN127.c_str(), kL127.c_str(),
             "00 1C 00 03 01 03 00 00 7F 00 00 B0 01 00 00", "Long names", {}},
    KnobCase{"16-byte LCD name", "limits", "Caps", "Short 16", "00 1C 00 03 01 03 00 00 7F 00 00 B0 01 00 00",
             "Sixteen chars 16", {}},
    KnobCase{"17-byte LCD name", "limits", "Caps", "Short 17", nullptr, "", {"Preset File corrupted (sh name too long)"}},
    KnobCase{"42 characters fill all 21 string bytes, no terminator", "limits", "Caps", "Msg 42",
             "00 1C 00 15 00 04 00 00 7F 02 00 F0 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 F7",
             "Msg 42", {}},
    KnobCase{"43 characters", "limits", "Caps", "Msg 43", nullptr, "", {"Preset File corrupted (msg name too long)"}},
    KnobCase{"an empty message", "limits", "Caps", "Msg 0", "00 1C 00 00 00 00 00 00 00 00 00 00 EE", "Msg 0", {}},
    KnobCase{"no SHNM", "limits", "Caps", "No SHNM", nullptr, "", {"Preset file corrupted : LCD string not found"}},
    KnobCase{"no MSG", "limits", "Caps", "No MSG", nullptr, "", {"Preset file corrupted : MIDI Event not found"}},
    KnobCase{"no POS", "limits", "Caps", "No POS", nullptr, "", {"Preset File corrupted : MIDI Position not found"}},
    KnobCase{"POS of 4 bytes", "limits", "Caps", "POS 4", nullptr, "", {"Preset File corrupted (position chunk size not 5)"}},
    KnobCase{"POS of 6 bytes", "limits", "Caps", "POS 6", nullptr, "", {"Preset File corrupted (position chunk size not 5)"}},
    KnobCase{"POS before MSG is not seen", "limits", "Caps", "POS before MSG", nullptr, "",
             {"Preset File corrupted : MIDI Position not found"}},
    KnobCase{"MSG before SHNM is not seen", "limits", "Caps", "SHNM after MSG", nullptr, "",
             {"Preset file corrupted : MIDI Event not found"}},
    KnobCase{"a parameter after a 128-byte name", "limits", "Param names", "After", nullptr, "",
             {"Preset File corrupted (Chunk name too large)", "Control not found"}},
    KnobCase{"a parameter after one without a name", "limits", "No param name", "Later", nullptr, "",
             {"Preset File corrupted : Parameter name not found", "Control not found"}}));

// A broken name ends a listing with one message. A 128-byte parameter name is still listed, cut to
// 127 bytes, and nothing after it is. A library after a LIBR without NAME is never reached, so it
// is not found.
TEST_F(Presets, ListingsEndAtABrokenNameWithItsMessage)
{
    struct Case { const char* what; const char* fixture; const char* lib; Strings list; Strings texts; };
    const Case cases[] = {
        {"all limits accepted", "limits", nullptr, {kN127, "Caps", "Param names", "No param name"}, {}},
        {"127-byte parameter name", "limits", kN127.c_str(), {kL127}, {}},
        {"128-byte parameter name", "limits", "Param names", {std::string(127, 'P')},
         {"Preset File corrupted (Chunk name too large)"}},
        {"CTRL without LGNM", "limits", "No param name", {}, {"Preset File corrupted : Parameter name not found"}},
        {"LIBR without NAME", "noname", nullptr, {"First"}, {"Preset File corrupted : preset name not found"}},
        {"a library after a LIBR without NAME", "noname", "Third", {},
         {"Preset File corrupted : preset name not found", "Preset not found"}},
        {"128-byte library name", "bigname", nullptr, {"First"}, {"Preset File corrupted (name chunk too large)"}},
    };
    for (const Case& c : cases) {
        Use(Fixture(c.fixture));
        messages.clear();
        // A null lib lists the libraries; otherwise the parameters of lib are listed.
        EXPECT_EQ(c.lib ? Params(c.lib) : Libraries(), c.list) << c.what;
        EXPECT_EQ(Texts(), c.texts) << c.what;
    }
}

TEST_F(Presets, WithoutAnImageEveryReaderSaysTheFileIsMissing)
{
    // Without an image, each reader gives an empty result and exactly one message with the opening
    // caption.
    const Strings missing{"Cannot open Preset File\nqnflib.xvt missing"};
    EXPECT_EQ(Libraries(), Strings{});
    EXPECT_EQ(Texts(), missing);
    messages.clear();
    EXPECT_EQ(Params("Alpha"), Strings{});
    EXPECT_EQ(Texts(), missing);
    messages.clear();
    EXPECT_EQ(Get("Alpha", "Volume").result, 0);
    EXPECT_EQ(Texts(), missing);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error while opening presets");
}

TEST_F(Presets, ListsAtMostTheRowsAskedFor)
{
    // The fixture holds 600 libraries, and Lib 000 holds 1100 parameters. Both listings stop at
    // the row count, while a lookup still finds Lib 599.
    Use(Fixture("many"));
    const Strings libs = Libraries(512);
    ASSERT_EQ(libs.size(), 512u) << "600 libraries in the file";
    EXPECT_EQ(libs.front(), "Lib 000");
    EXPECT_EQ(libs.back(), "Lib 511");
    const Strings params = Params("Lib 000", 1024);
    ASSERT_EQ(params.size(), 1024u) << "1100 parameters in the library";
    EXPECT_EQ(params.back(), "P 1023");
    EXPECT_EQ(Get("Lib 599", "P 0000").result, 1) << "the readers see past the listing's limit";
    EXPECT_TRUE(messages.empty());
}

TEST(PresetHex, UpperCaseDigitsOnly)
{
    struct Case { char c; uint8_t v; };
    // Only '0' to '9' and upper-case 'A' to 'F' convert; lower case, other letters and the
    // characters just outside both ranges give 0.
    const Case cases[] = {{'0', 0}, {'1', 1}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 0}, {'f', 0},
                          {'G', 0}, {' ', 0}, {'\0', 0}, {'/', 0}, {':', 0}, {'@', 0}};
    for (const Case& c : cases) EXPECT_EQ(CharToHex(c.c), c.v) << "char 0x" << std::hex << int(c.c);
    // Values 1 to 15 round-trip through HexToChar. Value 0 and the out-of-range values 16 and 255
    // all give '0'.
    for (int v = 1; v < 16; ++v) EXPECT_EQ(CharToHex(HexToChar(uint8_t(v))), v);
    for (int v : {0, 16, 255}) EXPECT_EQ(HexToChar(uint8_t(v)), '0') << v;
}

// ---------------------------------------------------------------------------
// Damaged images: every truncation and huge sizes. A damaged image only
// loses libraries and parameters: every list is a start of the undamaged
// one, every parameter still read is read the same, every refusal says so.
// ---------------------------------------------------------------------------

struct Reading {
    Strings libs;
    // Listed for each entry of libs_, including the unlisted "Hidden".
    std::vector<Strings> params;   // per library of the undamaged image
    // Flattened in the order of libs_ and params_, so two readings line up index by index.
    std::vector<std::string> knobs;  // per (library, parameter): record hex + LCD, or "" when refused
    // Set when any refused GetKnob showed no message.
    bool silent_refusal = false;
};

class PresetDamage : public Presets {
protected:
    void SetUp() override
    {
        Presets::SetUp();
        intact_ = Fixture("example");
        Use(intact_);
        libs_ = Libraries();
        // params_[0] belongs to "Alpha", as EveryTruncation asserts. Stray and Hidden are refused
        // even in the intact image, so their reference entries are "".
        for (const std::string& lib : libs_) params_.push_back(Params(lib));
        // Also names that are not listed: the stray and the hidden parameter.
        params_[0].push_back("Stray");
        libs_.push_back("Hidden");
        params_.push_back({"Hidden param"});
        ref_ = Read();
    }

    Reading Read()
    {
        Reading r;
        r.libs = Libraries();
        for (size_t i = 0; i < libs_.size(); ++i) {
            r.params.push_back(Params(libs_[i]));
            for (const std::string& p : params_[i]) {
                // Cleared before each GetKnob, so silent_refusal looks only at that call's
                // messages.
                messages.clear();
                const Knob k = Get(libs_[i], p);
                if (k.result == 1)
                    r.knobs.push_back(Hex(k.record.bytes(), 32) + " " + k.lcd.ToStdString());
                else
                    r.knobs.push_back("");
                if (k.result == 0 && messages.empty()) r.silent_refusal = true;
            }
        }
        return r;
    }

    static bool StartsWith(const Strings& whole, const Strings& part)
    {
        return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
    }

    void Check(const std::string& what)
    {
        const Reading r = Read();
        // A damaged image may lose trailing libraries and parameters but must not change or add
        // any.
        EXPECT_TRUE(StartsWith(ref_.libs, r.libs)) << what << ": " << testing::PrintToString(r.libs);
        for (size_t i = 0; i < libs_.size(); ++i)
            EXPECT_TRUE(StartsWith(ref_.params[i], r.params[i])) << what << ": " << libs_[i];
        for (size_t i = 0; i < ref_.knobs.size(); ++i) {
            // A refusal is allowed. A read must equal the reference exactly, so reading Stray or
            // Hidden, whose reference is "", also fails.
            if (!r.knobs[i].empty()) {
                EXPECT_EQ(r.knobs[i], ref_.knobs[i]) << what << ": parameter " << i;
            }
        }
        EXPECT_FALSE(r.silent_refusal) << what << ": a refused parameter without a message";
    }

    std::string intact_;
    Strings libs_;
    std::vector<Strings> params_;
    Reading ref_;
};

TEST_F(PresetDamage, EveryTruncation)
{
    ASSERT_EQ(ref_.libs, (Strings{"Alpha", "Beta"}));
    // Every length from 0 up to one byte short of the whole image.
    for (size_t len = 0; len < intact_.size(); ++len) {
        Use(intact_.substr(0, len));
        Check("truncated to " + std::to_string(len) + " bytes");
    }
    // Cutting the last 20 bytes damages Beta, so only Alpha is listed.
    Use(intact_.substr(0, intact_.size() - 20));
    EXPECT_EQ(Libraries(), Strings{"Alpha"}) << "a truncated library is not listed";
}

TEST_F(PresetDamage, HugeSizes)
{
    const char* ids[] = {"LIBR", "NAME", "CTRL", "LGNM", "SHNM", "MSG ", "POS ", "JUNK", "XTRA", "LIST"};
    int patched = 0;
    // Every offset where one of the ids appears gets its following four bytes patched, including
    // ids found inside data.
    for (size_t at = 0; at + 8 <= intact_.size(); ++at) {
        bool header = false;
        for (const char* id : ids) header = header || intact_.compare(at, 4, id) == 0;
        if (!header) continue;
        ++patched;
        // One byte more than the data left after the 8-byte header. For a header at offset 100 in
        // a 300-byte image: 300-100-8+1 = 193, one past the 192 bytes that remain.
        const uint32_t past_end = uint32_t(intact_.size() - at - 8 + 1);
        for (uint32_t size : {0xFFFFFFFFu, 0xFFFFFFF8u, 0x80000000u, 0x7FFFFFFFu, past_end}) {
            std::string damaged = intact_;
            for (int i = 0; i < 4; ++i) damaged[at + 4 + i] = char(size >> (8 * i));
            Use(damaged);
            Check("size " + std::to_string(size) + " at offset " + std::to_string(at));
        }
    }
    // At least 26 patched headers, so a scan that finds nothing cannot pass.
    EXPECT_GT(patched, 25);
}

// ---------------------------------------------------------------------------
// Loader
// ---------------------------------------------------------------------------

class PresetLoader : public Presets {
protected:
    void SetUp() override
    {
        Presets::SetUp();
        // The process id keeps concurrent runs from sharing a directory.
        dir_ = fs::temp_directory_path() / ("presets_loader_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        Presets::TearDown();
    }
    std::string Make(const std::string& name, uintmax_t size)
    {
        const fs::path p = dir_ / fs::u8path(name);
        std::ofstream(p, std::ios::binary).close();
        // The file is created empty and then resized, so sizes up to PRESET_FILE_MAX+1 need no
        // written data.
        fs::resize_file(p, size);
        return p.u8string();
    }
    fs::path dir_;
};

TEST_F(PresetLoader, ReadsTheWholeFileOnce)
{
    const std::string bytes = Fixture("example");
    // A name with a non-ASCII character, to check that the loader takes UTF-8 paths.
    const std::string path = (dir_ / fs::u8path(u8"pr\u00e9set.xvt")).u8string();
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(RT_LoadFileInRam(path.c_str()), bytes.size()) << "UTF-8 name";
    ASSERT_EQ(presetfiledatalength, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Libfiledata), bytes.size()), bytes);
    EXPECT_EQ(Libraries(), (Strings{"Alpha", "Beta"}));
    EXPECT_TRUE(messages.empty()) << "the loader reports nothing itself";

    ASSERT_EQ(RT_LoadFileInRam(path.c_str()), bytes.size()) << "loading again replaces the image";
    // Freeing sets both the pointer and the length back to empty.
    RT_FreeFileInRam();
    EXPECT_EQ(Libfiledata, nullptr);
    EXPECT_EQ(presetfiledatalength, 0u);
}

TEST_F(PresetLoader, RefusedFilesLeaveNoImage)
{
    struct Case { const char* what; std::string path; uint32_t result; };
    const Case cases[] = {
        {"missing", (dir_ / "none.xvt").string(), 0},
        {"a folder", dir_.string(), 0},
        {"empty", Make("empty.xvt", 0), 0},
        {"one byte past the cap", Make("over.xvt", PRESET_FILE_MAX + 1ull), 0},
        {"at the cap", Make("cap.xvt", PRESET_FILE_MAX), PRESET_FILE_MAX},
    };
    const std::string good = Fixture("example");
    const std::string good_path = (dir_ / "good.xvt").string();
    std::ofstream(good_path, std::ios::binary) << good;
    for (const Case& c : cases) {
        // The good file is loaded first each time, so every refusal must also drop the image that
        // was there.
        ASSERT_EQ(RT_LoadFileInRam(good_path.c_str()), good.size());
        EXPECT_EQ(RT_LoadFileInRam(c.path.c_str()), c.result) << c.what;
        EXPECT_EQ(presetfiledatalength, c.result) << c.what;
        EXPECT_EQ(Libfiledata != nullptr, c.result != 0) << c.what << ": the previous image is gone too";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PresetLoader, AShortReadIsAMissingFile)
{
    // sysfs files claim 4096 bytes and hold fewer.
    const char* path = "/sys/devices/system/cpu/online";
    std::error_code ec;
    // Skipped unless the file claims exactly 4096 bytes and reading it gives fewer.
    if (fs::file_size(path, ec) != 4096 || Slurp(path).size() >= 4096) GTEST_SKIP() << "no short file here";
    EXPECT_EQ(RT_LoadFileInRam(path), 0u);
    EXPECT_EQ(Libfiledata, nullptr);
    EXPECT_EQ(presetfiledatalength, 0u);
}

// ---------------------------------------------------------------------------
// The preset file the build writes from presets/*.txt
// ---------------------------------------------------------------------------

class PresetLibrary : public Presets {
protected:
    void SetUp() override
    {
        Presets::SetUp();
        ASSERT_GT(RT_LoadFileInRam(PRESET_FILE), 0u) << PRESET_FILE;
    }
};

TEST_F(PresetLibrary, EveryParameterReadsIntoAUsableRecord)
{
    const Strings libs = Libraries();
    EXPECT_EQ(libs.size(), 10u);
    int count = 0;
    for (const std::string& lib : libs) {
        EXPECT_LE(lib.size(), 33u) << lib << ": the preset combo shows 33 characters";
        const Strings params = Params(lib);
        EXPECT_FALSE(params.empty()) << lib;
        for (const std::string& p : params) {
            const Knob k = Get(lib, p);
            ASSERT_EQ(k.result, 1) << lib << " / " << p;
            const All_Params& r = k.record;
            const std::string what = lib + " / " + p + ": " + Hex(r.bytes(), 32);
            // Each record's positions must lie inside its message, its range must be ordered and
            // no higher than 127, and its LCD name must not be empty.
            EXPECT_GE(r.midi_string_length, 1) << what;
            EXPECT_LE(r.midi_channel_position, r.midi_string_length) << what;
            EXPECT_LE(r.ctrl_value_position_1, r.midi_string_length) << what;
            EXPECT_LE(r.min_value, r.max_value) << what;
            EXPECT_LE(r.max_value, 127) << what;
            EXPECT_FALSE(k.lcd.empty()) << what;
            ++count;
        }
    }
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(Texts());
    // More than 250 parameters, so a file that lists little cannot pass.
    EXPECT_GT(count, 250);
}

TEST_F(PresetLibrary, MessagesFollowThePublishedNumbers)
{
    // library, parameter, bytes 3 to 10 (length, positions, range, checksum, chain), the string
    struct Case { const char* lib; const char* param; const char* head; const char* msg; };
    const Case cases[] = {
        {"MIDI control changes", "CC 7 Channel Volume (MSB)", "03 01 03 00 00 7F 00 00", "B0 07 00"},
        {"MIDI control changes", "CC 64 Damper Pedal (Sustain)", "03 01 03 00 00 7F 00 00", "B0 40 00"},
        {"MIDI control changes", "CC 101 Registered Parameter (MSB)", "03 01 03 00 00 7F 00 00", "B0 65 00"},
        {"GM2 sound controllers", "CC 74 Brightness", "03 01 03 00 00 7F 00 00", "B0 4A 00"},
        {"GM2 sound controllers", "CC 91 Reverb Send Level", "03 01 03 00 00 7F 00 00", "B0 5B 00"},
        {"Registered parameters (RPN)", "RPN 0 Pitch Bend Sensitivity (semitones)", "07 01 07 00 00 18 00 00",
         "B0 65 00 64 00 06 00"},
        {"Channel mode messages", "CC 123 All Notes Off", "03 01 00 00 00 7F 00 00", "B0 7B 00"},
        {"Channel voice messages", "Pitch Bend (MSB, 64 = centre)", "03 01 03 00 00 7F 00 00", "E0 00 00"},
        {"System common and real-time", "Start", "01 00 00 00 00 7F 00 00", "FA"},
        {"MIDI Machine Control", "MMC Play", "06 00 00 00 00 7F 00 00", "F0 7F 7F 06 02 F7"},
        {"MIDI Machine Control", "MMC Record Pause", "06 00 00 00 00 7F 00 00", "F0 7F 7F 06 08 F7"},
        {"Universal SysEx", "GM System On", "06 00 00 00 00 7F 00 00", "F0 7E 7F 09 01 F7"},
        {"Universal SysEx", "Master Volume (MSB)", "08 00 07 00 00 7F 00 00", "F0 7F 7F 04 01 00 00 F7"},
        {"GM instruments", "001 Acoustic Grand Piano", "02 01 00 00 00 7F 00 00", "C0 00"},
        {"GM instruments", "041 Violin", "02 01 00 00 00 7F 00 00", "C0 28"},
        {"GM instruments", "128 Gunshot", "02 01 00 00 00 7F 00 00", "C0 7F"},
        {"GM percussion (channel 10)", "Note 36 Bass Drum 1", "03 00 03 00 00 7F 00 00", "99 24 00"},
        {"GM percussion (channel 10)", "Note 42 Closed Hi-Hat", "03 00 03 00 00 7F 00 00", "99 2A 00"},
    };
    for (const Case& c : cases) {
        const Knob k = Get(c.lib, c.param);
        ASSERT_EQ(k.result, 1) << c.lib << " / " << c.param << testing::PrintToString(Texts());
        // Bytes 3 to 10 of the record, then midi_string_length bytes of midi_string.
        EXPECT_EQ(Hex(k.record.bytes() + 3, 8), c.head) << c.param;
        EXPECT_EQ(Hex(k.record.midi_string, k.record.midi_string_length), c.msg) << c.param;
    }
}

}  // namespace

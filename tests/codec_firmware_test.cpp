// Firmware messages, the firmware acknowledge and the firmware text file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "codec_support.h"

using namespace codec_test;

namespace {

TEST(FirmwareBuilder, MessagesAndRefusals)
{
    // This is 49 words, one more than the largest block of 48 that the builder accepts.
    std::vector<uint32_t> words(49, 0x5050);
    struct Case {
        const char* quirk;
        uint8_t type;
        uint32_t address;
        uint8_t count;
        std::vector<uint32_t> words;
        // A null hex means the builder must refuse with SYSEX_INVALID_REQUEST.
        const char* hex;  // nullptr: refused with 254
    };
    // The address goes out as 7-bit groups: bits 14-15, then 7-13, then 0-6. So 0x1234 becomes 00
    // 24 34, and 0xC001 becomes 03 00 01. The count byte is twice the word count (2 words give
    // 04), and the checksum is the word bytes' sum masked to 7 bits: 50+50+7F+7F = 19E, giving 1E.
    const Case cases[] = {
        {"type 0 with count 127", 0, 0, 127, {}, "F0 00 3A 5C 00 01 1A 7F F7"},
        {"type 0 with count 126", 0, 0, 126, {}, nullptr},
        {"type 3", 3, 0, 0, {}, "F0 00 3A 5C 00 01 36 00 F7"},
        {"type 4", 4, 0, 0, {}, "F0 00 3A 5C 00 01 16 00 F7"},
        {"type 3 with a count", 3, 0, 1, {}, nullptr},
        {"type 5", 5, 0, 0, {}, nullptr},
        {"address 0x1234 as 00 24 34", 1, 0x1234, 2, {0x5050, 0x7F7F},
         "F0 00 3A 5C 00 01 1A 04 00 24 34 50 50 7F 7F 1E F7"},
        {"type 2 has flags 3A, address bits 14-15 first", 2, 0xC001, 1, {0x5A5B}, "F0 00 3A 5C 00 01 3A 02 03 00 01 5A 5B 35 F7"},
        {"count 0", 1, 0, 0, {}, nullptr},
        {"count 49", 1, 0, 49, words, nullptr},
        {"word without the pattern", 1, 0, 2, {0x5050, 0x5040}, nullptr},
        {"word whose high byte is not 7-bit", 1, 0, 1, {0xD050}, nullptr},
        {"word whose low byte is not 7-bit", 1, 0, 1, {0x50D0}, nullptr},
        {"word above 16 bits", 1, 0, 1, {0x15050}, nullptr},
        {"address above 16 bits", 1, 0x10000, 1, {0x5050}, nullptr},
    };
    for (const Case& c : cases) {
        // The guarded buffer shows any write outside its SYSEX_BUF_LEN bytes.
        Guarded<SYSEX_BUF_LEN> out;
        const uint8_t result = Vt7q_Firmware_To_Sysex(c.type, c.address, c.count, c.words.data(), out.data());
        EXPECT_TRUE(out.GuardsIntact()) << c.quirk;
        if (!c.hex) {
            EXPECT_EQ(result, SYSEX_INVALID_REQUEST) << c.quirk;
            continue;
        }
        const std::vector<uint8_t> want = Bytes(c.hex);
        // On success the result is the message length.
        ASSERT_EQ(size_t(result), want.size()) << c.quirk;
        EXPECT_EQ(Hex(out.data(), want.size()), c.hex) << c.quirk;
        // Every byte past the message must be zero.
        for (size_t i = want.size(); i < SYSEX_BUF_LEN; ++i) ASSERT_EQ(out.data()[i], 0) << c.quirk;
    }
    Guarded<SYSEX_BUF_LEN> out;
    // The length is 6 header bytes, the type byte, the count, 3 address bytes, 96 data bytes, the
    // checksum and F7, which makes 109. So the count sits at index 7, the checksum at 107 and F7
    // at 108.
    ASSERT_EQ(Vt7q_Firmware_To_Sysex(1, 0, 48, words.data(), out.data()), 109) << "48 words";
    EXPECT_EQ(out.data()[7], 96);
    // Each word adds 50 + 50 = A0, so the checksum is 48 * A0 masked to 7 bits.
    EXPECT_EQ(out.data()[107], (48 * 0xA0) & 0x7F);
    EXPECT_EQ(out.data()[108], 0xF7);
    EXPECT_TRUE(out.GuardsIntact());
}

TEST(FirmwareAcknowledge, Statuses)
{
    struct Case { const char* quirk; const char* reply; uint8_t mode; uint8_t status; };
    // By these cases, kind byte 5A gives 0 and 4A gives 252. Any other mode, kind or maker, a
    // missing F7 at byte 7, or an empty buffer gives 255.
    const Case cases[] = {
        {"accepted", "F0 00 3A 5C 00 01 5A F7", 1, 0},
        {"refused by the device", "F0 00 3A 5C 00 01 4A F7", 1, 252},
        {"mode other than 1", "F0 00 3A 5C 00 01 5A F7", 0, 255},
        {"not from the device", "F0 00 3A 5C 00 01 1A F7", 1, 255},
        {"another kind", "F0 00 3A 5C 00 01 5B F7", 1, 255},
        {"no F7 at byte 7", "F0 00 3A 5C 00 01 5A 00 F7", 1, 255},
        {"another maker", "F0 00 3A 5D 00 01 5A F7", 1, 255},
        {"empty buffer", "", 1, 255},
    };
    for (const Case& c : cases) {
        const Buffer reply = Message(c.reply);
        EXPECT_EQ(Vt7q_Sysex_To_Firmware(c.mode, reply.data()), c.status) << c.quirk;
    }
}

// Counts this process's open descriptors.
int OpenFiles()
{
    // The count includes the directory's own descriptor and the . and .. entries, but these cancel
    // out when two counts are compared.
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (readdir(d)) ++n;
    closedir(d);
    return n;
}

// Each test gets its own directory made by mkdtemp, holding one firmware file that is rewritten
// per case.
class FirmwareFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
        char dir[] = "/tmp/vt7q_bfw_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        path_ = dir_ + "/firmware.bfw";
    }
    void TearDown() override
    {
        // The file is removed first, because rmdir only removes an empty directory.
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    void Write(const std::string& text)
    {
        // Mode "w" truncates, so each Write replaces the previous case's text.
        FILE* f = std::fopen(path_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    std::string dir_, path_;
};

// Header 11 bytes, counts 2 and 1; 5050 + 7F7F = CFCF -> 0FCF in 14 bits; 5A5B.
const char* kValid = "01 02 03 04 05 06 07 08 09 0A 0B;2;1;\n5050 7F7F\n0FCF;\n5A5B\n1A5B;";

TEST_F(FirmwareFile, ReadsHeaderCountsAndWords)
{
    Write(kValid);
    // One byte beyond the header is zeroed, and the check of 12 bytes proves the reader writes
    // only the 11 header bytes.
    uint8_t header[FIRMWARE_HEADER_LEN + 1] = {};
    // Counts start at 99 so that a reader which never stores them fails the checks.
    uint32_t count1 = 99, count2 = 99, words1[4] = {}, words2[4] = {};
    const int files = OpenFiles();
    ASSERT_EQ(Vt7q_BfwFile_To_Firmwares(path_.c_str(), header, &count1, &count2, words1, words2, 4, 4), 0);
    // An equal descriptor count shows the reader closed the file.
    EXPECT_EQ(OpenFiles(), files);
    EXPECT_EQ(Hex(header, 12), "01 02 03 04 05 06 07 08 09 0A 0B 00");
    EXPECT_EQ(count1, 2u);
    EXPECT_EQ(count2, 1u);
    EXPECT_EQ(words1[0], 0x5050u);
    EXPECT_EQ(words1[1], 0x7F7Fu);
    // The check word 0FCF is not stored with the words, so words1[2] stays 0.
    EXPECT_EQ(words1[2], 0u);
    EXPECT_EQ(words2[0], 0x5A5Bu);
    EXPECT_EQ(words2[1], 0u);

    // Here block 2 is empty with check 0, and the capacities of 2 and 0 exactly match the counts,
    // which the reader must accept.
    Write("1 2 3 4 5 6 7 8 9 a b;2;0;5050\t7f7f 0fcf;0;");
    ASSERT_EQ(Vt7q_BfwFile_To_Firmwares(path_.c_str(), header, &count1, &count2, words1, words2, 2, 0), 0)
        << "single digits, lower case, any white space, an empty block, capacities exactly met";
    EXPECT_EQ(header[10], 0x0B);
    EXPECT_EQ(count2, 0u);
}

TEST_F(FirmwareFile, MalformedFilesGive253AndStoreNothing)
{
    struct Case { const char* quirk; const char* text; };
    // Each text is invalid in exactly one way. The capacity cases still carry correct checks: five
    // 5050 words sum to 19190, which is 1190 in 14 bits. The pattern and 7-bit cases do too: 5050
    // + 5040 = A090, which is 2090.
    const Case cases[] = {
        {"ten header bytes", "01 02 03 04 05 06 07 08 09 0A;2;1;5050 7F7F 0FCF;5A5B 1A5B;"},
        {"space before the header separator", "01 02 03 04 05 06 07 08 09 0A 0B ;2;1;5050 7F7F 0FCF;5A5B 1A5B;"},
        {"three-digit header byte", "01 02 03 04 05 06 07 08 09 0A 10B;2;1;5050 7F7F 0FCF;5A5B 1A5B;"},
        {"count without its separator", "01 02 03 04 05 06 07 08 09 0A 0B;2 1;5050 7F7F 0FCF;5A5B 1A5B;"},
        {"count 1 above the capacity, the file otherwise valid",
         "01 02 03 04 05 06 07 08 09 0A 0B;5;1;5050 5050 5050 5050 5050 1190;5A5B 1A5B;"},
        {"count 2 above the capacity, the file otherwise valid",
         "01 02 03 04 05 06 07 08 09 0A 0B;2;5;5050 7F7F 0FCF;5050 5050 5050 5050 5050 1190;"},
        {"count FFFF", "01 02 03 04 05 06 07 08 09 0A 0B;2;FFFF;5050 7F7F 0FCF;5A5B 1A5B;"},
        {"word without the pattern", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 5040 2090;5A5B 1A5B;"},
        {"word not 7-bit", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 D050 20A0;5A5B 1A5B;"},
        {"check 1 off by one", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 7F7F 0FD0;5A5B 1A5B;"},
        {"check 2 off by one", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 7F7F 0FCF;5A5B 1A5A;"},
        {"check 1 not followed by its separator", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 7F7F 0FCF 5A5B 1A5B;"},
        {"check 2 without separator", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 7F7F 0FCF;5A5B 1A5B"},
        {"file ends inside block 2", "01 02 03 04 05 06 07 08 09 0A 0B;2;2;5050 7F7F 0FCF;5A5B"},
        {"not a hexadecimal digit", "01 02 03 04 05 06 07 08 09 0A 0B;2;1;5050 7G7F 0FCF;5A5B 1A5B;"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        Write(c.text);
        uint8_t header[FIRMWARE_HEADER_LEN];
        // The header, counts and word buffers are filled with known values so any store made
        // before the failure is found. Nothing may be written unless the whole file is accepted.
        std::memset(header, 0xEE, sizeof header);
        uint32_t count1 = 77, count2 = 77;
        Guarded<4 * sizeof(uint32_t)> words1, words2;
        const int files = OpenFiles();
        EXPECT_EQ(Vt7q_BfwFile_To_Firmwares(path_.c_str(), header, &count1, &count2,
                                            reinterpret_cast<uint32_t*>(words1.data()),
                                            reinterpret_cast<uint32_t*>(words2.data()), 4, 4),
                  SYSEX_FILE_ERROR)
            << c.quirk;
        // The file must be closed on every failure path as well.
        EXPECT_EQ(OpenFiles(), files) << c.quirk << ": the file is closed";
        EXPECT_EQ(count1, 77u) << c.quirk;
        EXPECT_EQ(count2, 77u) << c.quirk;
        for (uint8_t b : header) ASSERT_EQ(b, 0xEE) << c.quirk;
        for (size_t i = 0; i < 4 * sizeof(uint32_t); ++i) {
            // The word buffers are compared with CC, the fill that the Guarded buffers are checked
            // against here.
            ASSERT_EQ(words1.data()[i], 0xCC) << c.quirk;
            ASSERT_EQ(words2.data()[i], 0xCC) << c.quirk;
        }
        EXPECT_TRUE(words1.GuardsIntact() && words2.GuardsIntact()) << c.quirk;
    }
    uint8_t header[FIRMWARE_HEADER_LEN];
    uint32_t count1 = 0, count2 = 0, words[4];
    // A file that does not exist gives the same file error.
    EXPECT_EQ(Vt7q_BfwFile_To_Firmwares((dir_ + "/missing.bfw").c_str(), header, &count1, &count2, words, words, 4, 4),
              SYSEX_FILE_ERROR);
}

}  // namespace

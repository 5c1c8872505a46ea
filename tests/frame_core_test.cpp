// GUI-free rules of the transfer frame: the SysEx byte assembly of the receive loop,
// version numbers from digits, and how an identity exchange ends.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cross_functions.h"
#include "hex.h"
#include "identity_outcome.h"
#include "sysex_assembler.h"

namespace {

// One event's word from up to four bytes written "F0 00 3A", the first byte lowest.
uint32_t Word(const std::string& hex)
{
    // Each token is read as hex, kept to its low byte and shifted 8 bits further than the one
    // before, so "F0 00 3A" becomes 0x003A00F0 and the first byte sits lowest, the way the receive
    // loop gets its event words.
    std::istringstream in(hex);
    uint32_t word = 0;
    unsigned value = 0;
    for (int shift = 0; in >> std::hex >> value; shift += 8) word |= (value & 0xFFu) << shift;
    return word;
}

// The result of one feeding run; restCleared starts true and stays true only if every buffer byte
// past the stored length is zero.
struct Fed {
    bool complete = false;
    std::string bytes;  // the stored bytes
    bool restCleared = true;
};

Fed FeedAll(const std::vector<std::string>& events)
{
    // The buffer is filled with 0xAA first so that any byte the assembler leaves behind its
    // message shows up in restCleared.
    uint8_t buffer[SYSEX_ASSEMBLER_LEN];
    std::memset(buffer, 0xAA, sizeof buffer);
    SysexAssembler assembler(buffer);
    Fed fed;
    // Feeding stops at the first Feed that returns true, so events after a completed message are
    // never fed; the case with "55 66" after F7 relies on this.
    for (const std::string& e : events)
        if (assembler.Feed(Word(e))) break;
    fed.complete = assembler.Complete();
    // Only the first Length() bytes are compared, so an incomplete case shows what has been stored
    // so far, and a dropped one shows "".
    fed.bytes = vt7q_test::Hex(buffer, assembler.Length());
    // Every byte from Length() to the buffer's end must have been cleared to zero, whatever the
    // feeding left stored.
    for (unsigned i = assembler.Length(); i < SYSEX_ASSEMBLER_LEN; ++i) fed.restCleared &= buffer[i] == 0;
    return fed;
}

TEST(SysexAssembler, EventWords)
{
    // SysEx words carry four bytes each but the last, whose F7 has zeros above it.
    const struct {
        std::vector<std::string> events;
        bool complete;
        const char* stored;
        const char* why;
    } cases[] = {
        {{"F0 00 3A 5C", "00 01 70 0B", "F7"}, true, "F0 00 3A 5C 00 01 70 0B F7", "a reply in three events"},
        {{"F0 00 3A 5C", "00 F7 55 66"}, true, "F0 00 3A 5C 00 F7", "bytes after F7 in the last word are ignored"},
        {{"F0 00 3A 5C", "00 01 02 03"}, false, "F0 00 3A 5C 00 01 02 03", "no F7 yet"},
        {{"F0 00 3A 5C", "F8", "01 02 03 04", "FE", "F7"}, true, "F0 00 3A 5C 01 02 03 04 F7",
         "real-time events inside the SysEx, their zero bytes dropped with them"},
        {{"F0 00 F8 3A", "5C FF 01 F7"}, true, "F0 00 3A 5C 01 F7", "real-time bytes packed into its words"},
        {{"F8", "FE", "F0 01 F7"}, true, "F0 01 F7", "real-time events before the start"},
        {{"90 3C 64", "F0 01 F7"}, true, "F0 01 F7", "a channel message before the start is dropped"},
        {{"05 06 F0 01", "F7"}, false, "", "data before an F0 drops the rest of its event"},
        {{"F0 01 02 03", "90 3C 64", "04 F7"}, true, "F0 01 02 03 04 F7",
         "a channel message inside the SysEx is skipped whole"},
        {{"F0 01 02 03", "F2 10 20", "04 F7"}, true, "F0 01 02 03 04 F7",
         "a system common message inside is skipped whole"},
        {{"F0 01 02 03", "F0 04 F7"}, true, "F0 04 F7", "an F0 inside a message starts it again"},
        {{"F7", "F0 01 F7"}, true, "F0 01 F7", "an F7 outside a message is nothing"},
    };
    // Each case runs on its own fresh buffer and assembler inside FeedAll, so no case sees
    // another's bytes.
    for (const auto& c : cases) {
        const Fed fed = FeedAll(c.events);
        EXPECT_EQ(fed.complete, c.complete) << c.why;
        EXPECT_EQ(fed.bytes, c.stored) << c.why;
        EXPECT_TRUE(fed.restCleared) << c.why << ": nothing of before is left behind the message";
    }
}

// F0, `data` bytes 01 and F7 (unless left out) as PortMidi packs them: four bytes an event.
std::vector<uint32_t> PackedSysex(int data, bool withEnd = true)
{
    // For example, data 2 with the end gives F0 01 01 F7, packed into one word 0xF70101F0; data
    // 126 gives 128 bytes in 32 words.
    std::vector<uint8_t> bytes = {0xF0};
    bytes.insert(bytes.end(), data, 0x01);
    if (withEnd) bytes.push_back(0xF7);
    std::vector<uint32_t> words;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t w = 0;
        for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k) w |= uint32_t(bytes[i + k]) << (8 * k);
        words.push_back(w);
    }
    return words;
}

TEST(SysexAssembler, BufferBound)
{
    // With F0 and F7 counted, 126 data bytes make 128 and are kept, while 127 make 129 and the
    // whole message is dropped, so the cases expect a limit of 128 stored bytes.
    const struct { int data; bool withEnd; bool complete; unsigned length; const char* why; } cases[] = {
        {126, true, true, 128, "128 bytes with the F0 and F7 fit"},
        {127, true, false, 0, "129 bytes are dropped"},
        {300, true, false, 0, "far too long, dropped up to its F7"},
        {300, false, false, 0, "far too long and never ended: the next F0 starts a message"},
    };
    for (const auto& c : cases) {
        // Four extra bytes of 0x55 past SYSEX_ASSEMBLER_LEN act as a guard: the loop at the end
        // checks that none of them changed.
        uint8_t buffer[SYSEX_ASSEMBLER_LEN + 4];
        std::memset(buffer, 0x55, sizeof buffer);
        SysexAssembler assembler(buffer);
        for (uint32_t w : PackedSysex(c.data, c.withEnd)) assembler.Feed(w);
        EXPECT_EQ(assembler.Complete(), c.complete) << c.why;
        EXPECT_EQ(assembler.Length(), c.length) << c.why;
        for (int i = SYSEX_ASSEMBLER_LEN; i < SYSEX_ASSEMBLER_LEN + 4; ++i)
            EXPECT_EQ(buffer[i], 0x55) << c.why << ": nothing written past the buffer";
        // After a dropped message the same assembler must still take a fresh short message whole,
        // so the drop does not leave it stuck.
        if (!c.complete) {
            // Listening goes on after the dropped message: the next one is taken whole.
            for (const char* e : {"F0 00 3A 5C", "F7"}) assembler.Feed(Word(e));
            EXPECT_TRUE(assembler.Complete()) << c.why;
            EXPECT_EQ(vt7q_test::Hex(buffer, assembler.Length()), "F0 00 3A 5C F7") << c.why;
        }
    }
}

TEST(SysexAssembler, TheTailOfADroppedMessageStartsNothing)
{
    uint8_t buffer[SYSEX_ASSEMBLER_LEN];
    SysexAssembler assembler(buffer);
    // 200 data bytes make 202 bytes, 50 full words plus a last word holding 01 F7; popping that
    // word leaves the message with no F7.
    std::vector<uint32_t> words = PackedSysex(200);
    words.pop_back();  // the long message without its end
    for (uint32_t w : words) assembler.Feed(w);
    // The assembler is still skipping the long message, so this F7 ends the dropped one rather
    // than a new message, and with no F0 since, nothing is stored.
    for (const char* e : {"90 3C 64", "02 03 04 05", "F7"}) assembler.Feed(Word(e));
    EXPECT_FALSE(assembler.Complete()) << "the rest of the long message up to its F7 is skipped";
    EXPECT_EQ(assembler.Length(), 0u);
}

TEST(SysexAssembler, RestartForgetsTheMessage)
{
    uint8_t buffer[SYSEX_ASSEMBLER_LEN];
    SysexAssembler assembler(buffer);
    // A whole message in one word: F0 01 02 F7 completes on its first Feed.
    assembler.Feed(Word("F0 01 02 F7"));
    ASSERT_TRUE(assembler.Complete());
    // Feed on a complete message returns true and leaves the stored bytes as they were, as the
    // next check shows.
    EXPECT_TRUE(assembler.Feed(Word("F0 09 F7"))) << "a complete message takes nothing more";
    EXPECT_EQ(vt7q_test::Hex(buffer, assembler.Length()), "F0 01 02 F7");
    // Restart zeroes the stored message: buffer[1] held 01 before it.
    assembler.Restart();
    EXPECT_FALSE(assembler.Complete());
    EXPECT_EQ(assembler.Length(), 0u);
    EXPECT_EQ(buffer[1], 0) << "the buffer is cleared";
    // Without an F0 since Restart, these data bytes and F7 are not taken as a message.
    assembler.Feed(Word("03 04 05 F7"));
    EXPECT_FALSE(assembler.Complete()) << "a tail without its F0 completes nothing";
}

// Token pasting turns a digit into ten float literals: VT7Q_TENTHS(3) gives 3.0f, 3.1f, up to
// 3.9f.
#define VT7Q_TENTHS(m) m##.0f, m##.1f, m##.2f, m##.3f, m##.4f, m##.5f, m##.6f, m##.7f, m##.8f, m##.9f

TEST(Versions, EveryPairIsTheSinglePrecisionLiteral)
{
    // literals[major * 10 + minor] is the literal for that pair, e.g. 1 and 9 give index 19, 1.9f;
    // the comparison is exact, not within a tolerance.
    const float literals[100] = {VT7Q_TENTHS(0), VT7Q_TENTHS(1), VT7Q_TENTHS(2), VT7Q_TENTHS(3), VT7Q_TENTHS(4),
                                 VT7Q_TENTHS(5), VT7Q_TENTHS(6), VT7Q_TENTHS(7), VT7Q_TENTHS(8), VT7Q_TENTHS(9)};
    for (int major = 0; major <= 9; ++major)
        for (int minor = 0; minor <= 9; ++minor)
            EXPECT_EQ(VersionFromDigits(uint8_t(major), uint8_t(minor)), literals[major * 10 + minor])
                << major << "." << minor;
    // Minor 10 is outside the table, and 1 with 10 must give exactly 2.0f.
    EXPECT_EQ(VersionFromDigits(1, 10), 2.0f) << "a minor digit of 10 carries into the major";
}

TEST(IdentityExchange, Outcome)
{
    // Each row builds IdentitySteps from five values in declaration order; going by the rows,
    // -9999 in the second place ends in WriteError, SYSEX_INVALID_REQUEST in the first ends Quiet,
    // and a true last value ends Quiet whatever the rest hold.
    const struct { IdentitySteps steps; IdentityEnd end; const char* why; } cases[] = {
        {{11, 0, 0, 23, false}, IdentityEnd::Connected, "a reply accepted"},
        {{11, 0, 0, 0, false}, IdentityEnd::Connected, "an accepted reply of length 0 still connects"},
        {{11, 0, 0, SYSEX_NO_ANSWER, false}, IdentityEnd::SysexError, "time-out"},
        {{11, 0, 0, SYSEX_INVALID_REQUEST, false}, IdentityEnd::SysexError, "a reply without the request flag"},
        {{11, 0, 0, 0, true}, IdentityEnd::Quiet, "Cancel during the wait ends like a failure, quietly"},
        {{11, 0, 1, SYSEX_MISSING_ANSWER, false}, IdentityEnd::SysexError, "an event the read did not deliver"},
        {{11, 0, 1, 0, false}, IdentityEnd::Quiet, "a failed read with a success status shows nothing"},
        {{11, -9999, 0, 0, false}, IdentityEnd::WriteError, "the request could not be written"},
        {{SYSEX_INVALID_REQUEST, 0, 0, 0, false}, IdentityEnd::Quiet, "no message built: nothing sent"},
    };
    // The expected end is given first, so a failure message reads expected against the computed
    // outcome, tagged with the row's reason.
    for (const auto& c : cases) EXPECT_EQ(c.end, IdentityOutcome(c.steps)) << c.why;
}

}  // namespace

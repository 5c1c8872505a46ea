// The simulated device answers as the device does: every later transfer test
// trusts it, so it is checked here against the protocol's worked examples and
// through the port layer, as the editor reaches it.
#include "Midi_Ios.h"
#include "simdevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using pm_stub::Bytes;
using pm_stub::FromHex;
using pm_stub::Hex;
using simdev::Fault;
using simdev::Match;

// Byte 6 holds the flags the tests change, bytes 8 and 9 the slot and group, and byte 7 the count
// of nibble bytes. Here 0x1C is the 28 bytes between it and the checksum before F7.
const char* const kMidiWrite =
    "F0 00 3A 5C 00 01 1B 1C 08 00 00 07 09 0C 00 00 00 03 00 01 00 03 00 00 00 00 07 0F 00 00 00 00 "
    "0B 00 00 07 00 00 4B F7";
// Asks for the same slot and group, with no data.
const char* const kMidiRequest = "F0 00 3A 5C 00 01 33 00 08 00 F7";
const char* const kLcdWrite =
    "F0 00 3A 5C 00 01 19 20 08 00 05 06 06 0F 06 0C 07 05 06 0D 06 05 "
    "02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 70 F7";
const char* const kLcdRequest = "F0 00 3A 5C 00 01 31 00 08 00 F7";
// Slot 9, Note On 127, string F0 7E 7F 3C 7D 6E F7: the nibbles sum to 220, checksum 5C.
const char* const kHighSumWrite =
    "F0 00 3A 5C 00 01 1B 24 09 00 0F 0F 09 0D 00 00 00 07 00 01 00 03 00 00 00 00 07 0F 00 00 00 00 "
    "0F 00 07 0E 07 0F 03 0C 07 0D 06 0E 0F 07 5C F7";

// One hex line per message, so a failed comparison shows each message on its own line, and no
// messages compares as "".
std::string Lines(const std::vector<Bytes>& messages)
{
    std::string text;
    for (const Bytes& m : messages)
        text += Hex(m) + "\n";
    return text;
}

// Bytes of a short message, by its status.
size_t ShortLength(uint8_t status)
{
    // Real-time statuses F8 to FF and the tune request F6 stand alone. Program change and channel
    // pressure (C0 to DF), F1 and F3 take one data byte. Every other status is counted as three
    // bytes.
    if (status >= 0xF8 || status == 0xF6)
        return 1;
    if ((status & 0xE0) == 0xC0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 3;
}

class Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stub is reset before the device is made, so nothing from an earlier test is seen.
        // The device is plugged before devices are counted and the ports opened.
        pm_stub::Reset();
        dev_ = std::make_unique<simdev::SimDevice>();
        ports_ = dev_->Plug();
        Pm_CountDevices();
        ASSERT_EQ(0, Open_Midi_Out(ports_.out));
        ASSERT_EQ(0, Open_Midi_In(ports_.in));
    }
    void TearDown() override
    {
        // Ports are closed before the device they lead to is destroyed.
        Close_Midi_In();
        Close_Midi_Out();
        dev_.reset();
        pm_stub::Reset();
    }

    // Everything the input delivers in `polls` polls, one entry a message; a
    // SysEx still open at the end comes last, as far as it got.
    static std::vector<Bytes> Listen(int polls = 1000)
    {
        std::vector<Bytes> out;
        Bytes sysex;
        for (int i = 0; i < polls; ++i) {
            PmEvent e;
            // A poll that yields no event still uses up one of the polls.
            if (Pm_Poll(midiIn) != pmGotData || Pm_Read(midiIn, &e, 1) != 1)
                continue;
            // PortMidi packs a message's bytes into the word low byte first.
            uint8_t first = uint8_t(e.message & 0xFF);
            // A real-time byte is an event of its own, inside a SysEx too.
            if (first >= 0xF8 || (sysex.empty() && first != 0xF0)) {
                // With no SysEx open, any status other than F0 starts a short message, cut to its
                // length.
                Bytes b;
                for (size_t k = 0; k < ShortLength(first); ++k)
                    b.push_back(uint8_t(e.message >> (8 * k)));
                out.push_back(b);
                continue;
            }
            // SysEx bytes arrive four to an event. Collection stops at F7, so bytes after it in
            // the same event are not kept.
            for (int k = 0; k < 4; ++k) {
                uint8_t b = uint8_t(e.message >> (8 * k));
                sysex.push_back(b);
                if (b == 0xF7) {
                    out.push_back(sysex);
                    sysex.clear();
                    break;
                }
            }
        }
        if (!sysex.empty())
            out.push_back(sysex);
        return out;
    }

    // The failed send is reported, but the input is still listened to, so a reply or its absence
    // shows up too.
    std::vector<Bytes> Ask(const Bytes& message, int polls = 1000)
    {
        EXPECT_EQ(0, SendSysexToMidiOut(message.data()));
        return Listen(polls);
    }
    std::vector<Bytes> Ask(const char* hex, int polls = 1000) { return Ask(FromHex(hex), polls); }

    std::string LastNote() const { return dev_->Log().empty() ? "" : dev_->Log().back().note; }
    // Walks the log backwards to the newest entry for a message the device received, skipping its
    // own sends, so a test reads the device's verdict on the last message.
    std::string LastReceivedNote() const
    {
        for (auto e = dev_->Log().rbegin(); e != dev_->Log().rend(); ++e)
            if (e->received)
                return e->note;
        return "";
    }

    std::unique_ptr<simdev::SimDevice> dev_;
    simdev::Ports ports_;
};

TEST_F(Device, TakesTheWorkedMidiAssignWriteAndSendsTheRecordBack)
{
    // Cleared so that what is stored afterwards comes only from the write.
    dev_->Record(0, 8) = All_Params{};
    // The accepted acknowledge carries 0x5B in byte 6. On failure the device state is dumped.
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 08 00 F7")}), Lines(Ask(kMidiWrite))) << dev_->Dump();
    const All_Params& r = dev_->Record(0, 8);
    // The 28 nibble bytes are stored two to a byte, so 14 record bytes are checked.
    EXPECT_EQ("07 9C 00 03 01 03 00 00 7F 00 00 B0 07 00", Hex(Bytes(r.bytes(), r.bytes() + 14)));

    // The answer to the request is the write itself, with byte 6 set to 0x43, the plain record
    // reply flag.
    Bytes reply = FromHex(kMidiWrite);
    reply[6] = 0x43;
    EXPECT_EQ(Lines({reply}), Lines(Ask(kMidiRequest)));

    // The device has received the write and the request.
    ASSERT_EQ(2u, dev_->Received().size());
    EXPECT_EQ(FromHex(kMidiRequest), dev_->Received()[1]);
    // It has sent the acknowledge and the data reply.
    EXPECT_EQ(2u, dev_->Replies().size());
    // Log entry 0 belongs to the write.
    EXPECT_EQ("stored", dev_->Log()[0].note);
}

TEST_F(Device, TakesTheWorkedLcdWriteAndSendsTheNameBack)
{
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 59 00 08 00 F7")}), Lines(Ask(kLcdWrite)));
    // 32 nibble bytes (byte 7 is 0x20) make a 16-character name, padded with spaces.
    EXPECT_EQ("Volume          ", dev_->LcdName(0, 8));

    Bytes reply = FromHex(kLcdWrite);
    // The plain LCD name reply uses 0x41.
    reply[6] = 0x41;
    EXPECT_EQ(Lines({reply}), Lines(Ask(kLcdRequest)));
}

// 220 mod 128 = 92, which is the 0x5C before F7.
TEST_F(Device, ChecksTheChecksumModulo128)
{
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 09 00 F7")}), Lines(Ask(kHighSumWrite))) << dev_->Dump();
    const All_Params& r = dev_->Record(0, 9);
    // The 36 nibble bytes (byte 7 is 0x24) pack into 18, and the last seven are the string named
    // above.
    EXPECT_EQ("FF 9D 00 07 01 03 00 00 7F 00 00 F0 7E 7F 3C 7D 6E F7", Hex(Bytes(r.bytes(), r.bytes() + 18)));

    Bytes reply = FromHex(kHighSumWrite);
    reply[6] = 0x43;
    // The slot 9 request is answered with the write under 0x43.
    EXPECT_EQ(Lines({reply}), Lines(Ask("F0 00 3A 5C 00 01 33 00 09 00 F7")));
}

TEST_F(Device, DataRepliesComePlainOrWithTheRequestFlags)
{
    struct Case {
        const char* what;
        simdev::DataReplyForm form;
        const char* request;
        uint8_t flags;
    };
    const Case cases[] = {
        {"plain record", simdev::DataReplyForm::Plain, kMidiRequest, 0x43},
        {"plain LCD name", simdev::DataReplyForm::Plain, kLcdRequest, 0x41},
        {"plain parameter", simdev::DataReplyForm::Plain, "F0 00 3A 5C 00 01 30 01 05 00 F7", 0x40},
        {"identity keeps its request flag when plain", simdev::DataReplyForm::Plain,
         "F0 00 3A 5C 00 01 30 0B 7F 00 F7", 0x70},
        {"echoed record", simdev::DataReplyForm::Echo, kMidiRequest, 0x73},
        {"echoed LCD name", simdev::DataReplyForm::Echo, kLcdRequest, 0x71},
        {"echoed parameter", simdev::DataReplyForm::Echo, "F0 00 3A 5C 00 01 30 01 05 00 F7", 0x70},
        {"identity echoed", simdev::DataReplyForm::Echo, "F0 00 3A 5C 00 01 30 0B 7F 00 F7", 0x70},
    };
    EXPECT_EQ(simdev::DataReplyForm::Plain, dev_->GetDataReplyForm()) << "the default";
    // The echoed form ORs 0x30 into the plain flag: 0x43 becomes 0x73, 0x41 becomes 0x71 and 0x40
    // becomes 0x70. Identity is 0x70 in both forms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dev_->SetDataReplyForm(c.form);
        const std::vector<Bytes> got = Ask(c.request);
        ASSERT_EQ(1u, got.size()) << dev_->Dump();
        EXPECT_EQ(c.flags, got[0][6]) << Hex(got[0]);
    }
    // The acknowledge of a write is the same in both forms.
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 08 00 F7")}), Lines(Ask(kMidiWrite)));
    // The loop left the form at Echo, so the write above checked the echoed form and this one
    // checks the plain form.
    dev_->SetDataReplyForm(simdev::DataReplyForm::Plain);
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 08 00 F7")}), Lines(Ask(kMidiWrite)));
    // Refused, an echoed data reply loses 0x10.
    dev_->SetDataReplyForm(simdev::DataReplyForm::Echo);
    // The last argument, 1, limits the fault to one matching message.
    dev_->AddFault(Fault::RefuseAck, Match::Slot(8).Requests(), 0, 1);
    const std::vector<Bytes> refused = Ask(kMidiRequest);
    ASSERT_EQ(1u, refused.size());
    // 0x73 with 0x10 cleared is 0x63.
    EXPECT_EQ(0x63, refused[0][6]);
}

TEST_F(Device, AnswersTheIdentityRequest)
{
    dev_->SetIdentity(1, 6, 2, 0, 11, 3, "12345");
    // The six numbers follow byte 9 in order, and each serial digit is sent as its value, so '1'
    // becomes 01.
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 70 0B 7F 00 01 06 02 00 0B 03 01 02 03 04 05 F7")}),
              Lines(Ask("F0 00 3A 5C 00 01 30 0B 7F 00 F7")));
}

TEST_F(Device, AnswersCommonParamRequestsWithWhatItHolds)
{
    // The expected upper curve half: 64 raw bytes, as byte 7 (0x40) says, for entries 64 to 127.
    // After the setup these hold 63 down to 0.
    Bytes curve_high = FromHex("F0 00 3A 5C 00 01 40 40 25 00");
    for (int i = 64; i < 128; ++i)
        curve_high.push_back(uint8_t(127 - i));
    curve_high.push_back(0xF7);
    struct Case {
        const char* what;
        const char* request;
        std::function<void(simdev::SimDevice&)> setup;
        Bytes reply;
    };
    // Tempo 0xC8 goes out as 0C 08, high nibble first. The group name is 28 nibble bytes (byte 7
    // is 0x1C), 14 characters: "Drums" and nine spaces.
    const Case cases[] = {
        {"one byte, group echoed", "F0 00 3A 5C 00 01 30 01 05 03 F7", [](auto& d) { d.SetParam(5, 0x2A); },
         FromHex("F0 00 3A 5C 00 01 40 01 05 03 2A F7")},
        {"current group", "F0 00 3A 5C 00 01 30 01 07 00 F7", [](auto& d) { d.SetCurrentGroup(12); },
         FromHex("F0 00 3A 5C 00 01 40 01 07 00 0C F7")},
        {"tempo as nibbles", "F0 00 3A 5C 00 01 30 02 20 00 F7", [](auto& d) { d.SetParam(32, 0xC8); },
         FromHex("F0 00 3A 5C 00 01 40 02 20 00 0C 08 F7")},
        {"name of the group in byte 9, filled with spaces", "F0 00 3A 5C 00 01 30 1C 28 02 F7",
         [](auto& d) { d.SetGroupName(2, "Drums"); },
         FromHex("F0 00 3A 5C 00 01 40 1C 28 02 04 04 07 02 07 05 06 0D 07 03 "
                 "02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 F7")},
        {"curve half, raw", "F0 00 3A 5C 00 01 30 40 25 00 F7",
         [](auto& d) {
             for (int i = 0; i < 128; ++i)
                 d.Curve(1)[i] = uint8_t(127 - i);
         },
         curve_high},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setups add up on the one device from case to case.
        c.setup(*dev_);
        EXPECT_EQ(Lines({c.reply}), Lines(Ask(c.request)));
    }
}

TEST_F(Device, StoresCommonParamWritesAndNeverAnswersThem)
{
    struct Case {
        const char* what;
        const char* write;
        std::function<bool(const simdev::SimDevice&)> stored;
    };
    // Byte 6 is 0x00 in these writes. The one-byte write puts 5 at 0x22, which is 34. "Keys" is
    // stored padded to 14 characters.
    const Case cases[] = {
        {"current group 3", "F0 00 3A 5C 00 01 00 01 07 03 03 F7",
         [](const auto& d) { return d.CurrentGroup() == 3; }},
        {"tempo", "F0 00 3A 5C 00 01 00 02 20 00 0C 08 F7", [](const auto& d) { return d.Param(32) == 0xC8; }},
        {"one byte", "F0 00 3A 5C 00 01 00 01 22 05 05 F7", [](const auto& d) { return d.Param(34) == 5; }},
        {"group name", "F0 00 3A 5C 00 01 00 1C 28 04 04 0B 06 05 07 09 07 03 "
                       "02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 F7",
         [](const auto& d) { return d.GroupName(4) == "Keys          "; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing comes back, so the verdict is read from the log.
        EXPECT_EQ("", Lines(Ask(c.write)));
        EXPECT_EQ("stored", LastReceivedNote());
        EXPECT_TRUE(c.stored(*dev_)) << dev_->Dump();
    }
}

TEST_F(Device, RefusesABrokenWriteAndKeepsWhatItHad)
{
    struct Case {
        const char* what;
        const char* base;
        std::vector<std::pair<size_t, uint8_t>> changes;
        const char* ack;
    };
    // A refused acknowledge is the accepted 5B or 59 less 0x10, and it repeats the write's slot
    // and group bytes even when those are the bad part. The 7F case turns the first character's 05
    // 06 into 07 0F and raises the checksum by the 11 this adds, from 0x70 to 0x7B, so only the
    // character is wrong.
    const Case cases[] = {
        {"checksum off by one", kMidiWrite, {{38, 0x4C}}, "F0 00 3A 5C 00 01 4B 00 08 00 F7"},
        {"nibble above 15", kMidiWrite, {{11, 0x17}}, "F0 00 3A 5C 00 01 4B 00 08 00 F7"},
        {"length byte disagrees with the string", kMidiWrite, {{7, 0x1E}}, "F0 00 3A 5C 00 01 4B 00 08 00 F7"},
        {"transport slot outside group 0", kMidiWrite, {{8, 3}, {9, 1}}, "F0 00 3A 5C 00 01 4B 00 03 01 F7"},
        {"group 21", kMidiWrite, {{9, 21}}, "F0 00 3A 5C 00 01 4B 00 08 15 F7"},
        {"LCD checksum", kLcdWrite, {{42, 0x71}}, "F0 00 3A 5C 00 01 49 00 08 00 F7"},
        {"LCD character 7F", kLcdWrite, {{10, 0x07}, {11, 0x0F}, {42, 0x7B}}, "F0 00 3A 5C 00 01 49 00 08 00 F7"},
        {"LCD name of a transport slot", kLcdWrite, {{8, 3}}, "F0 00 3A 5C 00 01 49 00 03 00 F7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes m = FromHex(c.base);
        for (const auto& change : c.changes)
            m[change.first] = change.second;
        // Snapshots are taken before sending. The group is reduced modulo NB_GROUPS so an
        // out-of-range group still picks a record to compare.
        const All_Params record = dev_->Record(m[9] % NB_GROUPS, m[8]);
        const std::string name = dev_->LcdName(m[9] % NB_GROUPS, m[8]);

        EXPECT_EQ(Lines({FromHex(c.ack)}), Lines(Ask(m)));
        EXPECT_EQ(0, LastReceivedNote().compare(0, 8, "refused:")) << LastReceivedNote();
        const All_Params& after = dev_->Record(m[9] % NB_GROUPS, m[8]);
        // The first 32 record bytes must be unchanged.
        EXPECT_EQ(Hex(Bytes(record.bytes(), record.bytes() + 32)), Hex(Bytes(after.bytes(), after.bytes() + 32)));
        EXPECT_EQ(name, dev_->LcdName(m[9] % NB_GROUPS, m[8]));
    }
}

TEST_F(Device, StoresAWriteWithoutTheAckFlagSilently)
{
    Bytes m = FromHex(kMidiWrite);
    // 0x1B with 0x10 cleared.
    m[6] = 0x0B;
    dev_->Record(0, 8) = All_Params{};
    EXPECT_EQ("", Lines(Ask(m)));
    // 0x07 is the first stored byte of the worked write, so the write was stored.
    EXPECT_EQ(0x07, dev_->Record(0, 8).std_mode);
}

TEST_F(Device, IgnoresWhatItCannotAnswer)
{
    const char* const cases[] = {
        "F0 00 3A 5C 00 01 30 01 29 00 F7",   // id 41
        "F0 00 3A 5C 00 01 30 00 7F 00 F7",   // identity asked with the wrong length
        "F0 00 3A 5C 00 01 30 01 05 15 F7",   // group 21
        "F0 00 3A 5C 00 01 31 00 03 00 F7",   // LCD name of a transport slot
        "F0 00 3A 5C 00 01 33 00 43 00 F7",   // slot 67
        "F0 00 3A 5C 00 01 73 00 08 00 F7",   // a device's own flag
        "F0 7D 00 3A 5C 00 01 33 00 08 00 F7",   // another maker
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ("", Lines(Ask(c)));
        // Each case must leave a log note starting "ignored:".
        EXPECT_EQ(0, LastReceivedNote().compare(0, 8, "ignored:")) << LastReceivedNote();
    }
}

TEST_F(Device, AcknowledgesFirmwareMessages)
{
    // Firmware messages are accepted with 5A. A change of one data byte turns the answer into 4A.
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5A F7")}), Lines(Ask("F0 00 3A 5C 00 01 1A 7F F7")));
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5A F7")}),
              Lines(Ask("F0 00 3A 5C 00 01 1A 02 00 24 34 50 50 20 F7")));
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 4A F7")}),
              Lines(Ask("F0 00 3A 5C 00 01 1A 02 00 24 34 50 50 21 F7")));
}

TEST_F(Device, FaultsShapeWhatArrives)
{
    // r is the clean 40-byte reply that each fault case is shaped from.
    const std::vector<Bytes> clean = Ask(kMidiRequest);
    ASSERT_EQ(1u, clean.size());
    const Bytes r = clean[0];
    auto with = [&r](size_t at, uint8_t value) {
        Bytes b = r;
        b[at] = value;
        return b;
    };
    // The first 10 bytes of r, then zeros up to 149 bytes, then F7, making the 150 bytes the
    // OverLong case asks for.
    Bytes over_long(r.begin(), r.begin() + 10);
    over_long.resize(149, 0x00);
    over_long.push_back(0xF7);
    const Bytes foreign = FromHex("F0 7D 01 02 03 F7");

    struct Case {
        Fault fault;
        int arg;
        std::vector<Bytes> arrives;
    };
    // For Truncate with 0, the 39 bytes of r before F7 make 9 whole words, so 36 bytes arrive.
    const Case cases[] = {
        {Fault::Silent, 0, {}},
        {Fault::RefuseAck, 0, {r}},   // a plain data reply has no 0x10 to clear
        // The unfinished last word of a SysEx without F7 stays inside PortMidi.
        {Fault::Truncate, 0, {Bytes(r.begin(), r.begin() + (r.size() - 1) / 4 * 4)}},
        {Fault::Truncate, 12, {Bytes(r.begin(), r.begin() + 12)}},
        {Fault::BadChecksum, 0, {with(r.size() - 2, uint8_t(r[r.size() - 2] + 1))}},
        {Fault::BadNibble, 0, {with(10, uint8_t(r[10] + 0x10))}},
        {Fault::OtherIndex, 0, {with(8, 9)}},
        {Fault::OtherGroup, 2, {with(9, 2)}},
        {Fault::ForeignSysex, 2, {foreign, foreign, r}},
        {Fault::ChannelFirst, 0, {FromHex("90 3C 64"), r}},
        {Fault::Realtime, 0, {r}},   // the filter of the open input drops them
        {Fault::OverLong, 150, {over_long, r}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(simdev::FaultName(c.fault));
        // Cleared each time so only one fault is active.
        dev_->ClearFaults();
        dev_->AddFault(c.fault, Match::Slot(8), c.arg);
        EXPECT_EQ(Lines(c.arrives), Lines(Ask(kMidiRequest))) << dev_->Dump();
    }
}

TEST_F(Device, RealTimeBytesOfTheFaultAreOnTheLine)
{
    const std::vector<Bytes> clean = Ask(kMidiRequest);
    ASSERT_EQ(1u, clean.size());
    dev_->AddFault(Fault::Realtime, Match::Any(), 4);
    Pm_SetFilter(midiIn, PM_FILT_ACTIVE);   // PortMidi's filter before the port layer sets its own
    const std::vector<Bytes> got = Ask(kMidiRequest);

    // The bytes actually put on the line. Bytes below F8 rebuild the SysEx, each F8 is expected as
    // an event of its own, and other real-time bytes are not expected to arrive.
    const Bytes sent = dev_->Sent().back();
    Bytes without_realtime;
    std::vector<Bytes> arrives;
    for (uint8_t b : sent) {
        if (b < 0xF8)
            without_realtime.push_back(b);
        if (b == 0xF8)
            arrives.push_back({b});
    }
    arrives.push_back(without_realtime);
    // One real-time byte goes in for every four bytes before F7, so the 40-byte reply goes out as
    // 40 + 39 / 4 = 49 bytes.
    EXPECT_EQ(clean[0].size() + (clean[0].size() - 1) / 4, sent.size()) << Hex(sent);
    EXPECT_EQ(Hex(clean[0]), Hex(without_realtime));
    EXPECT_EQ(Lines(arrives), Lines(got)) << "each F8 an event of its own, ahead of the SysEx; FE filtered";
}

TEST_F(Device, TimesRepliesInPolls)
{
    // Returns the number of the first poll that reports data, or 0 if none does within the limit.
    auto first_data_poll = [&](int limit) {
        for (int poll = 1; poll <= limit; ++poll)
            if (Pm_Poll(midiIn) == pmGotData)
                return poll;
        return 0;
    };
    ASSERT_EQ(0, SendSysexToMidiOut(FromHex(kMidiRequest).data()));
    EXPECT_EQ(1, first_data_poll(10));
    // Drains the reply so the next count starts from an empty input.
    Listen(50);

    dev_->AddFault(Fault::Delay, Match::Any(), 5);
    ASSERT_EQ(0, SendSysexToMidiOut(FromHex(kMidiRequest).data()));
    // 1 + 5 polls.
    EXPECT_EQ(6, first_data_poll(10));
    Listen(50);

    dev_->SetReplyDelay(3);
    ASSERT_EQ(0, SendSysexToMidiOut(FromHex(kMidiRequest).data()));
    // The Delay fault is still set, so 1 + 5 + 3 = 9.
    EXPECT_EQ(9, first_data_poll(20));
    Listen(50);

    dev_->ClearFaults();
    dev_->AddFault(Fault::Delay, Match::Any(), 1500);
    // 1500 polls is more than the 1000 that Listen spends.
    EXPECT_EQ("", Lines(Ask(kMidiRequest, 1000))) << "no reply within the editor's 1000 polls";
}

TEST_F(Device, PhantomPollAndWriteError)
{
    dev_->AddFault(Fault::Phantom, Match::Slot(8), 0, 1);
    ASSERT_EQ(0, SendSysexToMidiOut(FromHex(kMidiRequest).data()));
    PmEvent e;
    // The poll reports data but the read yields no event. The real reply follows after it.
    EXPECT_EQ(pmGotData, Pm_Poll(midiIn));
    EXPECT_EQ(0, Pm_Read(midiIn, &e, 1));
    EXPECT_EQ(1u, Listen().size());

    dev_->Record(0, 8) = All_Params{};
    dev_->AddFault(Fault::WriteError, Match::Slot(8).Writes(), 0, 1);
    // The send fails with pmHostError. Nothing is stored, no acknowledge comes, and the log notes
    // the error.
    EXPECT_EQ(pmHostError, SendSysexToMidiOut(FromHex(kMidiWrite).data()));
    EXPECT_EQ("", Lines(Listen()));
    EXPECT_EQ("write error", LastReceivedNote());
    EXPECT_EQ(0, dev_->Record(0, 8).std_mode);
}

TEST_F(Device, PortFaultsOfTheDevice)
{
    Close_Midi_In();
    Close_Midi_Out();
    dev_->FailOpen(pmHostError);
    // The port layer returns 1 when the device fails the open. The failure is then switched off
    // again.
    EXPECT_EQ(1, Open_Midi_Out(ports_.out));
    EXPECT_EQ(1, Open_Midi_In(ports_.in));
    dev_->FailOpen(pmNoError);

    // A real-time byte, a note and a slot 8 acknowledge are waiting at open, and none of them may
    // be seen.
    dev_->PendingAtOpen(FromHex("F8 90 3C 40 F0 00 3A 5C 00 01 5B 00 08 00 F7"));
    ASSERT_EQ(0, Open_Midi_Out(ports_.out));
    ASSERT_EQ(0, Open_Midi_In(ports_.in));
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 09 00 F7")}),
              Lines(Ask("F0 00 3A 5C 00 01 1B 1C 09 00 00 07 09 0C 00 00 00 03 00 01 00 03 00 00 00 00 07 0F 00 00 "
                        "00 00 0B 00 00 07 00 00 4B F7")))
        << "only the acknowledge of this write is on the input";
}

TEST_F(Device, MatchesFaultsBySlotByMessageAndByCount)
{
    // Only slot 9 is silenced: the slot 8 request is answered, and both slot 9 requests are not.
    dev_->AddFault(Fault::Silent, Match::Slot(9));
    EXPECT_EQ(1u, Ask(kMidiRequest).size());
    EXPECT_EQ(0u, Ask("F0 00 3A 5C 00 01 33 00 09 00 F7").size());
    EXPECT_EQ(0u, Ask("F0 00 3A 5C 00 01 31 00 09 00 F7").size());

    dev_->ClearFaults();
    int next = int(dev_->Received().size());
    // Messages are counted by their index in Received, from zero. next messages are already there,
    // so the second write from here is number next + 1, and only that one is refused.
    dev_->AddFault(Fault::RefuseAck, Match::Message(next + 1));
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 08 00 F7")}), Lines(Ask(kMidiWrite)));
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 4B 00 08 00 F7")}), Lines(Ask(kMidiWrite)));
    EXPECT_EQ(Lines({FromHex("F0 00 3A 5C 00 01 5B 00 08 00 F7")}), Lines(Ask(kMidiWrite)));

    dev_->ClearFaults();
    // Matches requests only, and only once.
    dev_->AddFault(Fault::Silent, Match::Any().Requests(), 0, 1);
    EXPECT_EQ(1u, Ask(kMidiWrite).size()) << "writes are not requests";
    EXPECT_EQ(0u, Ask(kMidiRequest).size());
    EXPECT_EQ(1u, Ask(kMidiRequest).size()) << "the fault was for one message";
}

TEST_F(Device, DinPacingTakesTheTimeOfTheLine)
{
    dev_->SetDinPacing(true);
    const auto start = pm_stub::Clock::now();
    ASSERT_EQ(0, SendSysexToMidiOut(FromHex(kLcdRequest).data()));
    // With pacing, the first poll right after the send finds nothing.
    EXPECT_EQ(pmNoData, Pm_Poll(midiIn));
    bool complete = false;
    size_t bytes = 0;
    while (!complete && pm_stub::Clock::now() - start < std::chrono::seconds(2)) {
        PmEvent e;
        if (Pm_Poll(midiIn) != pmGotData || Pm_Read(midiIn, &e, 1) != 1)
            continue;
        // Counts each byte up to and including F7. 44 is the LCD reply: 10 header bytes, 32 nibble
        // bytes, the checksum and F7.
        for (int k = 0; k < 4 && !complete; ++k, ++bytes)
            complete = uint8_t(e.message >> (8 * k)) == 0xF7;
    }
    // 11 bytes to the device and 44 back, at 3125 bytes a second.
    EXPECT_TRUE(complete);
    EXPECT_EQ(44u, bytes);
    // 3125 bytes a second is 320 µs a byte, so the 55 bytes take at least 17 600 µs.
    EXPECT_GE(pm_stub::Clock::now() - start, std::chrono::microseconds((11 + 44) * 320));
}

}  // namespace

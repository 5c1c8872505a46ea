// The port layer against the PortMidi stand-in.
#include "Midi_Ios.h"
#include "pm_stub.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pm_stub::Bytes;

// Text and caption of one shown box; operator== and PrintTo let gtest compare and print whole
// vectors of boxes.
struct Box {
    std::string text, caption;
    bool operator==(const Box& o) const { return text == o.text && caption == o.caption; }
};
// Filled by RecordBox, cleared by Fresh before each case.
std::vector<Box> boxes;

// SetUp installs this as the box function of the port layer, so errors are recorded instead of
// shown.
void RecordBox(const wxString& text, const wxString& caption)
{
    boxes.push_back({text.ToStdString(), caption.ToStdString()});
}

// gtest finds this PrintTo by argument-dependent lookup and uses it in failure messages.
void PrintTo(const Box& b, std::ostream* os) { *os << "[" << b.caption << "] " << b.text; }

// Wraps one expected box in a vector so the whole box list can be compared in one EXPECT_EQ, which
// also proves no second box was shown.
std::vector<Box> Boxes(const Box& only) { return {only}; }

// Builds count three-byte Note On messages with note number i % 128 and velocity 0x40; Notes(2) is
// 90 00 40 90 01 40.
Bytes Notes(int count)
{
    Bytes b;
    for (int i = 0; i < count; ++i)
        b.insert(b.end(), {0x90, uint8_t(i % 128), 0x40});
    return b;
}

// Ids follow the list in Fresh: 0 is the Port A input, 1 the Port A output, 2 the Port B input.
const PmDeviceID kIn = 0, kOut = 1, kOtherIn = 2;

// SetUp saves the previous box function and TearDown puts it back, so the recorder never outlives
// a test.
class PortLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetMidiMessageBox(RecordBox);
        Fresh();
    }
    void TearDown() override
    {
        Close_Midi_In();
        Close_Midi_Out();
        SetMidiMessageBox(previous_);
        pm_stub::Reset();
    }
    // Two input ports and an output, listed once as the preferences page does.
    static void Fresh()
    {
        // Ports are closed before the stub is reset, and the trace is cleared after the device
        // count, so each case's trace and stream count start from the open alone.
        Close_Midi_In();
        Close_Midi_Out();
        pm_stub::Reset();
        pm_stub::SetDevices({{"Port A", true, false}, {"Port A", false, true}, {"Port B", true, false}});
        Pm_CountDevices();
        pm_stub::ClearTrace();
        boxes.clear();
    }
    MidiMessageBoxFn previous_ = nullptr;
};

TEST_F(PortLayer, OpensAndClosesWithTheArgumentsAndOrderOfTheFrame)
{
    // Output before input, in the order the frame uses.
    ASSERT_EQ(0, Open_Midi_Out(kOut));
    ASSERT_EQ(0, Open_Midi_In(kIn));
    EXPECT_NE(nullptr, midiOut);
    EXPECT_NE(nullptr, midiIn);
    EXPECT_EQ(MIDI_IN_FILTER, pm_stub::Filter(kIn));
    EXPECT_EQ(0, Close_Midi_In());
    EXPECT_EQ(0, Close_Midi_Out());

    // The output is opened with a 1024 buffer and a last argument of 1, the input with a 1024
    // buffer, then the input filter is set; closing goes input first, then output.
    const std::vector<std::string> expected = {
        "Pm_OpenOutput(1, null, 1024, null, null, 1)",
        "Pm_OpenInput(0, null, 1024, null, null)",
        "Pm_SetFilter(0, 0xFF00)",
        "Pm_Close(0)",
        "Pm_Close(1)",
    };
    EXPECT_EQ(expected, pm_stub::Trace());
    EXPECT_EQ(nullptr, midiIn);
    EXPECT_EQ(nullptr, midiOut);
    EXPECT_EQ(0, pm_stub::OpenStreams());

    // A second close finds nothing to close and does not touch PortMidi.
    EXPECT_EQ(0, Close_Midi_In());
    EXPECT_EQ(0, Close_Midi_Out());
    EXPECT_EQ(expected.size(), pm_stub::Trace().size());
    EXPECT_EQ(0, pm_stub::BadHandleUses());
    EXPECT_TRUE(boxes.empty());

    // The same ports open again for the next operation.
    EXPECT_EQ(0, Open_Midi_Out(kOut));
    EXPECT_EQ(0, Open_Midi_In(kIn));
}

TEST_F(PortLayer, AFailedOpenShowsPortMidisTextAndLeavesNoStreamOpen)
{
    PortMidiStream* other = nullptr;
    struct Case {
        const char* what;
        bool input;
        PmDeviceID id;
        std::function<void()> setup;
        const char* text;
    };
    // Every failure returns 1 and shows PortMidi's own error text with the caption "MIDI Error...
    // !".
    const Case cases[] = {
        {"output id out of range", false, 7, [] {}, "PortMidi: `Invalid device ID'"},
        {"output on an input device", false, kIn, [] {}, "PortMidi: `Invalid device ID'"},
        {"input on an output device", true, kOut, [] {}, "PortMidi: `Invalid device ID'"},
        {"input opened by someone else", true, kIn,
         [&] { Pm_OpenInput(&other, kIn, nullptr, 16, nullptr, nullptr); }, "PortMidi: `Invalid device ID'"},
        {"host error on the input", true, kIn, [] { pm_stub::FailOpen(kIn, pmHostError); },
         "PortMidi: `Host error'"},
        {"host error on the output", false, kOut, [] { pm_stub::FailOpen(kOut, pmHostError); },
         "PortMidi: `Host error'"},
        {"PortMidi not initialised yet", false, kOut, [] { Pm_Terminate(); }, "PortMidi: `Invalid device ID'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        other = nullptr;
        c.setup();
        // Counted after setup, so a stream setup opened is in the baseline and only a leak from
        // the failed open would change it.
        int streams_before = pm_stub::OpenStreams();
        pm_stub::ClearTrace();

        EXPECT_EQ(1, c.input ? Open_Midi_In(c.id) : Open_Midi_Out(c.id));
        EXPECT_EQ(Boxes({c.text, "MIDI Error... !"}), boxes);
        EXPECT_EQ(nullptr, c.input ? midiIn : midiOut);
        EXPECT_EQ(streams_before, pm_stub::OpenStreams());
        // Only the failed open is traced; on a failed input open Pm_SetFilter is never called.
        EXPECT_EQ(1u, pm_stub::Trace().size()) << "nothing after the failed open, not even the filter";
        if (other)
            Pm_Close(other);
    }
}

TEST_F(PortLayer, OpeningTheInputDropsWhatWasQueuedAndStillSucceeds)
{
    struct Case {
        const char* what;
        Bytes pending;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"one clock byte, passed by PortMidi's default filter", {0xF8}},
        {"active sensing, dropped by the default filter", {0xFE}},
        {"a stale acknowledge", pm_stub::FromHex("F0 00 3A 5C 00 01 5B 00 08 00 F7")},
        {"999 Note On", Notes(999)},
        {"1500 Note On: a full queue and an overflow", Notes(1500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        pm_stub::PendingAtOpen(kIn, c.pending);
        // Opening still returns 0 and shows no box when data was pending; the queue is empty
        // afterwards.
        EXPECT_EQ(0, Open_Midi_In(kIn));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(0u, pm_stub::Queued(kIn));
        EXPECT_EQ(pmNoData, Pm_Poll(midiIn));
    }
}

TEST_F(PortLayer, RealTimeBytesNeverReachTheInputQueue)
{
    ASSERT_EQ(0, Open_Midi_In(kIn));
    Bytes realtime;
    // 3000 bytes cycle through F8 to FF, and none is queued.
    for (int i = 0; i < 3000; ++i)
        realtime.push_back(uint8_t(0xF8 + i % 8));
    pm_stub::Arrive(kIn, realtime);
    EXPECT_EQ(pmNoData, Pm_Poll(midiIn));

    // Real-time bytes are dropped even inside the SysEx: F0 00 FA 01 F7 reaches the reader as F0
    // 00 01 F7, the 0xF70100F0 word below.
    pm_stub::Arrive(kIn, pm_stub::FromHex("F8 90 3C 64 FE F0 00 FA 01 F7 FC"));
    PmEvent e[4];
    ASSERT_EQ(2, Pm_Read(midiIn, e, 4));
    EXPECT_EQ(0x643C90, e[0].message);
    EXPECT_EQ(PmMessage(0xF70100F0), e[1].message);
}

TEST_F(PortLayer, EmptyMidiInBufferDropsOneEventAndGivesUpOnAPhantomPoll)
{
    ASSERT_EQ(0, Open_Midi_In(kIn));
    pm_stub::Arrive(kIn, Notes(2));
    // Each call drops one event and returns 1; with Notes(2) the second call empties the queue and
    // the third finds nothing and returns 0.
    EXPECT_EQ(1, EmptyMidiInBuffer());
    EXPECT_EQ(1u, pm_stub::Queued(kIn));
    EXPECT_EQ(1, EmptyMidiInBuffer());
    EXPECT_EQ(0, EmptyMidiInBuffer());

    // A poll that always reports data the read never delivers.
    pm_stub::Phantom(kIn, -1);
    long polls = pm_stub::Polls(kIn);
    EXPECT_EQ(0, EmptyMidiInBuffer());
    // Against a poll that never stops reporting data it gives up after MIDI_EMPTY_TRIES polls and
    // returns 0.
    EXPECT_EQ(MIDI_EMPTY_TRIES, pm_stub::Polls(kIn) - polls);

    // Found only after a few empty reads.
    pm_stub::Phantom(kIn, 3);
    pm_stub::Arrive(kIn, Notes(1));
    // Three empty reads before the event still end in a drop, so it keeps trying past a few empty
    // reads.
    EXPECT_EQ(1, EmptyMidiInBuffer());

    Close_Midi_In();
    // With the input closed it returns 0.
    EXPECT_EQ(0, EmptyMidiInBuffer());
}

TEST_F(PortLayer, WaitQueuedDataDrainsAndComplainsFromAThousandEvents)
{
    struct Case {
        const char* what;
        int failed_reads;   // reads that return an error before the events (-1: every read)
        int queued;
        long reads;
        bool box;
        size_t left;   // the stand-in's queue holds 1024
    };
    // Reads are the events plus one final empty read, capped at 1001; the box appears from 1000
    // events or failed reads on.
    const Case cases[] = {
        {"nothing queued: one read", 0, 0, 1, false, 0},
        {"999 events go silently", 0, 999, 1000, false, 0},
        {"1000 events: the box", 0, 1000, 1001, true, 0},
        {"1500 events: at most 1001 reads", 0, 1500, 1001, true, 1024 - 1001},
        {"a read error counts and the reading goes on", 2, 3, 6, false, 0},
        {"a read that always fails counts to the box", -1, 0, 1001, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_EQ(0, Open_Midi_In(kIn));
        pm_stub::Arrive(kIn, Notes(c.queued));
        pm_stub::FailReads(kIn, pmHostError, c.failed_reads);
        long reads = pm_stub::Reads(kIn);
        WaitQueuedData();
        EXPECT_EQ(c.reads, pm_stub::Reads(kIn) - reads);
        EXPECT_EQ(c.left, pm_stub::Queued(kIn));
        if (c.box)
            EXPECT_EQ(Boxes({"There are still data into the input buffer", "MIDI error"}), boxes);
        else
            EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(PortLayer, EmptyMidiInBufferStopsAtAPollErrorAndPollsAgainAfterAReadError)
{
    ASSERT_EQ(0, Open_Midi_In(kIn));
    pm_stub::Arrive(kIn, Notes(1));
    // The poll comes first, as in the SysEx test, so the arrived note counts as queued.
    Pm_Poll(midiIn);

    pm_stub::FailPolls(kIn, pmHostError, 1);
    // The single poll error returns 0 and leaves the note in the queue.
    EXPECT_EQ(0, EmptyMidiInBuffer()) << "a poll error ends it like an empty input";
    EXPECT_EQ(1u, pm_stub::Queued(kIn));

    pm_stub::FailReads(kIn, pmHostError, 2);
    long polls = pm_stub::Polls(kIn), reads = pm_stub::Reads(kIn);
    // Each of the two failed reads is followed by a new poll, so three polls and three reads drop
    // the one note.
    EXPECT_EQ(1, EmptyMidiInBuffer());
    EXPECT_EQ(0u, pm_stub::Queued(kIn)) << "the event after the two failed reads was dropped";
    EXPECT_EQ(3, pm_stub::Polls(kIn) - polls);
    EXPECT_EQ(3, pm_stub::Reads(kIn) - reads);
    EXPECT_TRUE(boxes.empty());
}

// Records what the input held at the moment of each write.
struct InputAtWrite : pm_stub::Peer {
    std::vector<size_t> queued;
    PmError Written(PmDeviceID, const Bytes&, PmTimestamp) override
    {
        queued.push_back(pm_stub::Queued(kIn));
        return pmNoError;
    }
};

TEST_F(PortLayer, SendSysexDrainsTheInputThenWritesUpToTheF7)
{
    InputAtWrite peer;
    pm_stub::Attach(kOut, &peer);
    ASSERT_EQ(0, Open_Midi_Out(kOut));
    ASSERT_EQ(0, Open_Midi_In(kIn));
    pm_stub::Arrive(kIn, Notes(3));
    Pm_Poll(midiIn);
    ASSERT_EQ(3u, pm_stub::Queued(kIn));
    pm_stub::ClearTrace();

    // Only the bytes up to and including the first F7 are sent: 11 bytes, and 55 66 after it are
    // left out.
    uint8_t message[128] = {0xF0, 0x00, 0x3A, 0x5C, 0x00, 0x01, 0x33, 0x00, 0x08, 0x00, 0xF7, 0x55, 0x66};
    EXPECT_EQ(0, SendSysexToMidiOut(message));
    // The one write saw an empty input, so the three queued notes were dropped before sending.
    EXPECT_EQ(std::vector<size_t>{0}, peer.queued);
    EXPECT_EQ(std::vector<std::string>{"Pm_WriteSysEx(1, 20, 11 bytes)"}, pm_stub::Trace());
    EXPECT_EQ(std::vector<Bytes>{Bytes(message, message + 11)}, pm_stub::Written(kOut));

    // A refused write comes back to the caller, without a box.
    pm_stub::FailWrites(kOut, pmHostError, 1);
    // The error code comes back unchanged, nothing is recorded as written, and the next send
    // succeeds again.
    EXPECT_EQ(pmHostError, SendSysexToMidiOut(message));
    EXPECT_EQ(1u, pm_stub::Written(kOut).size());
    EXPECT_EQ(0, SendSysexToMidiOut(message));
    EXPECT_TRUE(boxes.empty());

    Close_Midi_Out();
    // With the output closed the send returns pmBadPtr.
    EXPECT_EQ(pmBadPtr, SendSysexToMidiOut(message));
}

TEST_F(PortLayer, DebugShowsABoxForNegativeCodesOnly)
{
    // Zero and positive codes such as pmGotData return 0 and show nothing; DebugStream returns 0
    // for pmBadPtr without a box.
    EXPECT_EQ(0, Debug(pmNoError));
    EXPECT_EQ(0, Debug(pmGotData));
    EXPECT_EQ(0, DebugStream(pmBadPtr));
    EXPECT_TRUE(boxes.empty());
    // A negative code returns 1 and shows PortMidi's text for it.
    EXPECT_EQ(1, Debug(pmBadPtr));
    EXPECT_EQ(Boxes({"PortMidi: `Bad pointer'", "MIDI Error... !"}), boxes);

    // Without an installed box nothing is shown, and the result stays.
    SetMidiMessageBox(nullptr);
    // With no box function installed a negative code still returns 1, and nothing is recorded.
    EXPECT_EQ(1, Debug(pmHostError));
    EXPECT_EQ(1u, boxes.size());
}

}  // namespace

// The PortMidi stand-in keeps to what PortMidi 217 does, since every port and
// transfer test relies on it.
#include "pm_stub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pm_stub::Bytes;

// Each test starts and ends with pm_stub::Reset, so no device table, open stream, injected failure
// or counter carries from one test into the next.
class Stub : public ::testing::Test {
protected:
    void SetUp() override { pm_stub::Reset(); }
    void TearDown() override { pm_stub::Reset(); }

    // Every event the open input delivers now, as hex words.
    static std::vector<std::string> Events(PortMidiStream* in)
    {
        std::vector<std::string> out;
        PmEvent e;
        // Pm_Read returns 1 for each event it delivers. A return of 0 for an empty queue, or any
        // error code, ends the loop, so an injected read failure gives a short list rather than a
        // hang.
        while (Pm_Read(in, &e, 1) == 1) {
            // Twelve bytes hold the eight hex digits and the terminator.
            char word[12];
            snprintf(word, sizeof word, "%08X", unsigned(e.message));
            out.push_back(word);
        }
        return out;
    }
};

// Opening before any Pm_CountDevices fails and does not initialise the stub. The first count
// snapshots the device table. Devices added later are seen only after Pm_Terminate, when the next
// count initialises again, so InitCount goes from 1 to 2.
TEST_F(Stub, InitialisesOnTheFirstCountAndKeepsThatDeviceTable)
{
    pm_stub::SetDevices({{"Keys", true, false}, {"Keys", false, true}});
    // The handle starts as a non-null value, so the test can see that a failed open sets it to
    // nullptr.
    PortMidiStream* s = reinterpret_cast<PortMidiStream*>(1);
    EXPECT_EQ(pmInvalidDeviceId, Pm_OpenInput(&s, 0, nullptr, 1024, nullptr, nullptr));
    EXPECT_EQ(nullptr, s);
    EXPECT_FALSE(pm_stub::Initialized());

    EXPECT_EQ(2, Pm_CountDevices());
    // Index 1 is the second entry, the output-only one.
    const PmDeviceInfo* info = Pm_GetDeviceInfo(1);
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ("Keys", info->name);
    EXPECT_STREQ("ALSA", info->interf);
    EXPECT_FALSE(info->input);
    EXPECT_TRUE(info->output);

    pm_stub::AddDevice({"Pads", true, false});
    EXPECT_EQ(2, Pm_CountDevices()) << "the table of the first initialisation stays";
    EXPECT_EQ(1, pm_stub::InitCount());
    Pm_Terminate();
    EXPECT_EQ(3, Pm_CountDevices());
    EXPECT_EQ(2, pm_stub::InitCount());
}

TEST_F(Stub, DeviceListsAndDefaults)
{
    // Each default is the first device of that direction in table order. In the third case the
    // first input is at index 2 and the first output at index 0. An empty table gives pmNoDevice
    // for both.
    struct Case {
        const char* what;
        std::vector<pm_stub::Device> devices;
        PmDeviceID default_in, default_out;
    };
    const Case cases[] = {
        {"none", {}, pmNoDevice, pmNoDevice},
        {"one in, one out", {{"A", true, false}, {"A", false, true}}, 0, 1},
        {"several, outputs first",
         {{"A", false, true}, {"B", false, true}, {"A", true, false}, {"B", true, false}}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset is needed per case; without it the first case's table would stay, as the
        // previous test shows.
        pm_stub::Reset();
        pm_stub::SetDevices(c.devices);
        EXPECT_EQ(int(c.devices.size()), Pm_CountDevices());
        EXPECT_EQ(c.default_in, Pm_GetDefaultInputDeviceID());
        EXPECT_EQ(c.default_out, Pm_GetDefaultOutputDeviceID());
        // An index equal to the count is out of range, just like -1.
        EXPECT_EQ(nullptr, Pm_GetDeviceInfo(int(c.devices.size())));
        EXPECT_EQ(nullptr, Pm_GetDeviceInfo(-1));
    }
}

TEST_F(Stub, RefusesAnOpenOfTheWrongDirectionOrOfAnOpenDevice)
{
    pm_stub::SetDevices({{"A", true, false}, {"A", false, true}});
    // This count initialises the stub; without it both opens below would fail with
    // pmInvalidDeviceId.
    Pm_CountDevices();
    PortMidiStream* in = nullptr;
    PortMidiStream* out = nullptr;
    ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 1024, nullptr, nullptr));
    ASSERT_EQ(pmNoError, Pm_OpenOutput(&out, 1, nullptr, 1024, nullptr, nullptr, 1));
    EXPECT_TRUE(Pm_GetDeviceInfo(0)->opened);

    struct Case {
        const char* what;
        bool input;
        PmDeviceID id;
    };
    // Every case must fail with pmInvalidDeviceId and null the handle: opening an already open
    // device, the wrong direction, or an id outside 0 to 1.
    const Case cases[] = {
        {"input twice", true, 0},    {"output twice", false, 1}, {"input on an output", true, 1},
        {"output on an input", false, 0}, {"out of range", true, 2}, {"negative", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortMidiStream* s = reinterpret_cast<PortMidiStream*>(1);
        PmError err = c.input ? Pm_OpenInput(&s, c.id, nullptr, 1024, nullptr, nullptr)
                              : Pm_OpenOutput(&s, c.id, nullptr, 1024, nullptr, nullptr, 1);
        EXPECT_EQ(pmInvalidDeviceId, err);
        EXPECT_EQ(nullptr, s);
    }

    EXPECT_EQ(pmNoError, Pm_Close(in));
    EXPECT_FALSE(Pm_GetDeviceInfo(0)->opened);
    // A closed handle is refused everywhere, as is NULL.
    EXPECT_EQ(pmBadPtr, Pm_Close(in));
    EXPECT_EQ(pmBadPtr, Pm_Poll(in));
    PmEvent e;
    EXPECT_EQ(pmBadPtr, Pm_Read(in, &e, 1));
    EXPECT_EQ(pmBadPtr, Pm_Poll(nullptr));
    // Four calls above return pmBadPtr, but only the three on the closed handle are counted; the
    // NULL poll is not.
    EXPECT_EQ(3, pm_stub::BadHandleUses());
    // Reading an output, or writing to an input, is a bad pointer too.
    ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 1024, nullptr, nullptr));
    EXPECT_EQ(pmBadPtr, Pm_Read(out, &e, 1));
    unsigned char sysex[] = {0xF0, 0xF7};
    EXPECT_EQ(pmBadPtr, Pm_WriteSysEx(in, 0, sysex));
    // A handle kept past a reset stays refused, whatever is opened after.
    pm_stub::Reset();
    pm_stub::SetDevices({{"A", true, false}});
    Pm_CountDevices();
    PortMidiStream* fresh = nullptr;
    ASSERT_EQ(pmNoError, Pm_OpenInput(&fresh, 0, nullptr, 1024, nullptr, nullptr));
    // The fresh handle must differ from the stale one, so the refusal below cannot come from the
    // same pointer having been reused.
    EXPECT_NE(in, fresh);
    EXPECT_EQ(pmBadPtr, Pm_Poll(in));
}

TEST_F(Stub, InputBytesBecomeEventsThroughTheFilter)
{
    // SysEx in words of four bytes, the first in the low byte; the bytes above
    // the F7 are not zero. A real-time byte inside it is an event of its own,
    // ahead of the word it interrupts; FE is filtered from the start.
    const Bytes line = pm_stub::FromHex("F0 00 3A 5C 00 01 5B F8 00 08 00 F7 FE 90 3C 64 F8 C1 05");
    // The bytes are packed low byte first: F0 00 3A 5C gives 5C3A00F0. 00 01 5B, the F8, then 00
    // give F8 first and then 005B0100. 08 00 F7 is filled up to 55F70008. Setting a filter
    // replaces the default one, so FE shows up once only SysEx is filtered.
    struct Case {
        const char* what;
        bool set_filter;
        int32_t filter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"default filter (active sensing only)", false, 0,
         {"5C3A00F0", "000000F8", "005B0100", "55F70008", "00643C90", "000000F8", "000005C1"}},
        {"0xFF00: every real-time byte", true, 0xFF00, {"5C3A00F0", "005B0100", "55F70008", "00643C90", "000005C1"}},
        {"PM_FILT_REALTIME takes SysEx with it", true, PM_FILT_REALTIME, {"00643C90", "000005C1"}},
        {"SysEx filtered: the real-time byte inside it still passes", true, PM_FILT_SYSEX,
         {"000000F8", "000000FE", "00643C90", "000000F8", "000005C1"}},
        {"channel filters", true, PM_FILT_NOTE | PM_FILT_PROGRAM,
         {"5C3A00F0", "000000F8", "005B0100", "55F70008", "000000FE", "000000F8"}},
    };
    pm_stub::SetDevices({{"A", true, false}});
    Pm_CountDevices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortMidiStream* in = nullptr;
        // Each case opens a new stream, so its filter starts from the default. Closing at the end
        // of the case is needed because a second open of device 0 is refused.
        ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 1024, nullptr, nullptr));
        if (c.set_filter)
            Pm_SetFilter(in, c.filter);
        pm_stub::Arrive(0, line);
        EXPECT_EQ(c.events, Events(in));
        Pm_Close(in);
    }
}

TEST_F(Stub, InjectedPollAndReadErrorsTakeNothingFromTheQueue)
{
    pm_stub::SetDevices({{"A", true, false}});
    Pm_CountDevices();
    PortMidiStream* in = nullptr;
    ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 1024, nullptr, nullptr));
    pm_stub::Arrive(0, {0x90, 0x01, 0x40});
    // The count gives how many calls fail before normal answers return. An injected failure does
    // not consume the queued note, which is still read afterwards.
    pm_stub::FailPolls(0, pmHostError, 1);
    pm_stub::FailReads(0, pmBufferOverflow, 2);
    EXPECT_EQ(pmHostError, Pm_Poll(in));
    EXPECT_EQ(pmGotData, Pm_Poll(in));
    PmEvent e;
    EXPECT_EQ(pmBufferOverflow, Pm_Read(in, &e, 1));
    EXPECT_EQ(pmBufferOverflow, Pm_Read(in, &e, 1));
    ASSERT_EQ(1, Pm_Read(in, &e, 1));
    EXPECT_EQ(Pm_Message(0x90, 0x01, 0x40), e.message);
    EXPECT_EQ(0, Pm_Read(in, &e, 1));

    // Without a count the failure lasts until it is replaced. pmNoError with a count of 0 clears
    // it, and the empty queue then reads 0.
    pm_stub::FailReads(0, pmHostError);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pmHostError, Pm_Read(in, &e, 1)) << "from now on";
    pm_stub::FailReads(0, pmNoError, 0);
    EXPECT_EQ(0, Pm_Read(in, &e, 1));
}

TEST_F(Stub, AFullQueueDropsWhatFollowsAndReportsTheOverflowOnce)
{
    pm_stub::SetDevices({{"A", true, false}});
    Pm_CountDevices();
    PortMidiStream* in = nullptr;
    // A buffer of 4 events. Of the six notes, notes 1 to 4 are kept and 5 and 6 are dropped.
    ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 4, nullptr, nullptr));
    pm_stub::Arrive(0, pm_stub::FromHex("90 01 40 90 02 40 90 03 40 90 04 40 90 05 40 90 06 40"));
    EXPECT_EQ(pmGotData, Pm_Poll(in));
    PmEvent e;
    for (int note = 1; note <= 4; ++note) {
        ASSERT_EQ(1, Pm_Read(in, &e, 1));
        EXPECT_EQ(Pm_Message(0x90, note, 0x40), e.message);
    }
    // Once the kept events are drained, the poll reports no data even though an overflow is
    // pending. The overflow then comes from exactly one read, and the next read returns 0.
    EXPECT_EQ(pmNoData, Pm_Poll(in));
    EXPECT_EQ(pmBufferOverflow, Pm_Read(in, &e, 1));
    EXPECT_EQ(0, Pm_Read(in, &e, 1));
}

TEST_F(Stub, BytesArriveAfterTheirPollsAndAreLostWithTheClosedStream)
{
    pm_stub::SetDevices({{"A", true, false}});
    Pm_CountDevices();
    // Arrive returns false when no stream is open on the device.
    EXPECT_FALSE(pm_stub::Arrive(0, {0x90, 0x01, 0x40})) << "no stream open: nobody hears it";
    PortMidiStream* in = nullptr;
    ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 1024, nullptr, nullptr));
    // A delay of 2 means the two polls after this call see nothing and the third sees the note.
    ASSERT_TRUE(pm_stub::Arrive(0, {0x90, 0x01, 0x40}, 2));
    EXPECT_EQ(pmNoData, Pm_Poll(in));
    EXPECT_EQ(pmNoData, Pm_Poll(in));
    EXPECT_EQ(pmGotData, Pm_Poll(in));

    // These bytes are still pending, due on the fifth poll, when the stream closes. Ten polls on
    // the reopened stream must never see them.
    pm_stub::Arrive(0, {0x90, 0x02, 0x40}, 5);
    Pm_Close(in);
    ASSERT_EQ(pmNoError, Pm_OpenInput(&in, 0, nullptr, 1024, nullptr, nullptr));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pmNoData, Pm_Poll(in));
}

}  // namespace

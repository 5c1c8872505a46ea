// Simulated Vandoriel 7Q behind the PortMidi stand-in (pm_stub).
//
// The device takes every message written to its output port, answers on its
// input port, and logs both directions. It is written from the device's side
// of the protocol, independently of the editor's codec.
//
// Setting up (the stand-in must be reset first; the ports are seen by PortMidi
// when it initialises, i.e. at the first device count):
//
//     pm_stub::Reset();
//     simdev::SimDevice dev;                  // factory contents, firmware 1.9
//     simdev::Ports ports = dev.Plug();       // adds "Vandoriel 7Q" in and out
//     dev.SetIdentity(1, 6, 2, 0, 11, 3, "12345");
//     dev.Record(0, 8) = some_record;         // group 0, slot 8
//     dev.SetLcdName(0, 8, "Volume");
//     ... Open_Midi_Out(ports.out); Open_Midi_In(ports.in); run a transfer ...
//     EXPECT_EQ(dev.Received().size(), 2u) << dev.Dump();
//
// Faults, per slot or per message (all matching rules apply, in the order they
// were added):
//
//     dev.AddFault(simdev::Fault::Silent, simdev::Match::Slot(9));
//     dev.AddFault(simdev::Fault::RefuseAck, simdev::Match::Message(2));  // the 3rd message
//     dev.AddFault(simdev::Fault::Delay, simdev::Match::Param(5), 1500);  // after 1500 polls
//     dev.AddFault(simdev::Fault::BadChecksum, simdev::Match::Slot(8), 0, 1);  // once
//
// Port faults: dev.FailOpen(pmHostError), dev.PendingAtOpen({0xF8, 0x90, 0x3C, 0x40}),
// pm_stub::FailWrites(ports.out, pmHostError), or Fault::WriteError for one message;
// on the input pm_stub::FailPolls(ports.in, pmHostError, 1) and pm_stub::FailReads.
//
// Timing: a reply is released into the input `reply delay` polls after the
// message was written (default 0: the next poll delivers it), plus the polls
// of a Delay fault. With DIN pacing on, the line runs at 3125 bytes a second in
// both directions as well: a reply starts once the message has reached the
// device and the line is free, and each byte takes 320 microseconds.
//
// Flags of the replies. Acknowledges carry the received flags | 0x40, with 0x10
// as below; the identity reply carries 0x70. Data replies (parameters, LCD
// names, records) come in one of two forms, chosen per device:
//
//     dev.SetDataReplyForm(simdev::DataReplyForm::Plain);  // the default: 0x40 | kind only
//     dev.SetDataReplyForm(simdev::DataReplyForm::Echo);   // the request's flags | 0x40 (0x73...)
//
// The plain form is all the device promises, so a transfer that looks for the
// request or acknowledge bit in a data reply fails against the default device.
// In the echo form a RefuseAck fault clears 0x10 of the data reply.
//
// What the device answers:
// - Common_Param request (flags 0x30, length byte = the id's data length,
//   group 0-20): id 127 the identity (11 bytes, raw); ids 0-6, 8-31, 33-35 the
//   parameter byte; 7 the current group; 32 the tempo as two nibbles; 36-39 the
//   curve halves (64 raw bytes); 40 the name of the group in byte 9 (28
//   nibbles). Any other request is ignored.
// - Common_Param write (flags 0x00): stored when well formed; never answered.
// - Lcd_Assign / Midi_Assign request (length 0): the data reply for slots 5-66
//   (Lcd) or 0-66 (Midi; 0-4 in group 0 only) with its nibble checksum.
// - Lcd_Assign / Midi_Assign write: stored when the frame, the indexes, the
//   nibbles, the checksum (and for Lcd the characters 0x20-0x7E, for Midi a
//   string length up to 21) are right. When the write asks for an acknowledge
//   (0x10) the device answers F0 00 3A 5C 00 01 flags|0x40 00 slot group F7,
//   with 0x10 set when it stored the write and clear when it refused it.
// - Firmware messages: acknowledged F0 00 3A 5C 00 01 flags|0x40 F7, 0x10 set
//   when the frame and the data checksum are right; nothing is stored.
// - Anything else (another maker, short messages, the 0x40 flag set, a byte
//   above 0x7F inside the SysEx) is logged and ignored.
#pragma once

#include "pm_stub.h"
#include "cross_functions.h"

#include <array>
#include <string>
#include <vector>

namespace simdev {

using pm_stub::Bytes;

// Frame constants of the device protocol, as the device sees them.
const uint8_t kKindCommon = 0, kKindLcd = 1, kKindFirmware = 2, kKindMidi = 3;
const uint8_t kFlagAck = 0x10, kFlagRequest = 0x20, kFlagFromDevice = 0x40;
const uint8_t kIdCurrentGroup = 7, kIdTempo = 32, kIdCurve1Low = 36, kIdGroupName = 40,
              kIdIdentity = 127;
const int kIdentityLen = 11;

enum class DataReplyForm {
    Plain,   // from-device flag and kind only: 0x40, 0x41, 0x43
    Echo,    // the request's flags | 0x40: 0x70, 0x71, 0x73
};

enum class Fault {
    Silent,        // no reply (the message itself is still taken)
    Delay,         // the reply comes arg polls later
    RefuseAck,     // 0x10 cleared in the reply; a write is then not stored
    Truncate,      // only the first arg bytes of the reply are sent (0: all but the F7)
    BadChecksum,   // the byte before the F7 gets + 1 (mod 128)
    BadNibble,     // the first payload byte (byte 10) gets 0x10 added
    OtherIndex,    // byte 8 (slot or id) + arg (0: + 1)
    OtherGroup,    // byte 9 (group) + arg (0: + 1)
    ForeignSysex,  // arg (0: 1) SysEx of another maker, F0 7D 01 02 03 F7, before the reply
    ChannelFirst,  // arg (0: 1) Note On 90 3C 64 before the reply
    Realtime,      // F8 and FE alternately after every arg (0: 1) bytes of the reply
    OverLong,      // a SysEx of arg (0: 200) bytes with the reply's header before the reply
    Phantom,       // the next arg (0: 1; -1: every) polls report data the reads do not deliver
    WriteError,    // the write call fails with arg (0: pmHostError); the device gets nothing
};
const char* FaultName(Fault fault);

// Which received messages a fault applies to. -1 fields match anything.
struct Match {
    int nth = -1;       // the number of the message (0 = the first the device got)
    int kind = -1;      // kKind*; -1 any, -2 Lcd or Midi (a control slot)
    int index = -1;     // slot or parameter id (byte 8)
    int group = -1;     // byte 9
    int request = -1;   // 1 requests only, 0 writes only

    static Match Any() { return Match(); }
    static Match Message(int nth) { Match m; m.nth = nth; return m; }
    static Match Slot(int slot, int group = -1) { return Make(-2, slot, group); }
    static Match Midi(int slot, int group = -1) { return Make(kKindMidi, slot, group); }
    static Match Lcd(int slot, int group = -1) { return Make(kKindLcd, slot, group); }
    static Match Param(int id, int group = -1) { return Make(kKindCommon, id, group); }
    static Match Identity() { return Make(kKindCommon, kIdIdentity, -1); }
    static Match Firmware() { return Make(kKindFirmware, -1, -1); }
    Match Requests() const { Match m = *this; m.request = 1; return m; }
    Match Writes() const { Match m = *this; m.request = 0; return m; }

private:
    static Match Make(int kind, int index, int group)
    {
        Match m;
        m.kind = kind;
        m.index = index;
        m.group = group;
        return m;
    }
};

struct LogEntry {
    bool received;   // true: the device got it; false: the device sent it
    Bytes bytes;
    // received: "accepted", "stored", "refused: <why>", "ignored: <why>", "write error";
    // sent: "reply", "foreign", "channel", "over-long", "lost: input closed".
    std::string note;
    long poll;       // polls of the device's input so far
};

struct Ports {
    PmDeviceID in = pmNoDevice;
    PmDeviceID out = pmNoDevice;
};

class SimDevice : public pm_stub::Peer {
public:
    SimDevice();   // factory contents (LoadFactoryContents)
    ~SimDevice() override;
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    // Ports. Plug adds an input and an output device named `name` to the
    // stand-in's device list and listens on them; Connect listens on ports the
    // test made itself.
    Ports Plug(const std::string& name = "Vandoriel 7Q");
    void Connect(PmDeviceID in, PmDeviceID out);
    Ports ports() const { return ports_; }
    void FailOpen(PmError error);   // both ports fail to open (pmNoError clears)
    void PendingAtOpen(const Bytes& bytes);   // on the input before its filter is set

    // Contents.
    // Records: default assignments (CC n = slot + 8 x group, mod 128, on channel
    // 1); LCD names "    CC # nnn" filled with spaces to 16; group names
    // "   Group gg   "; both curves the identity; parameters and current group 0.
    void LoadFactoryContents();
    void SetIdentity(uint8_t fw_major, uint8_t fw_minor, uint8_t hw_major, uint8_t hw_minor,
                     uint8_t year, uint8_t month, const char* serial_digits);
    const uint8_t* Identity() const { return identity_.data(); }   // 11 bytes as sent
    All_Params& Record(int group, int slot);   // slots 0-4 are shared by all groups
    const All_Params& Record(int group, int slot) const;
    std::string LcdName(int group, int slot) const;   // 16 characters
    void SetLcdName(int group, int slot, const std::string& name);   // cut or filled to 16
    std::string GroupName(int group) const;   // 14 characters
    void SetGroupName(int group, const std::string& name);   // cut or filled to 14
    uint8_t Param(int id) const;   // the parameter block, ids 0-35 (7 unused: CurrentGroup)
    void SetParam(int id, uint8_t value);
    int CurrentGroup() const { return current_group_; }
    void SetCurrentGroup(int group) { current_group_ = group; }
    std::array<uint8_t, USER_CURVE_LEN>& Curve(int which);   // 1 or 2

    // Faults. arg as Fault says; times: how many matching messages (-1 all).
    void AddFault(Fault fault, const Match& when, int arg = 0, int times = -1);
    void ClearFaults() { faults_.clear(); }

    // Flags of the data replies (see the top of this file); Plain unless set.
    void SetDataReplyForm(DataReplyForm form) { data_reply_form_ = form; }
    DataReplyForm GetDataReplyForm() const { return data_reply_form_; }

    // Timing.
    void SetReplyDelay(int polls) { reply_delay_ = polls; }
    void SetDinPacing(bool on) { din_pacing_ = on; }

    // Log.
    const std::vector<LogEntry>& Log() const { return log_; }
    std::vector<Bytes> Received() const;   // every message the device got
    std::vector<Bytes> Sent() const;       // everything it sent, extras of faults included
    std::vector<Bytes> Replies() const;    // what it sent as replies ("reply" entries)
    void ClearLog() { log_.clear(); }
    std::string Dump() const;              // the log, one line an entry, in hex

    // pm_stub::Peer
    PmError Written(PmDeviceID out, const Bytes& bytes, PmTimestamp when) override;

private:
    struct Rule {
        Fault fault;
        Match when;
        int arg;
        int times;
    };
    struct Heard {
        int kind = -1, index = -1, group = -1, request = -1;
    };

    Heard Classify(const Bytes& m) const;
    bool Matches(const Match& when, int nth, const Heard& heard) const;
    std::string Take(const Bytes& m, Bytes& reply, bool refuse);
    std::string TakeCommon(const Bytes& m, Bytes& reply, bool refuse);
    std::string TakeLcd(const Bytes& m, Bytes& reply, bool refuse);
    std::string TakeMidi(const Bytes& m, Bytes& reply, bool refuse);
    std::string TakeFirmware(const Bytes& m, Bytes& reply);
    void Send(const Bytes& bytes, const std::string& note, int after_polls, size_t request_len);
    void Note(bool received, const Bytes& bytes, const std::string& note);
    uint8_t DataReplyFlags(uint8_t received, bool refuse) const;

    Ports ports_;
    std::array<uint8_t, kIdentityLen> identity_{};
    All_Params transport_[NB_TRANSPORT];
    All_Params records_[NB_GROUPS][NB_CONTROLS];
    std::array<uint8_t, LCD_STRING_LEN> lcd_[NB_GROUPS][NB_CONTROLS];
    std::array<uint8_t, GROUP_NAME_LEN> group_names_[NB_GROUPS];
    std::array<uint8_t, COMMON_PARAMS_LEN> params_{};
    std::array<uint8_t, USER_CURVE_LEN> curves_[2];
    int current_group_ = 0;

    std::vector<Rule> faults_;
    int received_count_ = 0;
    int reply_delay_ = 0;
    DataReplyForm data_reply_form_ = DataReplyForm::Plain;
    bool din_pacing_ = false;
    pm_stub::Clock::time_point line_free_;
    std::vector<LogEntry> log_;
};

// Data length of a common parameter id (1 for ids not listed).
int CommonDataLength(int id);

}  // namespace simdev

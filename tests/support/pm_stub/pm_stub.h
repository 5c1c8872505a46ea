// Test stand-in for PortMidi 217: the functions of <portmidi.h> and
// <porttime.h>, implemented in process, plus this control interface.
//
// What it models, as PortMidi 217 on Linux does:
// - the device table is taken when PortMidi initialises itself (Pm_Initialize,
//   or the first Pm_CountDevices / Pm_GetDeviceInfo / default-id call); later
//   changes to the device list are seen only after Pm_Terminate;
// - opening an id out of range, a device of the other direction or one that is
//   already open gives pmInvalidDeviceId and a NULL stream;
// - an input starts with the filter PM_FILT_ACTIVE; filtered bytes never reach
//   the queue: real-time bytes by bit (byte & 0x0F), SysEx by PM_FILT_SYSEX,
//   channel messages by bit 16 + (status >> 4), and the channel mask;
// - SysEx arrives as events of 4 bytes, the first byte in the low 8 bits, the
//   last event holding the F7 and, above it, bytes PortMidi does not specify
//   (here 0x55, never zero); an unfiltered real-time byte inside a SysEx is an
//   event of its own, queued before the SysEx word it interrupts; another
//   status byte cuts the SysEx off;
// - the input queue holds the buffer size given at open (256 when 0 or less);
//   what arrives while it is full is dropped, and once the queued events have
//   been read one Pm_Read returns pmBufferOverflow;
// - every call on a NULL, closed or wrong-direction stream gives pmBadPtr.
//
// Time is counted in polls: bytes that arrive at an input are released into
// its queue by Pm_Poll (which counts one poll) or Pm_Read (which does not)
// once their poll count, and optionally their clock time, has come.
#pragma once

#include <portmidi.h>

#include "hex.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace pm_stub {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

struct Device {
    std::string name;
    bool input = false;
    bool output = false;
    std::string interf = "ALSA";
};

// Whatever sits behind an output port. Gets every message written to it: a
// SysEx from F0 to F7, or the bytes of a short message. A negative result is
// returned by the write call and the message counts as not sent.
class Peer {
public:
    virtual ~Peer() = default;
    virtual PmError Written(PmDeviceID out, const Bytes& bytes, PmTimestamp when) = 0;
};

// Back to a fresh process: not initialised, no devices, no streams, no peers,
// no faults, empty logs. Stream handles of before become invalid (pmBadPtr).
void Reset();

// The system's device list. The ids are the positions in the list; PortMidi
// sees the list as it is when it initialises.
void SetDevices(const std::vector<Device>& devices);
PmDeviceID AddDevice(const Device& device);
bool Initialized();
int InitCount();   // how many times the device table was taken

// Messages written to output `out` go to `peer` (nullptr: nobody listens).
void Attach(PmDeviceID out, Peer* peer);
void Detach(Peer* peer);   // from every output it is attached to

// Bytes arriving at input `in`. The first `after_polls` polls of the input see
// nothing of them; the poll after those releases them (for 0 a read does too),
// byte i not before first_due + i * interval. Returns false, dropping them, when no input stream
// is open on `in`; what is still pending when the stream closes is dropped.
bool Arrive(PmDeviceID in, const Bytes& bytes, int after_polls = 0,
            Clock::time_point first_due = Clock::time_point(),
            Clock::duration interval = Clock::duration::zero());
// The next `count` polls of `in` report data although the following reads
// deliver none (each read returning 0 uses one up); -1: from now on, always.
void Phantom(PmDeviceID in, int count);

// Port faults.
void FailOpen(PmDeviceID id, PmError error);            // pmNoError clears it
void FailWrites(PmDeviceID out, PmError error, int count = -1);
// The next `count` polls (reads) of input `in` return `error` (-1: from
// now on; 0 clears it). Bytes due are still released into the queue, and a
// failed read takes nothing from it.
void FailPolls(PmDeviceID in, PmError error, int count = -1);
void FailReads(PmDeviceID in, PmError error, int count = -1);
void PendingAtOpen(PmDeviceID in, const Bytes& bytes);  // queued before the filter is set

// What happened.
// Open, close, filter and write calls as text, e.g.
//   "Pm_OpenInput(0, null, 1024, null, null)", "Pm_SetFilter(0, 0xFF00)",
//   "Pm_OpenOutput(1, null, 1024, null, null, 1)", "Pm_WriteSysEx(1, 20, 11 bytes)",
//   "Pm_Close(0)"; plus "Pm_Initialize", "Pm_Terminate", "Pm_CountDevices".
// A stream is named by its device id.
const std::vector<std::string>& Trace();
void ClearTrace();
// Messages successfully written to `out`, in order.
const std::vector<Bytes>& Written(PmDeviceID out);
bool IsOpen(PmDeviceID id);
int OpenStreams();
int32_t Filter(PmDeviceID in);         // of the open input stream, else 0
size_t Queued(PmDeviceID in);          // events waiting in the open input's queue
long Polls(PmDeviceID in);             // Pm_Poll calls on `in` since Reset
long Reads(PmDeviceID in);             // Pm_Read calls on `in` since Reset
int BadHandleUses();                   // calls on closed or unknown stream handles

using vt7q_test::Hex;       // "F0 00 3A ..."
using vt7q_test::FromHex;   // "F0 00 3A ..." back to bytes

}  // namespace pm_stub

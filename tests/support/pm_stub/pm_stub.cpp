// PortMidi 217 stand-in for the test binaries. See pm_stub.h.
#include "pm_stub.h"

#include <porttime.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <thread>

namespace {

using pm_stub::Bytes;
using pm_stub::Clock;

// Written into every device record's structVersion by EnsureInitialized.
const int kDeviceInfoVersion = 200;
// Upper bound on how far Pm_WriteSysEx scans for the closing F7; a message with no F7 within this
// many bytes is refused with pmBadData.
const size_t kMaxSysexWrite = 65536;
// What the last SysEx word holds above its F7: PortMidi leaves it unspecified.
const uint8_t kAfterEox = 0x55;

// A byte waiting on a Line. Release passes it on only when the line's poll count has reached
// due_poll and the clock has passed due_time; both must hold.
struct PendingByte {
    uint8_t byte;
    long due_poll;
    Clock::time_point due_time;
};

// What arrives at one input device, open or not.
struct Line {
    // Bytes in arrival order; Release stops at the first one not yet due, so later bytes never
    // overtake earlier ones.
    std::deque<PendingByte> pending;
    long polls = 0;
    long reads = 0;
    // Number of reads that return 0 events while Pm_Poll reports pmGotData; only Pm_Read uses them
    // up, and a negative count never runs out.
    int phantom = 0;
    std::pair<PmError, int> poll_error{pmNoError, 0};
    std::pair<PmError, int> read_error{pmNoError, 0};
};

// The error of a pending fault (count -1: every call), using one up; else pmNoError.
PmError TakeFault(std::pair<PmError, int>& fault)
{
    // Count 0 means no fault is pending. With {pmHostError, 2} the next two calls return
    // pmHostError and the third returns pmNoError.
    if (fault.second == 0)
        return pmNoError;
    if (fault.second > 0)
        --fault.second;
    return fault.first;
}

// One open of a device. Its handle is the address of this object, and Check looks it up by that
// address.
struct Stream {
    PmDeviceID id = pmNoDevice;
    bool input = false;
    bool open = false;
    int32_t filters = 0;
    // One bit per channel, taken from the low nibble of the status; 0xFFFF passes all 16 channels.
    int channel_mask = 0xFFFF;
    // Most events the queue holds; Enqueue drops anything beyond this and sets overflow.
    size_t capacity = 0;
    std::deque<PmEvent> queue;
    bool overflow = false;
    // input assembly
    bool in_sysex = false;
    // Set when PM_FILT_SYSEX is on, so that a SysEx's data bytes are swallowed up to its F7 or the
    // next status byte.
    bool skip_sysex = false;
    // SysEx bytes packed low byte first; word_count says how many bytes are in it.
    uint32_t word = 0;
    int word_count = 0;
    uint8_t status = 0;       // of the short message being assembled, 0 none
    // Only channel statuses are kept here, and a system status clears it, so data bytes arriving
    // after a system message are dropped.
    uint8_t running = 0;      // running status of channel messages
    uint8_t data[2] = {0, 0};
    int data_count = 0;
    int data_needed = 0;
};

struct Descriptor {
    std::string interf, name;
    PmDeviceInfo info;
};

// All state of the fake library in one place; Reset replaces it whole, which also restarts the
// timestamp clock.
struct State {
    std::vector<pm_stub::Device> system;
    std::vector<std::unique_ptr<Descriptor>> table;
    bool initialized = false;
    int init_count = 0;
    std::vector<Stream*> streams;   // of this run; all streams ever made live in Graveyard()
    // Device id to its currently open stream. A device has at most one entry because OpenCommon
    // refuses a device already marked opened.
    std::map<PmDeviceID, Stream*> open;
    std::map<PmDeviceID, Line> lines;
    // Null entries are left in place by Detach, and Deliver skips them.
    std::map<PmDeviceID, pm_stub::Peer*> peers;
    std::map<PmDeviceID, PmError> open_errors;
    std::map<PmDeviceID, std::pair<PmError, int>> write_errors;
    std::map<PmDeviceID, Bytes> at_open;
    // Every message accepted by Deliver, per output, one Bytes per MIDI message or SysEx.
    std::map<PmDeviceID, std::vector<Bytes>> written;
    std::vector<std::string> trace;
    int bad_handles = 0;
    bool host_error = false;
    std::string host_error_text;
    Clock::time_point start = Clock::now();
    bool timer_started = false;
};

// Streams are never freed, so that a handle kept past a close or a Reset is
// still recognised as stale instead of matching a new stream.
std::vector<std::unique_ptr<Stream>>& Graveyard()
{
    // Kept for the whole process, so a stream's address is never reused by a later one.
    static std::vector<std::unique_ptr<Stream>> all;
    return all;
}

State& S()
{
    static State state;
    return state;
}

PmTimestamp Now()
{
    // Milliseconds since the state was last created, so timestamps restart at 0 after Reset.
    return PmTimestamp(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - S().start).count());
}

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...)
{
    // Trace entries longer than 159 characters are cut off by vsnprintf.
    char text[160];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    S().trace.push_back(text);
}

// Builds the device table from the system list. Until Pm_Terminate or Reset clears it, devices
// added later stay invisible. init_count counts each build.
void EnsureInitialized()
{
    State& s = S();
    if (s.initialized)
        return;
    s.table.clear();
    for (const pm_stub::Device& d : s.system) {
        // Each Descriptor owns its strings on the heap, so info.interf and info.name stay valid
        // even when the table vector grows.
        auto desc = std::make_unique<Descriptor>();
        desc->interf = d.interf;
        desc->name = d.name;
        desc->info.structVersion = kDeviceInfoVersion;
        desc->info.interf = desc->interf.c_str();
        desc->info.name = desc->name.c_str();
        desc->info.input = d.input;
        desc->info.output = d.output;
        desc->info.opened = false;
        s.table.push_back(std::move(desc));
    }
    s.initialized = true;
    ++s.init_count;
}

// The stream behind a handle, when it is open and of the direction asked for
// (input -1: either). Counts uses of closed or unknown handles.
Stream* Check(PortMidiStream* handle, int input)
{
    // A null handle returns nullptr without being counted as a bad use.
    if (!handle)
        return nullptr;
    // Only streams of this run are searched, so a handle from before a Reset falls through and is
    // counted as bad.
    for (Stream* st : S().streams) {
        if (st != handle)
            continue;
        if (!st->open) {
            ++S().bad_handles;
            return nullptr;
        }
        // A stream of the wrong direction is refused without counting as a bad handle.
        if (input >= 0 && st->input != bool(input))
            return nullptr;
        return st;
    }
    ++S().bad_handles;
    return nullptr;
}

void Enqueue(Stream& st, PmMessage message)
{
    // When the queue is full, the message is dropped and any SysEx being assembled is abandoned.
    // Its remaining data bytes are then discarded by Feed, since no status or running status is
    // left.
    if (st.queue.size() >= st.capacity) {
        st.overflow = true;
        st.in_sysex = false;
        st.word = 0;
        st.word_count = 0;
        return;
    }
    st.queue.push_back(PmEvent{message, Now()});
}

void PackSysex(Stream& st, uint8_t byte)
{
    // Bytes fill the word low byte first. For example, F0 00 3A F7 gives 0xF73A00F0.
    st.word |= uint32_t(byte) << (8 * st.word_count++);
    // Bytes after an F7 in the same word are filled with kAfterEox. For example, F0 01 02 03 F7
    // makes the word 0x030201F0, and then a second word with F7 in its low byte and kAfterEox in
    // the other three.
    if (byte == 0xF7)
        for (int k = st.word_count; k < 4; ++k)
            st.word |= uint32_t(kAfterEox) << (8 * k);
    if (st.word_count == 4 || byte == 0xF7) {
        PmMessage m = PmMessage(st.word);
        st.word = 0;
        st.word_count = 0;
        Enqueue(st, m);
    }
}

// Data bytes that follow a status: 1 for program change (C0) and channel pressure (D0), 2 for
// other channel messages, 1 for F1 and F3, 2 for F2, and 0 for the rest.
int DataBytesOf(uint8_t status)
{
    switch (status & 0xF0) {
    case 0xC0: case 0xD0: return 1;
    case 0xF0: break;
    default: return 2;
    }
    switch (status) {
    case 0xF1: case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;
    }
}

void FinishShort(Stream& st)
{
    uint8_t status = st.status;
    st.status = 0;
    bool channel = status < 0xF0;
    // Channel messages are filtered by bit 16 plus the high nibble, so 0x9n tests bit 25. System
    // messages are filtered by bit (status & 0x0F), so F8 tests bit 8.
    if (channel && (st.filters & (1 << (16 + (status >> 4)))))
        return;
    if (channel && !(st.channel_mask & (1 << (status & 0x0F))))
        return;
    if (!channel && (st.filters & (1 << (status & 0x0F))))
        return;
    Enqueue(st, Pm_Message(status, st.data[0], st.data[1]));
}

void StartShort(Stream& st, uint8_t status)
{
    st.status = status;
    st.data[0] = st.data[1] = 0;
    st.data_count = 0;
    st.data_needed = DataBytesOf(status);
    // Only channel statuses start running status; a system common message ends it.
    if (status < 0xF0)
        st.running = status;
    else
        st.running = 0;
    // Statuses without data bytes, such as F6, are complete at once.
    if (st.data_needed == 0)
        FinishShort(st);
}

// One byte off the wire into the input's queue.
void Feed(Stream& st, uint8_t byte)
{
    // Real-time bytes (F8 and up) neither touch the short message or SysEx being assembled nor
    // reset running status.
    if (byte >= 0xF8) {
        // An event of its own, even inside a SysEx: it comes before the word it interrupts.
        if (!(st.filters & (1 << (byte & 0x0F))))
            Enqueue(st, byte);
        return;
    }
    if (st.in_sysex || st.skip_sysex) {
        if (byte == 0xF7) {
            if (st.in_sysex)
                PackSysex(st, byte);
            st.in_sysex = st.skip_sysex = false;
            return;
        }
        if (!(byte & 0x80)) {
            if (st.in_sysex)
                PackSysex(st, byte);
            return;
        }
        // Another status byte cuts the SysEx off; its unfinished word is lost.
        st.in_sysex = st.skip_sysex = false;
        st.word = 0;
        st.word_count = 0;
    }
    // F0 discards any partial short message and running status before the SysEx starts.
    if (byte == 0xF0) {
        st.status = 0;
        st.running = 0;
        if (st.filters & PM_FILT_SYSEX) {
            st.skip_sysex = true;
        } else {
            st.in_sysex = true;
            PackSysex(st, byte);
        }
        return;
    }
    if (byte & 0x80) {
        StartShort(st, byte);
        return;
    }
    // With running status, a new data byte starts the message again. For example, 90 3C 40 3C 00
    // yields two note events, both with status 0x90.
    if (!st.status) {
        if (!st.running)
            return;   // data byte without a status
        StartShort(st, st.running);
    }
    st.data[st.data_count++] = byte;
    if (st.data_count == st.data_needed)
        FinishShort(st);
}

// Moves the bytes whose time has come from the line into the open input.
void Release(Stream& st)
{
    // Called by both Pm_Poll and Pm_Read, so due bytes reach the queue whichever of the two the
    // program calls.
    Line& line = S().lines[st.id];
    Clock::time_point now = Clock::now();
    while (!line.pending.empty()) {
        const PendingByte& p = line.pending.front();
        if (p.due_poll > line.polls || p.due_time > now)
            break;
        uint8_t byte = p.byte;
        line.pending.pop_front();
        Feed(st, byte);
    }
}

PmError OpenCommon(PortMidiStream** stream, PmDeviceID id, bool input)
{
    State& s = S();
    if (stream)
        *stream = nullptr;
    // OpenCommon does not initialize the table, so before Pm_Initialize or a counting call every
    // id is reported invalid.
    if (id < 0 || id >= PmDeviceID(s.table.size()))
        return pmInvalidDeviceId;
    PmDeviceInfo& info = s.table[id]->info;
    // Refuses the wrong direction, and refuses a device that is already open, with
    // pmInvalidDeviceId.
    if (!(input ? info.input : info.output) || info.opened)
        return pmInvalidDeviceId;
    auto err = s.open_errors.find(id);
    if (err != s.open_errors.end()) {
        // Only an injected pmHostError sets the host error text; Pm_GetHostErrorText reads it
        // once.
        if (err->second == pmHostError) {
            s.host_error = true;
            s.host_error_text = "stand-in: device " + std::to_string(id) + " cannot be opened";
        }
        return err->second;
    }
    return pmNoError;
}

Stream* MakeStream(PmDeviceID id, bool input, int32_t buffer_size)
{
    State& s = S();
    auto st = std::make_unique<Stream>();
    st->id = id;
    st->input = input;
    st->open = true;
    // Inputs start with PM_FILT_ACTIVE set and outputs with no filter.
    st->filters = input ? PM_FILT_ACTIVE : 0;
    // A size of zero or less gives a capacity of 256 events.
    st->capacity = size_t(buffer_size > 0 ? buffer_size : 256);
    Stream* raw = st.get();
    Graveyard().push_back(std::move(st));
    s.streams.push_back(raw);
    s.open[id] = raw;
    s.table[id]->info.opened = true;
    return raw;
}

PmError Deliver(Stream& st, const Bytes& bytes, PmTimestamp when)
{
    State& s = S();
    auto fail = s.write_errors.find(st.id);
    // An injected write fault uses the same counts as TakeFault, where -1 means every write. A
    // failed write is not recorded in written.
    if (fail != s.write_errors.end() && fail->second.second != 0) {
        if (fail->second.second > 0)
            --fail->second.second;
        return fail->second.first;
    }
    auto peer = s.peers.find(st.id);
    if (peer != s.peers.end() && peer->second) {
        // The attached peer sees the bytes first. A negative answer fails the write, and the
        // message is then not recorded.
        PmError err = peer->second->Written(st.id, bytes, when);
        if (err < 0)
            return err;
    }
    s.written[st.id].push_back(bytes);
    return pmNoError;
}

Bytes ShortBytes(int32_t msg)
{
    uint8_t status = uint8_t(msg & 0xFF);
    Bytes b{status};
    // A first byte without the status bit is passed through alone.
    int n = (status & 0x80) ? DataBytesOf(status) : 0;
    for (int i = 0; i < n; ++i)
        b.push_back(uint8_t((msg >> (8 * (i + 1))) & 0xFF));
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Control interface
// ---------------------------------------------------------------------------
namespace pm_stub {

void Reset()
{
    // Closing every stream ever made, not just those of this run, makes handles kept from earlier
    // runs count as bad when they are used again.
    for (auto& st : Graveyard()) {
        st->open = false;
        st->queue.clear();
    }
    S() = State();
}

void SetDevices(const std::vector<Device>& devices) { S().system = devices; }

PmDeviceID AddDevice(const Device& device)
{
    S().system.push_back(device);
    return PmDeviceID(S().system.size() - 1);
}

bool Initialized() { return S().initialized; }
int InitCount() { return S().init_count; }

void Attach(PmDeviceID out, Peer* peer) { S().peers[out] = peer; }

void Detach(Peer* peer)
{
    for (auto& p : S().peers)
        if (p.second == peer)
            p.second = nullptr;
}

bool Arrive(PmDeviceID in, const Bytes& bytes, int after_polls, Clock::time_point first_due,
            Clock::duration interval)
{
    State& s = S();
    auto st = s.open.find(in);
    if (st == s.open.end() || !st->second->input)
        return false;
    Line& line = s.lines[in];
    // For example, with polls at 3 and after_polls 2, due is 6. Polls 4 and 5 pass the bytes by,
    // and the poll that brings the count to 6 releases them, as does any read after that. With
    // after_polls 0, the next poll or read releases them once their time has come.
    long due = line.polls + (after_polls > 0 ? after_polls + 1 : 0);
    // Byte i is due at first_due + i × interval, which spreads the bytes out as on a real cable.
    for (size_t i = 0; i < bytes.size(); ++i)
        line.pending.push_back(PendingByte{bytes[i], due,
                                           first_due + interval * long(i)});
    return true;
}

void Phantom(PmDeviceID in, int count) { S().lines[in].phantom = count; }

void FailPolls(PmDeviceID in, PmError error, int count) { S().lines[in].poll_error = {error, count}; }
void FailReads(PmDeviceID in, PmError error, int count) { S().lines[in].read_error = {error, count}; }

void FailOpen(PmDeviceID id, PmError error)
{
    // Passing pmNoError removes an injected open fault.
    if (error == pmNoError)
        S().open_errors.erase(id);
    else
        S().open_errors[id] = error;
}

void FailWrites(PmDeviceID out, PmError error, int count) { S().write_errors[out] = {error, count}; }

// Kept after the open, so every later open of this input receives these bytes again.
void PendingAtOpen(PmDeviceID in, const Bytes& bytes) { S().at_open[in] = bytes; }

const std::vector<std::string>& Trace() { return S().trace; }
void ClearTrace() { S().trace.clear(); }

// Like Polls and Reads, this creates an empty entry for a device that was never used.
const std::vector<Bytes>& Written(PmDeviceID out) { return S().written[out]; }

bool IsOpen(PmDeviceID id) { return S().open.count(id) != 0; }
int OpenStreams() { return int(S().open.size()); }

int32_t Filter(PmDeviceID in)
{
    auto st = S().open.find(in);
    return st == S().open.end() ? 0 : st->second->filters;
}

size_t Queued(PmDeviceID in)
{
    auto st = S().open.find(in);
    return st == S().open.end() ? 0 : st->second->queue.size();
}

long Polls(PmDeviceID in) { return S().lines[in].polls; }
long Reads(PmDeviceID in) { return S().lines[in].reads; }
int BadHandleUses() { return S().bad_handles; }

}  // namespace pm_stub

// ---------------------------------------------------------------------------
// PortMidi
// ---------------------------------------------------------------------------
extern "C" {

PmError Pm_Initialize(void)
{
    Log("Pm_Initialize");
    EnsureInitialized();
    return pmNoError;
}

PmError Pm_Terminate(void)
{
    Log("Pm_Terminate");
    // The init count, open streams and lines survive; only the device table is dropped until the
    // next initialization.
    State& s = S();
    s.initialized = false;
    s.table.clear();
    return pmNoError;
}

// A single flag for the whole library: the stream argument is ignored.
int Pm_HasHostError(PortMidiStream*) { return S().host_error; }

const char* Pm_GetErrorText(PmError errnum)
{
    switch (errnum) {
    case pmNoError: return "";
    case pmHostError: return "PortMidi: `Host error'";
    case pmInvalidDeviceId: return "PortMidi: `Invalid device ID'";
    case pmInsufficientMemory: return "PortMidi: `Insufficient memory'";
    case pmBufferTooSmall: return "PortMidi: `Buffer too small'";
    case pmBufferOverflow: return "PortMidi: `Buffer overflow'";
    case pmBadPtr: return "PortMidi: `Bad pointer'";
    case pmBadData: return "PortMidi: `Invalid MIDI message Data'";
    case pmInternalError: return "PortMidi: `Internal PortMidi Error'";
    case pmBufferMaxSize: return "PortMidi: `Buffer cannot be made larger'";
    default: return "PortMidi: `Illegal error number'";
    }
}

void Pm_GetHostErrorText(char* msg, unsigned int len)
{
    State& s = S();
    if (!msg || len == 0)
        return;
    snprintf(msg, len, "%s", s.host_error ? s.host_error_text.c_str() : "");
    // The host error is reported once; reading it clears it.
    s.host_error = false;
    s.host_error_text.clear();
}

int Pm_CountDevices(void)
{
    Log("Pm_CountDevices");
    EnsureInitialized();
    return int(S().table.size());
}

// Returns the lowest-numbered device of that direction, or pmNoDevice when there is none.
static PmDeviceID FirstDevice(bool input)
{
    EnsureInitialized();
    const auto& table = S().table;
    for (size_t i = 0; i < table.size(); ++i)
        if (input ? table[i]->info.input : table[i]->info.output)
            return PmDeviceID(i);
    return pmNoDevice;
}

PmDeviceID Pm_GetDefaultInputDeviceID(void) { return FirstDevice(true); }
PmDeviceID Pm_GetDefaultOutputDeviceID(void) { return FirstDevice(false); }

const PmDeviceInfo* Pm_GetDeviceInfo(PmDeviceID id)
{
    EnsureInitialized();
    const auto& table = S().table;
    if (id < 0 || id >= PmDeviceID(table.size()))
        return nullptr;
    // The pointer stays valid until the table is rebuilt by Pm_Terminate or Reset.
    return &table[id]->info;
}

PmError Pm_OpenInput(PortMidiStream** stream, PmDeviceID inputDevice, void* inputDriverInfo,
                     int32_t bufferSize, PmTimeProcPtr time_proc, void* time_info)
{
    Log("Pm_OpenInput(%d, %s, %d, %s, %s)", inputDevice, inputDriverInfo ? "info" : "null", bufferSize,
        time_proc ? "proc" : "null", time_info ? "info" : "null");
    PmError err = OpenCommon(stream, inputDevice, true);
    if (err != pmNoError)
        return err;
    Stream* st = MakeStream(inputDevice, true, bufferSize);
    // Bytes still pending on the line from an earlier open are thrown away. Only at_open bytes are
    // present as the input opens.
    S().lines[inputDevice].pending.clear();
    auto pending = S().at_open.find(inputDevice);
    if (pending != S().at_open.end())
        for (uint8_t b : pending->second)
            Feed(*st, b);
    if (stream)
        *stream = st;
    return pmNoError;
}

PmError Pm_OpenOutput(PortMidiStream** stream, PmDeviceID outputDevice, void* outputDriverInfo,
                      int32_t bufferSize, PmTimeProcPtr time_proc, void* time_info, int32_t latency)
{
    Log("Pm_OpenOutput(%d, %s, %d, %s, %s, %d)", outputDevice, outputDriverInfo ? "info" : "null",
        bufferSize, time_proc ? "proc" : "null", time_info ? "info" : "null", latency);
    PmError err = OpenCommon(stream, outputDevice, false);
    if (err != pmNoError)
        return err;
    // An output with latency and no time procedure marks the timer as started, so Pt_Started
    // reports it running after the open.
    if (latency != 0 && !time_proc)
        S().timer_started = true;
    Stream* st = MakeStream(outputDevice, false, bufferSize);
    if (stream)
        *stream = st;
    return pmNoError;
}

PmError Pm_SetFilter(PortMidiStream* stream, int32_t filters)
{
    Stream* st = Check(stream, -1);
    Log("Pm_SetFilter(%d, 0x%X)", st ? st->id : -1, unsigned(filters));
    if (!st)
        return pmBadPtr;
    st->filters = filters;
    return pmNoError;
}

PmError Pm_SetChannelMask(PortMidiStream* stream, int mask)
{
    Stream* st = Check(stream, -1);
    if (!st)
        return pmBadPtr;
    st->channel_mask = mask;
    return pmNoError;
}

PmError Pm_Abort(PortMidiStream* stream) { return Check(stream, -1) ? pmNoError : pmBadPtr; }

PmError Pm_Close(PortMidiStream* stream)
{
    Stream* st = Check(stream, -1);
    Log("Pm_Close(%d)", st ? st->id : -1);
    if (!st)
        return pmBadPtr;
    State& s = S();
    // The stream stays in streams, so a later use of this handle is found closed and counted by
    // Check.
    st->open = false;
    s.open.erase(st->id);
    if (st->id < PmDeviceID(s.table.size()))
        s.table[st->id]->info.opened = false;
    if (st->input)
        s.lines[st->id].pending.clear();
    return pmNoError;
}

PmError Pm_Synchronize(PortMidiStream* stream) { return Check(stream, -1) ? pmNoError : pmBadPtr; }

int Pm_Read(PortMidiStream* stream, PmEvent* buffer, int32_t length)
{
    // Only open input streams are accepted; an output handle gives pmBadPtr.
    Stream* st = Check(stream, 1);
    if (!st)
        return pmBadPtr;
    Line& line = S().lines[st->id];
    // Each read counts, even one that ends in an injected fault or a phantom 0.
    ++line.reads;
    Release(*st);
    // Faults come after Release, so bytes due by now are already queued and remain for the next
    // read.
    if (PmError err = TakeFault(line.read_error))
        return err;
    if (line.phantom != 0) {
        if (line.phantom > 0)
            --line.phantom;
        return 0;
    }
    int n = 0;
    while (n < length) {
        if (st->queue.empty()) {
            // Overflow is reported only once the queue is empty, after the events received before
            // it were read. If the buffer fills first, the overflow waits for a later read.
            if (st->overflow) {
                st->overflow = false;
                return pmBufferOverflow;
            }
            break;
        }
        buffer[n++] = st->queue.front();
        st->queue.pop_front();
    }
    return n;
}

PmError Pm_Poll(PortMidiStream* stream)
{
    Stream* st = Check(stream, 1);
    if (!st)
        return pmBadPtr;
    Line& line = S().lines[st->id];
    // The count goes up before Release, so bytes whose due_poll equals this poll become visible
    // now.
    ++line.polls;
    Release(*st);
    if (PmError err = TakeFault(line.poll_error))
        return err;
    // A pending phantom makes the poll report data that the next read will not return.
    if (line.phantom != 0)
        return pmGotData;
    return st->queue.empty() ? pmNoData : pmGotData;
}

PmError Pm_Write(PortMidiStream* stream, PmEvent* buffer, int32_t length)
{
    Stream* st = Check(stream, 0);
    if (!st)
        return pmBadPtr;
    Bytes sysex;
    for (int32_t i = 0; i < length; ++i) {
        uint32_t m = uint32_t(buffer[i].message);
        // A short message is recognised only between SysEx messages; once F0 starts one, every
        // following word is taken as SysEx bytes until F7.
        if (sysex.empty() && (m & 0xFF) != 0xF0) {
            PmError err = Deliver(*st, ShortBytes(int32_t(m)), buffer[i].timestamp);
            if (err < 0)
                return err;
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            uint8_t b = uint8_t(m >> (8 * k));
            sysex.push_back(b);
            // Bytes after F7 in the same word, such as the filler, are dropped. An error returns
            // at once, and the messages before it stay recorded.
            if (b == 0xF7) {
                PmError err = Deliver(*st, sysex, buffer[i].timestamp);
                sysex.clear();
                if (err < 0)
                    return err;
                break;
            }
        }
    }
    // A SysEx still open at the end of the buffer is not delivered and gives pmBadData.
    return sysex.empty() ? pmNoError : pmBadData;
}

PmError Pm_WriteShort(PortMidiStream* stream, PmTimestamp when, int32_t msg)
{
    Stream* st = Check(stream, 0);
    if (!st)
        return pmBadPtr;
    return Deliver(*st, ShortBytes(msg), when);
}

PmError Pm_WriteSysEx(PortMidiStream* stream, PmTimestamp when, unsigned char* msg)
{
    Stream* st = Check(stream, 0);
    if (!st || !msg) {
        Log("Pm_WriteSysEx(%d, %d, bad stream)", st ? st->id : -1, when);
        return pmBadPtr;
    }
    Bytes bytes;
    // The scan stops at the first F7, which is kept; bytes is never empty here because msg[0] is
    // always read.
    for (size_t i = 0; i < kMaxSysexWrite; ++i) {
        bytes.push_back(msg[i]);
        if (msg[i] == 0xF7)
            break;
    }
    Log("Pm_WriteSysEx(%d, %d, %zu bytes)", st->id, when, bytes.size());
    if (bytes.back() != 0xF7)
        return pmBadData;
    return Deliver(*st, bytes, when);
}

// ---------------------------------------------------------------------------
// PortTime
// ---------------------------------------------------------------------------
PtError Pt_Start(int, PtCallback*, void*)
{
    // The resolution and callback are ignored; the call only records that the timer runs.
    S().timer_started = true;
    return ptNoError;
}

PtError Pt_Stop(void)
{
    S().timer_started = false;
    return ptNoError;
}

int Pt_Started(void) { return S().timer_started; }

// Uses the same clock as event timestamps, so Pt_Time and PmEvent timestamps can be compared.
PtTimestamp Pt_Time(void) { return Now(); }

// Blocks the calling thread for real time; nothing else in the fake library advances meanwhile.
void Pt_Sleep(int32_t duration) { std::this_thread::sleep_for(std::chrono::milliseconds(duration)); }

}  // extern "C"

// Simulated Vandoriel 7Q. See simdevice.h.
#include "simdevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace simdev {

namespace {

const uint8_t kHeader[6] = {0xF0, 0x00, 0x3A, 0x5C, 0x00, 0x01};
const int kMaxGroup = NB_GROUPS - 1;
const int kMaxSlot = NB_CONTROLS - 1;
const int kFirstLcdSlot = NB_TRANSPORT;
// A Midi_Assign frame is these 10 head bytes, 2 × 11 record nibbles, 2 × n string nibbles, a
// checksum and F7, so 2n + 34 bytes in all; for n = 0 that is 34.
const int kPayload = 10;   // first payload byte
const int kRecordHead = 11;   // record bytes sent before the MIDI string
const std::chrono::microseconds kDinByte(320);   // 10 bits at 31250 baud

// Builds the 10-byte frame head: the six header bytes, then flags at 6, length at 7, index at 8
// and group at 9; callers append the payload and the closing F7.
Bytes Frame(uint8_t flags, uint8_t length, uint8_t index, uint8_t group)
{
    Bytes b(kHeader, kHeader + 6);
    b.push_back(flags);
    b.push_back(length);
    b.push_back(index);
    b.push_back(group);
    return b;
}

// Appends a byte as two nibbles; returns their sum.
unsigned PutNibbles(Bytes& b, uint8_t value)
{
    // The high nibble goes first, so 0x4B is sent as 04 0B and adds 4 + 11 = 15 to the checksum
    // sum.
    b.push_back(value >> 4);
    b.push_back(value & 0x0F);
    return (value >> 4) + (value & 0x0F);
}

// Joins the nibble pair at m[at]; false when either is above 15.
bool GetNibbles(const Bytes& m, size_t at, uint8_t& value, unsigned& sum)
{
    // at + 1 >= size also rejects a pair that runs past the end, so write parsers can read nibbles
    // before the total length has been checked.
    if (at + 1 >= m.size() || m[at] > 0x0F || m[at + 1] > 0x0F)
        return false;
    // The sum grows by the raw nibbles, as PutNibbles returns them, so the checksums cover nibbles
    // and not joined bytes.
    value = uint8_t((m[at] << 4) | m[at + 1]);
    sum += m[at] + m[at + 1];
    return true;
}

// Always sets 0x40 and keeps every other received bit, then sets or clears 0x10: received 0x30
// with ack gives 0x70; received 0x11 without ack gives 0x41.
uint8_t ReplyFlags(uint8_t received, bool ack)
{
    uint8_t f = uint8_t(received | kFlagFromDevice);
    return ack ? uint8_t(f | kFlagAck) : uint8_t(f & ~kFlagAck);
}

// An 11-byte reply of length 0 that echoes byte 8 (slot or id) and byte 9 (group) of m; m must
// hold at least 10 bytes.
Bytes Acknowledge(const Bytes& m, bool accepted)
{
    Bytes b = Frame(ReplyFlags(m[6], accepted), 0, m[8], m[9]);
    b.push_back(0xF7);
    return b;
}

// Fixed-width text with no terminator: the text is cut at N or padded with spaces up to N.
template <size_t N>
void FillText(std::array<uint8_t, N>& dst, const std::string& text)
{
    for (size_t i = 0; i < N; ++i)
        dst[i] = i < text.size() ? uint8_t(text[i]) : ' ';
}

// Slots below kFirstLcdSlot are shared transport slots, valid only for Midi and only in group 0:
// slot 3 in group 0 passes for Midi and fails for Lcd, and slot 3 in group 2 fails for both.
bool ValidSlot(int slot, int group, bool lcd)
{
    if (slot > kMaxSlot || group > kMaxGroup)
        return false;
    if (slot < kFirstLcdSlot)
        return !lcd && group == 0;
    return true;
}

// Why an Lcd_Assign or Midi_Assign request cannot be answered; "" when it can.
std::string RequestProblem(const Bytes& m, bool lcd)
{
    // A request is the 10-byte head plus F7, with a length byte of 0.
    if (m.size() != 11 || m[7] != 0)
        return "ignored: request frame";
    if (!ValidSlot(m[8], m[9], lcd))
        return "ignored: slot or group";
    return "";
}

// The end of an Lcd_Assign or Midi_Assign write: its acknowledge when one was
// asked for (0x10 set only when it is taken), and the note; true to store it.
bool EndWrite(const Bytes& m, std::string why, bool refuse, Bytes& reply, std::string& note)
{
    // The fault refusal replaces only an empty reason, so a malformed write keeps its own reason
    // in the note.
    if (why.empty() && refuse)
        why = "fault";
    // Without 0x10 in the write, no reply is built at all, whether the write is stored or refused.
    if (m[6] & kFlagAck)
        reply = Acknowledge(m, why.empty());
    note = why.empty() ? "stored" : "refused: " + why;
    return why.empty();
}

}  // namespace

// Echo uses ReplyFlags with ack = !refuse. Plain keeps only 0x40 and the kind bits and ignores
// refuse: request 0x31 gives 0x41 plain, and 0x71 (0x61 refused) in echo.
uint8_t SimDevice::DataReplyFlags(uint8_t received, bool refuse) const
{
    if (data_reply_form_ == DataReplyForm::Echo)
        return ReplyFlags(received, !refuse);
    return uint8_t(kFlagFromDevice | (received & 0x03));
}

// Ids 36-39 are curve halves of 64 raw bytes; id 40 counts the group name in nibbles, two per
// character.
int CommonDataLength(int id)
{
    if (id == kIdTempo)
        return 2;
    if (id >= kIdCurve1Low && id < kIdGroupName)
        return 64;
    if (id == kIdGroupName)
        return 2 * GROUP_NAME_LEN;
    if (id == kIdIdentity)
        return kIdentityLen;
    return 1;
}

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::Silent: return "silent";
    case Fault::Delay: return "delay";
    case Fault::RefuseAck: return "refuse";
    case Fault::Truncate: return "truncate";
    case Fault::BadChecksum: return "bad checksum";
    case Fault::BadNibble: return "bad nibble";
    case Fault::OtherIndex: return "other index";
    case Fault::OtherGroup: return "other group";
    case Fault::ForeignSysex: return "foreign sysex";
    case Fault::ChannelFirst: return "channel first";
    case Fault::Realtime: return "real-time";
    case Fault::OverLong: return "over-long";
    case Fault::Phantom: return "phantom";
    case Fault::WriteError: return "write error";
    }
    return "?";
}

// LoadFactoryContents does not touch identity_, so the identity set here survives later factory
// reloads.
SimDevice::SimDevice()
{
    SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    LoadFactoryContents();
}

SimDevice::~SimDevice() { pm_stub::Detach(this); }

// The input is added before the output; AddDevice returns each id, and PortMidi sees both only
// once it next initialises.
Ports SimDevice::Plug(const std::string& name)
{
    PmDeviceID in = pm_stub::AddDevice({name, true, false});
    PmDeviceID out = pm_stub::AddDevice({name, false, true});
    Connect(in, out);
    return ports_;
}

void SimDevice::Connect(PmDeviceID in, PmDeviceID out)
{
    // Detaching first leaves the device attached to one output at most.
    pm_stub::Detach(this);
    ports_ = Ports{in, out};
    pm_stub::Attach(out, this);
}

void SimDevice::FailOpen(PmError error)
{
    pm_stub::FailOpen(ports_.in, error);
    pm_stub::FailOpen(ports_.out, error);
}

void SimDevice::PendingAtOpen(const Bytes& bytes) { pm_stub::PendingAtOpen(ports_.in, bytes); }

void SimDevice::LoadFactoryContents()
{
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = 0; s < NB_CONTROLS; ++s) {
            // For example, group 2 slot 10 gives 26, and group 15 slot 10 gives 130 % 128 = 2.
            uint8_t n = uint8_t((s + 8 * g) % 128);
            All_Params& r = s < NB_TRANSPORT ? transport_[s] : records_[g][s];
            // The transport records are shared, so for groups other than 0 these slots are
            // skipped, leaving both the record and the LCD name untouched.
            if (s < NB_TRANSPORT && g != 0)
                continue;
            // The whole record is zeroed first, so every byte past the 14 copied below is 0.
            std::memset(&r, 0, sizeof r);
            const uint8_t head[14] = {n, 0x9C, 0x00, 0x03, 0x01, 0x03, 0x00,
                                      0x00, 0x7F, 0x00, 0x00, 0xB0, n, 0x00};
            std::memcpy(r.bytes(), head, sizeof head);
            char name[LCD_STRING_LEN + 1];
            snprintf(name, sizeof name, "    CC # %03d", n);
            FillText(lcd_[g][s], name);
        }
        char group[GROUP_NAME_LEN + 1];
        snprintf(group, sizeof group, "   Group %02d   ", g);
        FillText(group_names_[g], group);
    }
    // Each curve maps entry i to the value i.
    for (auto& curve : curves_)
        for (int i = 0; i < USER_CURVE_LEN; ++i)
            curve[i] = uint8_t(i);
    params_.fill(0);
    current_group_ = 0;
}

void SimDevice::SetIdentity(uint8_t fw_major, uint8_t fw_minor, uint8_t hw_major, uint8_t hw_minor,
                            uint8_t year, uint8_t month, const char* serial_digits)
{
    identity_ = {fw_major, fw_minor, hw_major, hw_minor, year, month, 0, 0, 0, 0, 0};
    // Each digit is stored as its value at bytes 6-10. The loop stops at a NUL or after five
    // digits; missing digits, or a null pointer, leave zeros.
    for (int i = 0; i < 5 && serial_digits && serial_digits[i]; ++i)
        identity_[6 + i] = uint8_t(serial_digits[i] - '0');
}

All_Params& SimDevice::Record(int group, int slot)
{
    // Below NB_TRANSPORT the group is ignored, so writing group 3 slot 2 changes what group 0 slot
    // 2 reads.
    return slot < NB_TRANSPORT ? transport_[slot] : records_[group][slot];
}

const All_Params& SimDevice::Record(int group, int slot) const
{
    return slot < NB_TRANSPORT ? transport_[slot] : records_[group][slot];
}

std::string SimDevice::LcdName(int group, int slot) const
{
    return std::string(lcd_[group][slot].begin(), lcd_[group][slot].end());
}

void SimDevice::SetLcdName(int group, int slot, const std::string& name) { FillText(lcd_[group][slot], name); }

std::string SimDevice::GroupName(int group) const
{
    return std::string(group_names_[group].begin(), group_names_[group].end());
}

void SimDevice::SetGroupName(int group, const std::string& name) { FillText(group_names_[group], name); }

uint8_t SimDevice::Param(int id) const { return params_[id]; }
void SimDevice::SetParam(int id, uint8_t value) { params_[id] = value; }

// 2 selects the second curve; any other value selects the first.
std::array<uint8_t, USER_CURVE_LEN>& SimDevice::Curve(int which) { return curves_[which == 2 ? 1 : 0]; }

void SimDevice::AddFault(Fault fault, const Match& when, int arg, int times)
{
    // Rules keep the order they were added; Written applies every matching rule in that order.
    faults_.push_back(Rule{fault, when, arg, times});
}

std::vector<Bytes> SimDevice::Received() const
{
    std::vector<Bytes> out;
    for (const LogEntry& e : log_)
        if (e.received)
            out.push_back(e.bytes);
    return out;
}

std::vector<Bytes> SimDevice::Sent() const
{
    std::vector<Bytes> out;
    for (const LogEntry& e : log_)
        if (!e.received)
            out.push_back(e.bytes);
    return out;
}

std::vector<Bytes> SimDevice::Replies() const
{
    std::vector<Bytes> out;
    for (const LogEntry& e : log_)
        if (!e.received && e.note == "reply")
            out.push_back(e.bytes);
    return out;
}

std::string SimDevice::Dump() const
{
    std::string text;
    for (const LogEntry& e : log_) {
        char head[48];
        snprintf(head, sizeof head, "%s poll %ld: ", e.received ? "in " : "out", e.poll);
        text += head + pm_stub::Hex(e.bytes) + " (" + e.note + ")\n";
    }
    return text;
}

void SimDevice::Note(bool received, const Bytes& bytes, const std::string& note)
{
    // The stamp is the input's poll count when the entry is logged, so a sent entry records the
    // poll at which it was queued, not when it was delivered.
    log_.push_back(LogEntry{received, bytes, note, pm_stub::Polls(ports_.in)});
}

// Foreign messages keep all fields at -1. Firmware and messages under 10 bytes get the kind only,
// so rules with an index, group or request value never match them.
SimDevice::Heard SimDevice::Classify(const Bytes& m) const
{
    Heard h;
    if (m.size() < 8 || !std::equal(kHeader, kHeader + 6, m.begin()))
        return h;
    h.kind = m[6] & 0x03;
    if (h.kind == kKindFirmware || m.size() < 10)
        return h;
    h.index = m[8];
    h.group = m[9];
    h.request = (m[6] & kFlagRequest) ? 1 : 0;
    return h;
}

bool SimDevice::Matches(const Match& when, int nth, const Heard& h) const
{
    if (when.nth >= 0 && when.nth != nth)
        return false;
    // Kind -2 matches Lcd or Midi only; being negative, it skips the exact-kind test below.
    if (when.kind == -2 && h.kind != kKindLcd && h.kind != kKindMidi)
        return false;
    if (when.kind >= 0 && when.kind != h.kind)
        return false;
    if (when.index >= 0 && when.index != h.index)
        return false;
    if (when.group >= 0 && when.group != h.group)
        return false;
    return when.request < 0 || when.request == h.request;
}

PmError SimDevice::Written(PmDeviceID, const Bytes& bytes, PmTimestamp)
{
    // The number is taken before classifying, so every written message, foreign or ignored, uses
    // one up.
    int nth = received_count_++;
    Heard heard = Classify(bytes);
    std::vector<Rule> rules;
    for (Rule& r : faults_) {
        // times 0 means used up. A positive count drops once per matching message; -1 never runs
        // out.
        if (r.times == 0 || !Matches(r.when, nth, heard))
            continue;
        if (r.times > 0)
            --r.times;
        rules.push_back(r);
    }
    auto has = [&](Fault f) {
        return std::any_of(rules.begin(), rules.end(), [f](const Rule& r) { return r.fault == f; });
    };
    for (const Rule& r : rules) {
        // WriteError returns before Take: the message is logged but not processed, and the counts
        // of the other matched rules have already been used up.
        if (r.fault == Fault::WriteError) {
            Note(true, bytes, "write error");
            return r.arg ? PmError(r.arg) : pmHostError;
        }
    }

    Bytes reply;
    // Take runs once, with refuse true when any matching rule is RefuseAck; its note becomes the
    // received log entry.
    Note(true, bytes, Take(bytes, reply, has(Fault::RefuseAck)));

    // Delay args add to the base delay in rule order, and extras are sent with the running value,
    // so a Delay rule added after a ForeignSysex rule does not delay that extra.
    int after = reply_delay_;
    for (const Rule& r : rules) {
        int n = r.arg > 0 ? r.arg : 1;
        switch (r.fault) {
        case Fault::Delay:
            after += r.arg;
            break;
        case Fault::ForeignSysex:
            // Extras go out before the reply and are sent even when there is no reply or a Silent
            // rule matches.
            for (int i = 0; i < n; ++i)
                Send({0xF0, 0x7D, 0x01, 0x02, 0x03, 0xF7}, "foreign", after, bytes.size());
            break;
        case Fault::ChannelFirst:
            for (int i = 0; i < n; ++i)
                Send({0x90, 0x3C, 0x64}, "channel", after, bytes.size());
            break;
        case Fault::OverLong: {
            // The head is the reply's first 10 bytes, or a bare head with flags 0x40. The total
            // length includes the F7 and is at least 11: arg 0 gives 10 head bytes, 189 zeros and
            // F7 (200 bytes); arg 5 gives 11 bytes.
            Bytes b = reply.size() >= 10 ? Bytes(reply.begin(), reply.begin() + 10) : Frame(0x40, 0, 0, 0);
            size_t len = size_t(r.arg > 0 ? r.arg : 200);
            b.resize(std::max(len, b.size() + 1) - 1, 0x00);
            b.push_back(0xF7);
            Send(b, "over-long", after, bytes.size());
            break;
        }
        case Fault::Phantom:
            pm_stub::Phantom(ports_.in, r.arg ? r.arg : 1);
            break;
        default:
            break;
        }
    }
    // Phantom and the extras above stay in effect even when no reply follows.
    if (reply.empty() || has(Fault::Silent))
        return pmNoError;

    for (const Rule& r : rules) {
        switch (r.fault) {
        case Fault::OtherIndex:
            // The byte wraps within 7 bits: slot 66 with arg 70 gives 136 & 0x7F = 8.
            reply[8] = uint8_t((reply[8] + (r.arg ? r.arg : 1)) & 0x7F);
            break;
        case Fault::OtherGroup:
            reply[9] = uint8_t((reply[9] + (r.arg ? r.arg : 1)) & 0x7F);
            break;
        case Fault::BadNibble:
            // Acknowledges are 11 bytes long and are left untouched; in longer replies, adding
            // 0x10 lifts a nibble above 15.
            if (reply.size() > size_t(kPayload) + 1)
                reply[kPayload] = uint8_t(reply[kPayload] + 0x10);
            break;
        case Fault::BadChecksum:
            // The byte before the F7 is the checksum in Lcd and Midi replies, but the group byte
            // in acknowledges and the value in one-byte parameter replies.
            if (reply.size() >= 2)
                reply[reply.size() - 2] = uint8_t((reply[reply.size() - 2] + 1) & 0x7F);
            break;
        default:
            break;
        }
    }
    for (const Rule& r : rules) {
        if (r.fault == Fault::Truncate) {
            // Truncation runs after the byte corruptions, so it can cut them off; arg 0 drops only
            // the last byte, the F7.
            size_t keep = r.arg > 0 ? size_t(r.arg) : reply.size() - 1;
            reply.resize(std::min(keep, reply.size()));
        }
    }
    for (const Rule& r : rules) {
        if (r.fault != Fault::Realtime)
            continue;
        // Runs last, and inserts between reply bytes but never after the last one: with every = 4,
        // an 11-byte acknowledge gets F8 after byte 4 and FE after byte 8, for 13 bytes.
        size_t every = size_t(r.arg > 0 ? r.arg : 1);
        Bytes mixed;
        uint8_t rt = 0xF8;
        for (size_t i = 0; i < reply.size(); ++i) {
            mixed.push_back(reply[i]);
            if ((i + 1) % every == 0 && i + 1 < reply.size()) {
                mixed.push_back(rt);
                rt = rt == 0xF8 ? 0xFE : 0xF8;
            }
        }
        reply = mixed;
    }
    // The request length lets DIN pacing wait until the written message would have reached the
    // device.
    Send(reply, "reply", after, bytes.size());
    return pmNoError;
}

void SimDevice::Send(const Bytes& bytes, const std::string& note, int after_polls, size_t request_len)
{
    pm_stub::Clock::time_point first;
    pm_stub::Clock::duration interval = pm_stub::Clock::duration::zero();
    // Without pacing, the default time point and a zero interval leave only the poll count to gate
    // delivery.
    if (din_pacing_) {
        pm_stub::Clock::time_point start =
            std::max(pm_stub::Clock::now() + kDinByte * long(request_len), line_free_);
        first = start + kDinByte;
        interval = kDinByte;
        line_free_ = start + kDinByte * long(bytes.size());
    }
    // When no input is open, the bytes are gone and only the log keeps them; line_free_ has
    // already advanced.
    bool delivered = pm_stub::Arrive(ports_.in, bytes, after_polls, first, interval);
    Note(false, bytes, delivered ? note : "lost: input closed");
}

std::string SimDevice::Take(const Bytes& m, Bytes& reply, bool refuse)
{
    if (m.size() < 8 || !std::equal(kHeader, kHeader + 6, m.begin()))
        return "ignored: not for this device";
    // The first byte (F0) and the last are not checked.
    for (size_t i = 1; i + 1 < m.size(); ++i)
        if (m[i] & 0x80)
            return "ignored: byte above 7F";
    // A message carrying the device's own 0x40 flag is ignored, so an echoed reply is never taken
    // as a command.
    if (m[6] & kFlagFromDevice)
        return "ignored: device flag set";
    const uint8_t kind = m[6] & 0x03;
    // The shortest non-firmware frame is the 10-byte head plus F7.
    if (kind != kKindFirmware && m.size() < 11)
        return "ignored: too short";
    // Request slot and group are checked here, so the request branches of TakeLcd and TakeMidi
    // index their arrays without checking again.
    if ((kind == kKindLcd || kind == kKindMidi) && (m[6] & kFlagRequest)) {
        std::string problem = RequestProblem(m, kind == kKindLcd);
        if (!problem.empty())
            return problem;
    }
    switch (kind) {
    case kKindCommon: return TakeCommon(m, reply, refuse);
    case kKindLcd: return TakeLcd(m, reply, refuse);
    case kKindMidi: return TakeMidi(m, reply, refuse);
    default: {
        std::string note = TakeFirmware(m, reply);
        // TakeFirmware knows nothing of refusal: here 0x10 is cleared in its reply and the note
        // reads refused even for a good frame; nothing is stored either way.
        if (refuse && !reply.empty())
            reply[6] = ReplyFlags(m[6], false);
        return refuse ? "refused: fault" : note;
    }
    }
}

std::string SimDevice::TakeCommon(const Bytes& m, Bytes& reply, bool refuse)
{
    const uint8_t flags = m[6], len = m[7], id = m[8], group = m[9];
    const int data_len = CommonDataLength(id);
    if (flags & kFlagRequest) {
        if (m.size() != 11)
            return "ignored: request size";
        // Ids 41-126 are ignored; ids 0-40 and 127 are answered.
        if (id > kIdGroupName && id != kIdIdentity)
            return "ignored: invalid id";
        // For example, a tempo request must carry length 2, and a group name request 2 ×
        // GROUP_NAME_LEN.
        if (len != data_len)
            return "ignored: length byte";
        if (group > kMaxGroup)
            return "ignored: group";
        // The identity reply keeps the request flag in both forms.
        const uint8_t reply_flags = id == kIdIdentity ? ReplyFlags(flags, !refuse) : DataReplyFlags(flags, refuse);
        reply = Frame(reply_flags, uint8_t(data_len), id, group);
        if (id == kIdIdentity) {
            reply.insert(reply.end(), identity_.begin(), identity_.end());
        } else if (id == kIdCurrentGroup) {
            reply.push_back(uint8_t(current_group_));
        } else if (id == kIdTempo) {
            PutNibbles(reply, params_[kIdTempo]);
        } else if (id == kIdGroupName) {
            for (uint8_t c : group_names_[group])
                PutNibbles(reply, c);
        } else if (id >= kIdCurve1Low) {
            int half = id - kIdCurve1Low;
            const auto& curve = curves_[half / 2];
            reply.insert(reply.end(), curve.begin() + 64 * (half % 2), curve.begin() + 64 * (half % 2) + 64);
        } else {
            reply.push_back(params_[id]);
        }
        reply.push_back(0xF7);
        return "answered";
    }

    // Unlike requests, a write to id 127 is refused.
    if (id > kIdGroupName)
        return "refused: id";
    // Common writes have no checksum: 10 head bytes, the data and F7, so a tempo write is 13
    // bytes.
    if (len != data_len || m.size() != size_t(data_len) + 11)
        return "refused: length";
    if (group > kMaxGroup)
        return "refused: group";
    // This raw byte is the value for one-byte ids; for tempo it is replaced by the joined nibble
    // pair.
    uint8_t value = m[kPayload];
    std::array<uint8_t, GROUP_NAME_LEN> name{};
    unsigned sum = 0;
    if (id == kIdTempo && !GetNibbles(m, kPayload, value, sum))
        return "refused: nibble";
    if (id == kIdGroupName) {
        for (int i = 0; i < GROUP_NAME_LEN; ++i) {
            if (!GetNibbles(m, kPayload + 2 * i, name[i], sum))
                return "refused: nibble";
            if (name[i] < 0x20 || name[i] > 0x7E)
                return "refused: character";
        }
    }
    if (id == kIdCurrentGroup && value > kMaxGroup)
        return "refused: group value";
    // Checked only after validation, so malformed writes keep their own reason; Common writes
    // never set a reply.
    if (refuse)
        return "refused: fault";
    if (id == kIdGroupName) {
        group_names_[group] = name;
    } else if (id == kIdCurrentGroup) {
        current_group_ = value;
    } else if (id >= kIdCurve1Low) {
        int half = id - kIdCurve1Low;
        std::copy(m.begin() + kPayload, m.begin() + kPayload + 64, curves_[half / 2].begin() + 64 * (half % 2));
    } else {
        params_[id] = value;
    }
    return "stored";
}

std::string SimDevice::TakeLcd(const Bytes& m, Bytes& reply, bool refuse)
{
    const uint8_t flags = m[6], slot = m[8], group = m[9];
    if (flags & kFlagRequest) {
        // The reply is the head, 2 × LCD_STRING_LEN nibbles, a 7-bit nibble checksum and F7.
        reply = Frame(DataReplyFlags(flags, refuse), 2 * LCD_STRING_LEN, slot, group);
        unsigned sum = 0;
        for (uint8_t c : lcd_[group][slot])
            sum += PutNibbles(reply, c);
        reply.push_back(uint8_t(sum & 0x7F));
        reply.push_back(0xF7);
        return "answered";
    }

    std::string why;
    std::array<uint8_t, LCD_STRING_LEN> name{};
    unsigned sum = 0;
    // The write frame is fixed at 44 bytes, with the checksum at byte 42 and F7 at 43.
    if (m.size() != 44 || m[7] != 2 * LCD_STRING_LEN)
        why = "length";
    else if (!ValidSlot(slot, group, true))
        why = "slot or group";
    // Each step runs only while why is empty, so the note names the first failure in the order
    // length, slot, nibble, checksum, character.
    for (int i = 0; why.empty() && i < LCD_STRING_LEN; ++i)
        if (!GetNibbles(m, kPayload + 2 * i, name[i], sum))
            why = "nibble";
    if (why.empty() && m[42] != (sum & 0x7F))
        why = "checksum";
    for (int i = 0; why.empty() && i < LCD_STRING_LEN; ++i)
        if (name[i] < 0x20 || name[i] > 0x7E)
            why = "character";
    std::string note;
    if (EndWrite(m, why, refuse, reply, note))
        lcd_[group][slot] = name;
    return note;
}

std::string SimDevice::TakeMidi(const Bytes& m, Bytes& reply, bool refuse)
{
    const uint8_t flags = m[6], len = m[7], slot = m[8], group = m[9];
    if (flags & kFlagRequest) {
        const All_Params& r = Record(group, slot);
        // The string length is sent as stored; what lies beyond the record's
        // 21 string bytes goes as zeros, and the reply never passes 128 bytes.
        int n = std::min<int>(r.midi_string_length, (128 - 34) / 2);
        // The length byte is 2n + 22: for n = 3 it is 28, and the reply is 10 + 22 + 6 + 2 = 40
        // bytes.
        reply = Frame(DataReplyFlags(flags, refuse), uint8_t(2 * n + 2 * kRecordHead), slot, group);
        unsigned sum = 0;
        for (int i = 0; i < kRecordHead; ++i)
            sum += PutNibbles(reply, r.bytes()[i]);
        for (int i = 0; i < n; ++i)
            sum += PutNibbles(reply, i < MIDI_STRING_MAX ? r.midi_string[i] : 0);
        reply.push_back(uint8_t(sum & 0x7F));
        reply.push_back(0xF7);
        return "answered";
    }

    std::string why;
    uint8_t rec[kRecordHead + MIDI_STRING_MAX] = {};
    unsigned sum = 0;
    int n = 0;
    if (!ValidSlot(slot, group, false))
        why = "slot or group";
    for (int i = 0; why.empty() && i < kRecordHead; ++i)
        if (!GetNibbles(m, kPayload + 2 * i, rec[i], sum))
            why = m.size() < 34 ? "length" : "nibble";
    if (why.empty()) {
        // Byte 3 of the received record head gives the string length n.
        n = rec[3];
        if (n > MIDI_STRING_MAX)
            why = "string length";
        else if (len != 2 * n + 2 * kRecordHead || m.size() != size_t(2 * n + 34))
            why = "length";
    }
    for (int i = 0; why.empty() && i < n; ++i)
        if (!GetNibbles(m, kPayload + 2 * kRecordHead + 2 * i, rec[kRecordHead + i], sum))
            why = "nibble";
    if (why.empty() && m[2 * n + 32] != (sum & 0x7F))
        why = "checksum";
    std::string note;
    if (EndWrite(m, why, refuse, reply, note))
        std::memcpy(Record(group, slot).bytes(), rec, size_t(kRecordHead + n));
    return note;
}

std::string SimDevice::TakeFirmware(const Bytes& m, Bytes& reply)
{
    const uint8_t flags = m[6];
    bool ok = false;
    // Two shapes are accepted: a 9-byte message with one of the listed flag and length pairs, or a
    // data frame of even length 2-96 whose size is length + 13, checked by the 7-bit sum of bytes
    // 11 to 10 + length stored at 11 + length (length 4: 17 bytes, checksum at 15).
    if (m.size() == 9 && m[8] == 0xF7) {
        ok = (flags == 0x1A && m[7] == 0x7F) || ((flags == 0x36 || flags == 0x16) && m[7] == 0x00);
    } else if ((flags == 0x1A || flags == 0x3A) && m.size() >= 13) {
        size_t len = m[7];
        if (len >= 2 && len <= 96 && len % 2 == 0 && m.size() == len + 13) {
            unsigned sum = 0;
            for (size_t i = 0; i < len; ++i)
                sum += m[11 + i];
            ok = m[11 + len] == (sum & 0x7F);
        }
    }
    // The firmware acknowledge has no length, index or group: header, flags, F7, 8 bytes in all.
    reply = Bytes(kHeader, kHeader + 6);
    reply.push_back(ReplyFlags(flags, ok));
    reply.push_back(0xF7);
    return ok ? "accepted" : "refused: firmware frame";
}

}  // namespace simdev

// Small helpers of the codec tests: hex text, messages and guarded buffers.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cross_functions.h"
#include "hex.h"

namespace codec_test {

using Buffer = std::array<uint8_t, SYSEX_BUF_LEN>;

using vt7q_test::Hex;

inline std::vector<uint8_t> Bytes(const std::string& hex) { return vt7q_test::FromHex(hex); }

// A 128-byte message buffer holding the bytes, zero after them.
inline Buffer Message(const std::string& hex)
{
    Buffer b{};
    const std::vector<uint8_t> v = Bytes(hex);
    for (size_t i = 0; i < v.size() && i < b.size(); ++i) b[i] = v[i];
    return b;
}

// The first bytes of a record from hex; the rest zero.
inline All_Params Record(const std::string& hex)
{
    All_Params p;
    std::memset(&p, 0, sizeof p);
    const std::vector<uint8_t> v = Bytes(hex);
    for (size_t i = 0; i < v.size() && i < sizeof p; ++i) p.bytes()[i] = v[i];
    return p;
}

// The device's reply to a message the editor built: the same bytes with the
// from-device flag set.
inline Buffer AsDeviceReply(const Buffer& sent)
{
    Buffer reply = sent;
    reply[6] |= SYSEX_FLAG_FROM_DEVICE;
    return reply;
}

// Size bytes for a function to write, between guard bytes that must stay as they are.
template <size_t Size>
struct Guarded {
    static const size_t kGuard = 64;
    static const uint8_t kFill = 0xA5;
    uint8_t raw[kGuard + Size + kGuard];

    explicit Guarded(uint8_t inside = 0xCC)
    {
        std::memset(raw, kFill, sizeof raw);
        std::memset(data(), inside, Size);
    }
    uint8_t* data() { return raw + kGuard; }
    const uint8_t* data() const { return raw + kGuard; }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
            if (raw[i] != kFill || raw[kGuard + Size + i] != kFill) return false;
        return true;
    }
};

}  // namespace codec_test

// Shared by the codec fuzz targets: a reply buffer and a guarded output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cross_functions.h"

namespace codec_fuzz {

// Stops the run with a message: libFuzzer records the input as a crash.
inline void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "codec invariant broken: %s\n", what);
        std::abort();
    }
}

// The first `args` input bytes are arguments; the rest fill a zeroed 128-byte reply.
struct Input {
    uint8_t arg[4] = {};
    uint8_t reply[SYSEX_BUF_LEN] = {};

    Input(const uint8_t* data, size_t size, size_t args)
    {
        for (size_t i = 0; i < args && i < size; ++i) arg[i] = data[i];
        if (size > args) std::memcpy(reply, data + args, size - args < SYSEX_BUF_LEN ? size - args : SYSEX_BUF_LEN);
    }
};

// An output of Size bytes between guards, filled with a pattern.
template <size_t Size>
struct Output {
    static const size_t kGuard = 32;
    uint8_t raw[kGuard + Size + kGuard];
    Output() { std::memset(raw, 0xA5, sizeof raw); }
    uint8_t* data() { return raw + kGuard; }
    bool Unchanged() const
    {
        for (uint8_t b : raw)
            if (b != 0xA5) return false;
        return true;
    }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
            if (raw[i] != 0xA5 || raw[kGuard + Size + i] != 0xA5) return false;
        return true;
    }
};

// After any parse: a refusal changed nothing, a success is below 240.
template <size_t Size>
void CheckOutcome(uint8_t status, const Output<Size>& out)
{
    Require(out.GuardsIntact(), "wrote outside the output");
    if (status >= 240) Require(out.Unchanged(), "refused reply changed the output");
    Require(status < 240 || status == SYSEX_BAD_ACK || status == SYSEX_INVALID_REQUEST || status == SYSEX_MISSING_ANSWER,
            "unknown status");
}

// The payload from byte 10 holds exactly these bytes as nibble pairs.
inline bool CarriesAsNibbles(const uint8_t* reply, const uint8_t* bytes, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        if (reply[10 + 2 * i] != bytes[i] >> 4 || reply[11 + 2 * i] != (bytes[i] & 0x0F)) return false;
    return true;
}

}  // namespace codec_fuzz

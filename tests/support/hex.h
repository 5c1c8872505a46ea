// Bytes as upper-case hexadecimal pairs for failure messages, "F0 00 3A", and
// such text back to bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt7q_test {

inline std::string Hex(const uint8_t* b, size_t n)
{
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += d[b[i] >> 4];
        s += d[b[i] & 15];
    }
    return s;
}

inline std::string Hex(const std::vector<uint8_t>& bytes) { return Hex(bytes.data(), bytes.size()); }

// Pairs of hexadecimal digits, spaces between them optional.
inline std::vector<uint8_t> FromHex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t used = 0;
        bytes.push_back(uint8_t(std::stoul(text.substr(at, 2), &used, 16)));
        at += used;
    }
    return bytes;
}

}  // namespace vt7q_test

// Bytes as upper-case hexadecimal pairs for failure messages: "F0 00 3A".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace vt7q_test

// The receive loop's byte assembly over arbitrary event words: the message stays
// inside its buffer, and a complete one runs from F0 to F7 with data bytes between.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sysex_assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t buffer[SYSEX_ASSEMBLER_LEN];
    SysexAssembler assembler(buffer);
    for (size_t i = 0; i + 4 <= size; i += 4) {
        uint32_t word = 0;
        std::memcpy(&word, data + i, 4);
        const bool complete = assembler.Feed(word);
        const unsigned n = assembler.Length();
        if (n > SYSEX_ASSEMBLER_LEN) std::abort();
        if (n > 0 && buffer[0] != 0xF0) std::abort();
        if (complete) {
            if (n < 2 || buffer[n - 1] != 0xF7) std::abort();
            for (unsigned k = 1; k + 1 < n; ++k)
                if (buffer[k] >= 0x80) std::abort();
            assembler.Restart();
        }
    }
    return 0;
}

// The firmware text file: arguments the two word capacities, then the file.
#include <unistd.h>

#include <string>

#include "codec_fuzz.h"

using namespace codec_fuzz;

namespace {

// Each word output holds 64 words, and a capacity is taken modulo 65, so it runs from 0 to 64 and
// never exceeds its buffer.
const uint32_t kWords = 64;

// The name is built once per process and carries the pid, so parallel fuzzing processes sharing
// TMPDIR each write their own file; /tmp is used when TMPDIR is unset.
std::string& Path()
{
    static std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/fuzz_bfw_" +
                              std::to_string(getpid()) + ".bfw";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    // For example, data[0] = 200 gives capacity1 = 200 % 65 = 5.
    const uint32_t capacity1 = data[0] % (kWords + 1), capacity2 = data[1] % (kWords + 1);
    FILE* f = std::fopen(Path().c_str(), "wb");
    Require(f != nullptr, "cannot write the input file");
    std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);

    Output<FIRMWARE_HEADER_LEN> header;
    Output<kWords * sizeof(uint32_t)> words1, words2;
    // Sentinel counts: a refused file must leave them as they are, just like the pattern in the
    // outputs.
    uint32_t count1 = 0xDEAD, count2 = 0xBEEF;
    uint32_t* w1 = reinterpret_cast<uint32_t*>(words1.data());
    uint32_t* w2 = reinterpret_cast<uint32_t*>(words2.data());
    const uint8_t status =
        Vt7q_BfwFile_To_Firmwares(Path().c_str(), header.data(), &count1, &count2, w1, w2, capacity1, capacity2);
    // The file is removed before any check can abort, so a crash leaves no file behind.
    std::remove(Path().c_str());
    Require(header.GuardsIntact() && words1.GuardsIntact() && words2.GuardsIntact(), "wrote outside the outputs");
    if (status != 0) {
        Require(status == SYSEX_FILE_ERROR, "unknown status");
        Require(header.Unchanged() && words1.Unchanged() && words2.Unchanged() && count1 == 0xDEAD && count2 == 0xBEEF,
                "a refused file stored something");
        return 0;
    }
    Require(count1 <= capacity1 && count2 <= capacity2, "count above the capacity");
    uint8_t message[SYSEX_BUF_LEN];
    // The words of both outputs are sent one at a time, and each must build a 15-byte message.
    for (uint32_t i = 0; i < count1 + count2; ++i) {
        const uint32_t word = i < count1 ? w1[i] : w2[i - count1];
        Require(Vt7q_Firmware_To_Sysex(1, 0, 1, &word, message) == 15, "stored a word that cannot be sent");
    }
    return 0;
}

// Writes library files of a sample set: "mklibrary FILE" one file of the current layout,
// "mklibrary --layouts DIR" one file per layout (current.vt7, v14.vt7, before14.vt7).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "library_file.h"
#include "library_sample.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The older layouts hold the same blocks with fewer parameter bytes.
Bytes OlderLayout(const Bytes& current, bool header, int firstDropped, int dropped)
{
    Bytes out(current.begin() + (header ? 0 : LIBRARY_OFFSET_TRANSPORT), current.begin() + LIBRARY_OFFSET_COMMON);
    if (header) std::memcpy(&out[LIBRARY_HEADER_LEN], "1.4  -  Mar 2009", LIBRARY_VERSION_LEN);
    const auto common = current.begin() + LIBRARY_OFFSET_COMMON;
    out.insert(out.end(), common, common + firstDropped);
    out.insert(out.end(), common + firstDropped + dropped, common + COMMON_PARAMS_LEN);
    out.insert(out.end(), current.begin() + LIBRARY_OFFSET_CURVE_1, current.end());
    return out;
}

bool Write(const std::string& path, const Bytes& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    auto set = std::make_unique<LibrarySet>();
    FillSampleLibrarySet(*set);
    const Bytes current = BuildLibraryImage(*set);
    if (argc == 2 && std::strcmp(argv[1], "--layouts") != 0) return Write(argv[1], current) ? 0 : 1;
    if (argc != 3 || std::strcmp(argv[1], "--layouts") != 0) {
        std::fprintf(stderr, "usage: mklibrary FILE | mklibrary --layouts DIR\n");
        return 2;
    }
    const std::string dir = argv[2];
    const bool ok = Write(dir + "/current.vt7", current) &&
                    Write(dir + "/v14.vt7", OlderLayout(current, true, COMMON_PARAM_INT_SYNC, 2)) &&
                    Write(dir + "/before14.vt7", OlderLayout(current, false, COMMON_PARAM_OPERATING_MODE, 3));
    return ok ? 0 : 1;
}

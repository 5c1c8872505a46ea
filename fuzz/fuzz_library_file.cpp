// The library reader over arbitrary files; a whole current-layout file read, written
// and read again gives the same set.
#include <cstdlib>
#include <cstring>

#include "library_file.h"

namespace {

// The two sets are compared field by field: transport, the slots from SLOT_RIBBON to NB_CONTROLS
// with their LCD names, group names, common parameters and both curves.
bool SameSet(const LibrarySet& a, const LibrarySet& b)
{
    if (std::memcmp(a.transport, b.transport, sizeof a.transport) != 0) return false;
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            if (std::memcmp(&a.controls[g][s], &b.controls[g][s], sizeof(All_Params)) != 0) return false;
            if (a.lcd[g][s] != b.lcd[g][s]) return false;
        }
        if (a.groupNames[g] != b.groupNames[g]) return false;
    }
    return std::memcmp(a.common, b.common, COMMON_PARAMS_LEN) == 0 &&
           std::memcmp(a.curve1, b.curve1, USER_CURVE_LEN) == 0 &&
           std::memcmp(a.curve2, b.curve2, USER_CURVE_LEN) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The two sets are allocated once per process and reused by every run.
    static LibrarySet* first = new LibrarySet;
    static LibrarySet* second = new LibrarySet;
    const LibraryLayout layout = ReadLibraryImage(data, size, *first);
    // Only a current-layout read of at least LIBRARY_FILE_SIZE bytes goes on to the round trip.
    // Any other input only exercises the reader.
    if (layout != LIBRARY_LAYOUT_CURRENT || size < LIBRARY_FILE_SIZE) return 0;
    const std::vector<uint8_t> image = BuildLibraryImage(*first);
    ReadLibraryImage(image.data(), image.size(), *second);
    // The set read back must equal the first set, and building it again must give the same bytes,
    // so the image is a fixed point of a build followed by a read.
    if (!SameSet(*first, *second)) std::abort();
    if (BuildLibraryImage(*second) != image) std::abort();
    return 0;
}

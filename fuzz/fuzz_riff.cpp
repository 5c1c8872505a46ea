// Chunk walker and preset readers over arbitrary images.
#include <cstring>

#include "libconv.h"

namespace {

// Preset messages are discarded, so the readers run without output.
void Ignore(const wxString&, const wxString&) {}

// Walks the image with ids and form types taken from its first bytes.
void Walk(const uint8_t* data, size_t size)
{
    // The chunk id and the form type are taken from the first 8 bytes, so the fuzzer can steer the
    // searches toward ids found in its own input.
    if (size < 8) return;
    _RT_FILE hnd;
    RT_Open(&hnd, data, uint32_t(size));
    _RTCKINFO parent, ck;
    parent.ckid = ck.ckid = RT_ReadDword(data);
    parent.form_type = ck.form_type = parent.form_type_alt = ck.form_type_alt = RT_ReadDword(data + 4);
    // The walk first tries the image as a RIFF form, and otherwise searches for a plain chunk from
    // the start.
    if (RT_Descend(&hnd, &parent, nullptr, RT_FINDRIFF) != RT_OK &&
        RT_Descend(&hnd, &parent, nullptr, RT_FINDCHUNK | RT_FROMSTART) != RT_OK)
        return;
    // Makes at most 64 descents, stopping at the first failure. Every third descent, starting with
    // the first, looks for a list; the others look for a chunk. Every fifth also restarts a chunk
    // search from the start before ascending.
    for (int i = 0; i < 64 && RT_Descend(&hnd, &ck, &parent, i % 3 ? RT_FINDCHUNK : RT_FINDLIST) == RT_OK; ++i) {
        if (i % 5 == 4) RT_Descend(&hnd, &ck, &parent, RT_FINDCHUNK | RT_FROMSTART);
        RT_Ascend(&hnd, &ck);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetPresetMessageHook(Ignore);
    Walk(data, size);

    // The preset readers below receive no image argument; the image reaches them through these
    // globals.
    Libfiledata = new uint8_t[size];
    if (size) std::memcpy(Libfiledata, data, size);
    presetfiledatalength = size;
    char libs[8][PRESET_NAME_SIZE];
    char params[16][PRESET_NAME_SIZE];
    // The limits 8 and 16 match the sizes of the name arrays passed in.
    const int nlibs = FillLibTab(libs, 8);
    for (int l = 0; l < nlibs; ++l) {
        const int nparams = FillCtrlTab(libs[l], params, 16);
        for (int p = 0; p < nparams; ++p) {
            All_Params record;
            std::memset(&record, 0, sizeof record);
            wxString lcd;
            GetKnob(libs[l], params[p], &record, &lcd);
        }
    }
    RT_FreeFileInRam();
    return 0;
}

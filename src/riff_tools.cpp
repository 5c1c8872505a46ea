// Chunk walker over an in-memory image.
#include "riff_tools.h"

#include <algorithm>

namespace {

const uint64_t kHeader = 8;
const uint64_t kFormType = 4;

}  // namespace

int RT_Open(_RT_FILE* hnd, const uint8_t* start, uint32_t length)
{
    hnd->rt_start = start;
    hnd->rt_size = start ? length : 0;
    hnd->rt_end = hnd->rt_size;
    hnd->rt_pos = 0;
    return RT_OK;
}

int RT_Descend(_RT_FILE* hnd, _RTCKINFO* ck, const _RTCKINFO* parent, uint16_t flags)
{
    uint64_t pos = hnd->rt_pos;
    uint64_t end = hnd->rt_end;
    if (parent) end = std::min(end, uint64_t(parent->ckdata) + parent->cksize);
    if (flags & RT_FROMSTART) pos = parent ? parent->ckdata : 0;
    const bool form = !(flags & RT_FINDCHUNK);
    if (form && !(flags & (RT_FINDRIFF | RT_FINDLIST))) return RT_NOTFOUND;

    // Every step moves on by at least the header, so the walk ends.
    while (pos + kHeader <= end) {
        const uint8_t* p = hnd->rt_start + pos;
        const uint32_t id = RT_ReadDword(p);
        const uint32_t size = RT_ReadDword(p + 4);
        if (pos + kHeader + size > end) return RT_NOTFOUND;
        if (id == ck->ckid) {
            if (!form) {
                ck->ckdata = uint32_t(pos + kHeader);
                ck->cksize = size;
                hnd->rt_pos = ck->ckdata;
                return RT_OK;
            }
            if (size >= kFormType) {
                const uint32_t type = RT_ReadDword(p + kHeader);
                if (type == ck->form_type || type == ck->form_type_alt) {
                    ck->ckdata = uint32_t(pos + kHeader + kFormType);
                    ck->cksize = uint32_t(size - kFormType);
                    hnd->rt_pos = ck->ckdata;
                    return RT_OK;
                }
            }
        }
        pos += kHeader + size + (size & 1);
    }
    return RT_NOTFOUND;
}

int RT_Ascend(_RT_FILE* hnd, const _RTCKINFO* ck)
{
    hnd->rt_pos = uint64_t(ck->ckdata) + ck->cksize + (ck->cksize & 1);
    return RT_OK;
}

int RT_SetPos(_RT_FILE* hnd, uint32_t offset)
{
    hnd->rt_pos = offset;
    return RT_OK;
}

int RT_SetFileSize(_RT_FILE* hnd, uint32_t length)
{
    hnd->rt_end = std::min<uint64_t>(length, hnd->rt_size);
    return RT_OK;
}

uint32_t RT_ReadDword(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

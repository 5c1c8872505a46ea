// Reader for RIFF-style chunk files held in memory: 4-byte id, 4-byte
// little-endian size, the data, one pad byte after odd-sized data.
// Positions are offsets into the image; no walk ever reads outside it.
#pragma once

#include <cstdint>

#define RT_FROMSTART 0x01  // search from the start of the parent (or image)
#define RT_FINDCHUNK 0x10  // a chunk with id ckid
#define RT_FINDRIFF  0x20  // a form chunk with id ckid and form type form_type or form_type_alt
#define RT_FINDLIST  0x40  // same as RT_FINDRIFF

#define RT_OK       0
#define RT_NOTFOUND 2

// A chunk id as the 32-bit little-endian word of its four characters in file order.
constexpr uint32_t RT_MakeId(const char (&id)[5])
{
    return uint32_t(uint8_t(id[0])) | uint32_t(uint8_t(id[1])) << 8 |
           uint32_t(uint8_t(id[2])) << 16 | uint32_t(uint8_t(id[3])) << 24;
}

// Walker over one image. rt_end and rt_pos are offsets from rt_start;
// rt_end never exceeds rt_size, the length given to RT_Open.
struct _RT_FILE {
    const uint8_t* rt_start;
    uint64_t rt_size;
    uint64_t rt_end;
    uint64_t rt_pos;
};

// A chunk to find (ckid, form types) and, once found, where its data is.
struct _RTCKINFO {
    uint32_t ckid;
    uint32_t ckdata;  // offset of the data (after the form type for a form chunk)
    uint32_t cksize;  // data size (without the form type for a form chunk)
    uint32_t form_type;
    uint32_t form_type_alt;
};

// Length 0 opens an empty image.
int RT_Open(_RT_FILE* hnd, const uint8_t* start, uint32_t length);
// Finds a chunk at the walk's level, from rt_pos (or the parent's start with
// RT_FROMSTART) up to the parent's end or the image's end. A chunk whose
// header or data runs past that end is damaged: the search stops there.
// Returns RT_OK and leaves rt_pos at the chunk's data, or RT_NOTFOUND and
// leaves the walker and ck unchanged.
int RT_Descend(_RT_FILE* hnd, _RTCKINFO* ck, const _RTCKINFO* parent, uint16_t flags);
// Steps just past a found chunk and its pad byte.
int RT_Ascend(_RT_FILE* hnd, const _RTCKINFO* ck);
int RT_SetPos(_RT_FILE* hnd, uint32_t offset);
// Narrows the image to its first length bytes (never beyond the opened length).
int RT_SetFileSize(_RT_FILE* hnd, uint32_t length);
// The 32-bit little-endian value of the four bytes at p.
uint32_t RT_ReadDword(const uint8_t* p);

// Preset file loader and readers.
#include "libconv.h"

#include <cstring>
#include <new>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>

char QnfLib[512];
// The whole preset file in memory, owned here: RT_LoadFileInRam replaces it, RT_FreeFileInRam
// releases it, and presetfiledatalength is 0 whenever it is null.
uint8_t* Libfiledata = nullptr;
uint64_t presetfiledatalength = 0;
// The one walker shared by every reader; LibChunk and CtrlChunk hold the current library and
// control, and Chunk the last sub-chunk found, so ChunkData always refers to the latest FindSub.
_RT_FILE LibHnd;
_RTCKINFO LibChunk;
_RTCKINFO CtrlChunk;
_RTCKINFO Chunk;

namespace {

const unsigned kPosSize = 5;

PresetMessageHook message_hook = nullptr;

void Report(const wxString& text)
{
    if (message_hook) message_hook(text, _("Error while opening presets"));
}

// Reopens LibHnd over the image, or reports that there is none.
bool OpenImage()
{
    if (!Libfiledata || presetfiledatalength == 0) {
        Report(_("Cannot open Preset File\nqnflib.xvt missing"));
        return false;
    }
    // Each reader reopens the walker here, so every search starts from the first library of the
    // image.
    RT_Open(&LibHnd, Libfiledata, uint32_t(presetfiledatalength));
    return true;
}

// Finds the sub-chunk id inside parent from the walker's position into Chunk.
bool FindSub(_RT_FILE* hnd, const char (&id)[5], const _RTCKINFO* parent)
{
    Chunk.ckid = RT_MakeId(id);
    return RT_Descend(hnd, &Chunk, parent, RT_FINDCHUNK) == RT_OK;
}

const uint8_t* ChunkData(const _RT_FILE* hnd)
{
    return hnd->rt_start + Chunk.ckdata;
}

// Finds the name chunk id inside parent and copies it with a zero byte.
bool ReadName(_RT_FILE* hnd, const char (&id)[5], const _RTCKINFO* parent, char* name,
              const wxString& missing, const wxString& too_large)
{
    if (!FindSub(hnd, id, parent)) {
        Report(missing);
        return false;
    }
    // A size of PRESET_NAME_SIZE or more is refused so the name and its terminating zero always
    // fit in PRESET_NAME_SIZE bytes.
    if (Chunk.cksize >= PRESET_NAME_SIZE) {
        Report(too_large);
        return false;
    }
    std::memcpy(name, ChunkData(hnd), Chunk.cksize);
    name[Chunk.cksize] = 0;
    RT_Ascend(hnd, &Chunk);
    return true;
}

// A name read by ReadName equals wanted byte for byte, both up to their first
// zero byte: a name is looked up as it is listed.
bool NameIs(const char* name, const char* wanted)
{
    return std::strcmp(name, wanted) == 0;
}

// Leaves LibHnd inside the library called libname.
bool FindLibrary(const char* libname)
{
    char name[PRESET_NAME_SIZE];
    // A library whose name does not match is left with RT_Ascend so the next GetLibChunk searches
    // after it; a match returns without ascending.
    while (GetLibChunk(&LibHnd, name)) {
        if (NameIs(name, libname)) return true;
        RT_Ascend(&LibHnd, &LibChunk);
    }
    return false;
}

}  // namespace

uint32_t RT_LoadFileInRam(const char* name)
{
    // The previous image is freed first, so any failure below leaves no image and later readers
    // report the file missing.
    RT_FreeFileInRam();
    wxLogNull quiet;
    const wxString path = wxString::FromUTF8(name);
    if (!wxFile::Exists(path)) return 0;
    wxFile file;
    if (!file.Open(path, wxFile::read)) return 0;
    const wxFileOffset length = file.Length();
    if (length <= 0 || length > wxFileOffset(PRESET_FILE_MAX)) return 0;
    uint8_t* data = new (std::nothrow) uint8_t[size_t(length)];
    if (!data) return 0;
    wxFileOffset done = 0;
    // Read may return fewer bytes than asked, so it loops until all bytes have arrived or a read
    // returns nothing or fails.
    while (done < length) {
        const ssize_t got = file.Read(data + done, size_t(length - done));
        if (got <= 0) break;
        done += got;
    }
    if (done != length) {
        delete[] data;
        return 0;
    }
    Libfiledata = data;
    presetfiledatalength = uint64_t(length);
    return uint32_t(length);
}

void RT_FreeFileInRam()
{
    delete[] Libfiledata;
    Libfiledata = nullptr;
    presetfiledatalength = 0;
}

PresetMessageHook SetPresetMessageHook(PresetMessageHook hook)
{
    PresetMessageHook previous = message_hook;
    message_hook = hook;
    return previous;
}

int GetLibChunk(_RT_FILE* hnd, char* name)
{
    LibChunk.ckid = RT_MakeId("LIBR");
    // Searches from the walker's position at the top level, so repeated calls step through the
    // libraries when each one is ascended.
    if (RT_Descend(hnd, &LibChunk, nullptr, RT_FINDCHUNK) != RT_OK) return 0;
    return ReadName(hnd, "NAME", &LibChunk, name, _("Preset File corrupted : preset name not found"),
                    _("Preset File corrupted (name chunk too large)"));
}

int GetCtrlChunk(_RT_FILE* hnd, char* name)
{
    CtrlChunk.ckid = RT_MakeId("CTRL");
    // Searches inside LibChunk, so it only works after GetLibChunk or FindLibrary has left the
    // walker inside a library.
    if (RT_Descend(hnd, &CtrlChunk, &LibChunk, RT_FINDCHUNK) != RT_OK) return 0;
    return ReadName(hnd, "LGNM", &CtrlChunk, name, _("Preset File corrupted : Parameter name not found"),
                    _("Preset File corrupted (Chunk name too large)"));
}

int FillLibTab(char (*tab)[PRESET_NAME_SIZE], int count)
{
    if (!OpenImage()) return 0;
    int n = 0;
    while (n < count && GetLibChunk(&LibHnd, tab[n])) {
        RT_Ascend(&LibHnd, &LibChunk);
        ++n;
    }
    return n;
}

int FillCtrlTab(const char* libname, char (*tab)[PRESET_NAME_SIZE], int count)
{
    if (!OpenImage()) return 0;
    if (!FindLibrary(libname)) {
        Report(_("Preset not found"));
        return 0;
    }
    int n = 0;
    while (n < count && GetCtrlChunk(&LibHnd, tab[n])) {
        RT_Ascend(&LibHnd, &CtrlChunk);
        ++n;
    }
    return n;
}

int GetKnob(const char* libname, const char* paramname, All_Params* record, wxString* lcd)
{
    if (!OpenImage()) return 0;
    if (!FindLibrary(libname)) {
        Report(_("Library not found"));
        return 0;
    }
    char name[PRESET_NAME_SIZE];
    for (;;) {
        if (!GetCtrlChunk(&LibHnd, name)) {
            Report(_("Control not found"));
            return 0;
        }
        if (NameIs(name, paramname)) break;
        RT_Ascend(&LibHnd, &CtrlChunk);
    }

    if (!FindSub(&LibHnd, "SHNM", &CtrlChunk)) {
        Report(_("Preset file corrupted : LCD string not found"));
        return 0;
    }
    // Unlike names, a short name may take all LCD_STRING_LEN bytes, since short_name has one
    // zeroed byte more and shorter names stay zero-padded.
    if (Chunk.cksize > LCD_STRING_LEN) {
        Report(_("Preset File corrupted (sh name too long)"));
        return 0;
    }
    uint8_t short_name[LCD_STRING_LEN + 1] = {0};
    std::memcpy(short_name, ChunkData(&LibHnd), Chunk.cksize);
    RT_Ascend(&LibHnd, &Chunk);

    if (!FindSub(&LibHnd, "MSG ", &CtrlChunk)) {
        Report(_("Preset file corrupted : MIDI Event not found"));
        return 0;
    }
    // The MSG chunk holds two hex characters per byte, so its size is capped at twice
    // MIDI_STRING_MAX.
    if (Chunk.cksize > 2 * MIDI_STRING_MAX) {
        Report(_("Preset File corrupted (msg name too long)"));
        return 0;
    }
    // Work is done on a copy, so record keeps its old contents when any later step fails.
    All_Params out = *record;
    const char* hex = reinterpret_cast<const char*>(ChunkData(&LibHnd));
    // An odd size drops its last character: "B007" has size 4, giving two bytes, 0xB0 (11 shifted
    // by 4, ORed with 0) and 0x07.
    const unsigned length = Chunk.cksize / 2;
    for (unsigned k = 0; k < length; ++k)
        out.midi_string[k] = uint8_t(CharToHex(hex[2 * k]) << 4 | CharToHex(hex[2 * k + 1]));
    // The zero is written only when there is room, so a message of MIDI_STRING_MAX bytes has none
    // and midi_string_length gives its end.
    if (length < MIDI_STRING_MAX) out.midi_string[length] = 0;
    out.midi_string_length = uint8_t(length);
    RT_Ascend(&LibHnd, &Chunk);

    if (!FindSub(&LibHnd, "POS ", &CtrlChunk)) {
        Report(_("Preset File corrupted : MIDI Position not found"));
        return 0;
    }
    if (Chunk.cksize != kPosSize) {
        Report(_("Preset File corrupted (position chunk size not 5)"));
        return 0;
    }
    // The five position bytes are, in order: channel position, checksum first byte, value
    // position, minimum and maximum.
    const uint8_t* pos = ChunkData(&LibHnd);
    out.std_mode = 0;
    out.ctrl_options = 0x1C;  // MIDI out 1, MIDI out 2 and USB
    out.curve_options = 0;
    out.midi_channel_position = pos[0];
    out.ctrl_value_position_1 = pos[2];
    out.ctrl_value_position_2 = 0;
    out.min_value = pos[3];
    out.max_value = pos[4];
    out.checksum_first_byte = pos[1];
    out.chain_options = 0;
    RT_Ascend(&LibHnd, &Chunk);

    *record = out;
    if (lcd) *lcd = BytesToText(short_name, LCD_STRING_LEN);
    return 1;
}

uint8_t CharToHex(char c)
{
    // Digits '1' to '9' and 'A' to 'F' map to their values; '0', lowercase letters and any other
    // character give 0.
    if (c >= '1' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    return 0;
}

char HexToChar(uint8_t v)
{
    // The inverse for 1 to 15; 0 and any value above 15 give '0'.
    if (v >= 1 && v <= 9) return char('0' + v);
    if (v >= 10 && v <= 15) return char('A' + v - 10);
    return '0';
}

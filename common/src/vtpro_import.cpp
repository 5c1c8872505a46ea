#include "vtpro_import.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "cross_functions.h"

namespace {

const size_t kMidiTextMax = 2 * MIDI_STRING_MAX;
const size_t kNameMax = LCD_STRING_LEN;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

struct ControlLine {
    int key = 0;
    int group = 0;
    uint8_t h[9] = {};
    std::string midi;
    std::string name;
};

class Cursor {
public:
    Cursor(const char* begin, const char* end) : m_p(begin), m_end(end) {}
    bool AtEnd() const { return m_p >= m_end; }
    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(*m_p)) ++m_p;
    }
    // Matches the literal as far as it goes; true when it matched whole.
    bool Literal(const char* text)
    {
        for (; *text; ++text, ++m_p)
            if (AtEnd() || *m_p != *text) return false;
        return true;
    }
    // Skips up to and including the next dot, or to the end.
    void PastDot()
    {
        while (!AtEnd() && *m_p++ != '.') {
        }
    }
    // Moves to the next "[K" after the current position, or to the end.
    void NextKeyTag()
    {
        if (!AtEnd()) ++m_p;
        while (!AtEnd() && !(m_p[0] == '[' && m_p + 1 < m_end && m_p[1] == 'K')) ++m_p;
    }
    // One control line, matched in full: "[Kdd][Gdd]" nine ".hh" fields, ".", the MIDI
    // text up to its dot (at most 42 characters), the name up to its dot (at most 16),
    // neither holding a line end; then white space, the next line's "[K" or the end. The
    // cursor moves past it only when it matched.
    bool ReadControlLine(ControlLine* out)
    {
        const char* p = m_p;
        auto lit = [&](const char* s) {
            for (; *s; ++s, ++p)
                if (p >= m_end || *p != *s) return false;
            return true;
        };
        auto decimal2 = [&](int* v) {
            if (m_end - p < 2 || p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return false;
            *v = (p[0] - '0') * 10 + (p[1] - '0');
            p += 2;
            return true;
        };
        auto upToDot = [&](size_t max, std::string* v) {
            const char* start = p;
            for (; p < m_end && *p != '.'; ++p)
                if (size_t(p - start) == max || IsLineEnd(*p)) return false;
            if (p >= m_end) return false;
            v->assign(start, p++);
            return true;
        };
        if (!lit("[K") || !decimal2(&out->key) || !lit("][G") || !decimal2(&out->group) || !lit("]")) return false;
        for (uint8_t& field : out->h) {
            if (!lit(".") || m_end - p < 2) return false;
            const int hi = HexValue(p[0]), lo = HexValue(p[1]);
            if (hi < 0 || lo < 0) return false;
            field = uint8_t(hi << 4 | lo);
            p += 2;
        }
        if (!lit(".") || !upToDot(kMidiTextMax, &out->midi) || !upToDot(kNameMax, &out->name)) return false;
        const bool nextLine = m_end - p >= 2 && p[0] == '[' && p[1] == 'K';
        if (p < m_end && !IsSpace(*p) && !nextLine) return false;
        m_p = p;
        return true;
    }

private:
    const char* m_p;
    const char* m_end;
};

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void ApplyControlLine(const ControlLine& c, int slot)
{
    All_Params& r = mycontrol[c.group][slot];
    const uint8_t* h = c.h;
    uint8_t length = h[0] & 0x1F;
    if (length > MIDI_STRING_MAX) length = MIDI_STRING_MAX;
    r.std_mode = 0;
    r.ctrl_options = uint8_t(0x9C | (h[6] & 0x20) | ((h[3] & 0x80) ? 0x40 : 0) | ((h[0] >> 5) & 0x03));
    r.curve_options = 0;
    r.midi_string_length = length;
    r.midi_channel_position = h[2] & 0x1F;
    r.ctrl_value_position_1 = h[3] & 0x1F;
    r.ctrl_value_position_2 = 0;
    r.min_value = h[7];
    r.max_value = h[8];
    r.checksum_first_byte = h[5] & 0x1F;
    r.chain_options = uint8_t(((h[2] >> 5) & 0x03) << 4 | ((h[3] >> 5) & 0x03) << 2 | ((h[4] >> 5) & 0x03) |
                              ((h[5] & 0x40) ? 0x80 : 0));

    std::string midi = c.midi;
    ReplaceAll(midi, "N", "0");
    ReplaceAll(midi, "CS", "00");
    ReplaceAll(midi, "VV", "00");
    auto digit = [&](size_t k) {
        const int v = k < midi.size() ? HexValue(midi[k]) : 0;
        return v < 0 ? 0 : v;
    };
    for (uint8_t k = 0; k < length; ++k) r.midi_string[k] = uint8_t(digit(2 * k) << 4 | digit(2 * k + 1));

    // One character per byte, up to a zero byte.
    mylcdstring[c.group][slot] = BytesToText(reinterpret_cast<const uint8_t*>(c.name.data()), unsigned(c.name.size()));

    // Nothing set but the outputs: an undefined control.
    const uint8_t* b = r.bytes();
    bool undefined = b[0] == 0 && b[2] == 0;
    for (int k = 3; k <= 10 && undefined; ++k) undefined = b[k] == 0;
    if (undefined) r.ctrl_options = 0;
}

}  // namespace

int VtProSlotFromKey(int key)
{
    if (key >= 0 && key <= 39) return key + 8;
    if (key >= 40 && key <= 47) return key + 18;
    if (key == 49) return SLOT_LFO;
    return -1;
}

bool ReadVtProFile(const wxString& path, std::vector<char>* text)
{
    // Not blocking: a pipe without a writer is refused below instead of waited for.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return false;
    }
    // One byte more than the limit tells a file that is too long.
    text->resize(VTPRO_MAX_FILE_SIZE + 1);
    text->resize(std::fread(text->data(), 1, text->size(), f));
    const bool ok = !std::ferror(f) && text->size() <= VTPRO_MAX_FILE_SIZE;
    std::fclose(f);
    if (!ok) text->clear();
    return ok;
}

uint8_t ImportVtProText(const char* text, size_t size, const VtProCheck& check)
{
    Cursor in(text, text + size);
    for (const char* tag : {"[MANUF].", "[MODEL].", "[COMMENTS]."}) {
        // A tag that does not match is skipped to its dot all the same.
        in.SkipSpace();
        in.Literal(tag);
        in.PastDot();
    }
    in.SkipSpace();

    uint8_t code = 0;
    // Every attempt counts, a skipped line too.
    for (int attempt = 0; attempt < VTPRO_MAX_CONTROL_LINES; ++attempt) {
        in.SkipSpace();
        if (in.AtEnd()) break;
        ControlLine c;
        if (!in.ReadControlLine(&c)) {
            in.NextKeyTag();
            continue;
        }
        if (c.group >= NB_GROUPS) continue;
        const int slot = VtProSlotFromKey(c.key);
        if (slot < 0) continue;
        ApplyControlLine(c, slot);
        CurrentGroup = c.group;
        ControlIndex = slot;
        code = check ? check(c.group, slot) : 0;
        if (code > 4) break;
    }

    for (int g = 0; g < NB_GROUPS; ++g) mygroupnames[g] = wxString::Format("   Group %02d   ", g);
    InitCommonParams(common_params, 1, fw_version_float);
    InitUserCurves(user_curve_1, 1);
    InitUserCurves(user_curve_2, 1);
    return code;
}

#include "vtpro_import.h"

#include <string>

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
    // The characters before the next '\n' (or the end); the cursor moves past the '\n'.
    std::string Line()
    {
        const char* start = m_p;
        while (!AtEnd() && *m_p != '\n') ++m_p;
        std::string line(start, m_p);
        if (!AtEnd()) ++m_p;
        return line;
    }

private:
    const char* m_p;
    const char* m_end;
};

struct ControlLine {
    int key = 0;
    int group = 0;
    uint8_t h[9] = {};
    std::string midi;
    std::string name;
};

// One control line, matched in full: "[Kdd][Gdd]" nine ".hh" fields, ".", the MIDI text
// up to its dot (at most 42 characters), the name up to its dot (at most 16), then only
// white space.
bool ParseControlLine(const std::string& line, ControlLine* out)
{
    size_t i = 0;
    auto lit = [&](const char* s) {
        for (; *s; ++s, ++i)
            if (i >= line.size() || line[i] != *s) return false;
        return true;
    };
    auto decimal2 = [&](int* v) {
        if (i + 2 > line.size() || line[i] < '0' || line[i] > '9' || line[i + 1] < '0' || line[i + 1] > '9')
            return false;
        *v = (line[i] - '0') * 10 + (line[i + 1] - '0');
        i += 2;
        return true;
    };
    auto upToDot = [&](size_t max, std::string* v) {
        const size_t dot = line.find('.', i);
        if (dot == std::string::npos || dot - i > max) return false;
        v->assign(line, i, dot - i);
        i = dot + 1;
        return true;
    };
    if (!lit("[K") || !decimal2(&out->key) || !lit("][G") || !decimal2(&out->group) || !lit("]")) return false;
    for (uint8_t& field : out->h) {
        if (!lit(".") || i + 2 > line.size()) return false;
        const int hi = HexValue(line[i]), lo = HexValue(line[i + 1]);
        if (hi < 0 || lo < 0) return false;
        field = uint8_t(hi << 4 | lo);
        i += 2;
    }
    if (!lit(".") || !upToDot(kMidiTextMax, &out->midi) || !upToDot(kNameMax, &out->name)) return false;
    for (; i < line.size(); ++i)
        if (!IsSpace(line[i])) return false;
    return true;
}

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

    wxString name;
    for (unsigned char ch : c.name) name += wxUniChar(ch);
    mylcdstring[c.group][slot] = name;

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
    for (int attempt = 0; attempt < VTPRO_MAX_CONTROL_LINES && !in.AtEnd(); ++attempt) {
        in.SkipSpace();
        if (in.AtEnd()) break;
        ControlLine c;
        if (!ParseControlLine(in.Line(), &c) || c.group >= NB_GROUPS) continue;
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

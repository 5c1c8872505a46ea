/*
 * Builds the plain-text summary of every assignment as a byte string and writes it through
 * SafeWriteFile. The text holds a banner, the library path and the date, the transport records
 * from mytransport, then for every group a heading and one line for each slot from SLOT_RIBBON up
 * to NB_CONTROLS, read from mycontrol and mylcdstring. A record that CheckMidiStruct reports as
 * PARAM_NOT_DEFINED prints as Undefined Control instead of its LCD and MIDI text.
 */
#include "assignment_summary.h"

#include <cstdio>

#include "cross_functions.h"
#include "library_file.h"

namespace {

const size_t kPathMax = 256;
const char* const kTransportNames[NB_TRANSPORT] = {"Rec button", "Play button", "Backward button", "Stop button",
                                                   "Forward button"};

// One byte per character (its low 8 bits), up to the first NUL.
void AppendBytes(std::string& out, const wxString& text)
{
    for (wxUniChar ch : text) {
        const unsigned code = ch.GetValue();
        // A character above 0xFF keeps only its low byte: U+0141 is written as 0x41.
        if (code == 0) break;
        out += char(code & 0xFF);
    }
}

void AppendMidiString(std::string& out, const All_Params& r)
{
    static const char* digits = "0123456789ABCDEF";
    // Caps the length as StringLength does and writes two upper-case hexadecimal digits per byte
    // with no separator.
    const unsigned length = r.midi_string_length > MIDI_STRING_MAX ? MIDI_STRING_MAX : r.midi_string_length;
    for (unsigned k = 0; k < length; ++k) {
        out += digits[r.midi_string[k] >> 4];
        out += digits[r.midi_string[k] & 15];
    }
}

std::string Number2(int n)
{
    char text[16];
    // Pads to two digits: 5 becomes "05", while 12 is kept as it is.
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

bool IsAscii(const wxString& text)
{
    for (wxUniChar ch : text)
        if (ch.GetValue() > 0x7F) return false;
    return true;
}

}  // namespace

std::string BuildAssignmentSummary(const wxString& libraryPath, const wxString& date,
                                   const std::vector<wxString>& labels)
{
    std::string out;
    out += "************************************\n";
    out += "* VANDORIEL 7Q ASSIGNMENTS SUMMARY *\n";
    out += "************************************\n\n";
    out += "Library file: ";
    // The path is cut to 256 characters before its UTF-8 conversion, so it can take more bytes; it
    // is the only piece written as UTF-8, the others one byte per character.
    const wxString cut = libraryPath.Left(kPathMax);
    const wxScopedCharBuffer path = cut.utf8_str();
    out.append(path.data(), path.length());
    out += "\nDate: ";
    AppendBytes(out, date);
    out += "\n\n***** TRANSPORT BAR *****\n\n";
    for (int t = 0; t < NB_TRANSPORT; ++t) {
        out += "Control " + Number2(t) + " [" + kTransportNames[t] + "] >> [MIDI] ";
        AppendMidiString(out, mytransport[t]);
        out += "\n";
    }
    for (int g = 0; g < NB_GROUPS; ++g) {
        out += "\n\n***** ";
        const wxString& name = mygroupnames[g];
        // A group's own name is used only when it is not empty, not a single space and all ASCII;
        // otherwise the heading reads GROUP 07 for group 7.
        if (!name.empty() && name != " " && IsAscii(name))
            AppendBytes(out, name);
        else
            out += "GROUP " + Number2(g);
        out += " *****\n\n";
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            out += "Control " + Number2(s) + " [";
            // A slot past the end of labels gets empty brackets.
            if (s == SLOT_LFO)
                out += "LFO";
            else if (size_t(s - 4) < labels.size())
                AppendBytes(out, labels[s - 4]);
            out += "] >> ";
            const All_Params& r = mycontrol[g][s];
            if (CheckMidiStruct(&r, uint8_t(s)) == PARAM_NOT_DEFINED) {
                out += "Undefined Control";
            } else {
                out += "[LCD] ";
                AppendBytes(out, mylcdstring[g][s]);
                out += "  [MIDI] ";
                AppendMidiString(out, r);
            }
            out += "\n";
        }
    }
    return out;
}

bool WriteAssignmentSummary(const wxString& path, const wxString& libraryPath, const wxString& date,
                            const std::vector<wxString>& labels)
{
    const std::string text = BuildAssignmentSummary(libraryPath, date, labels);
    // The string's bytes are copied into the vector that SafeWriteFile takes.
    return SafeWriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

/*
 * Converts a 128-entry user curve to and from its text form, one decimal value per line, gives the
 * message for each text fault, and fills a curve from a named model. Successful text stores and
 * every model call set need_to_save_lib.
 */
#include "user_curves_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <wx/intl.h>

#include "cross_functions.h"

wxString UserCurveToText(const uint8_t* curve)
{
    wxString text;
    for (int i = 0; i < USER_CURVE_LEN - 1; ++i) text << wxString::Format("%d\n", curve[i]);
    text << wxString::Format("%d", curve[USER_CURVE_LEN - 1]);
    return text;
}

// Counts newlines plus one, so UserCurveToText's output, which has no final newline, counts 128; a
// trailing newline makes 129, and an empty text counts 1.
int UserCurveTextLineCount(const wxString& text) { return static_cast<int>(text.Freq('\n')) + 1; }

UserCurveTextCheck StoreUserCurveText(const wxString& text, uint8_t* curve)
{
    const int lines = UserCurveTextLineCount(text);
    if (lines != USER_CURVE_LEN) return {CURVE_TEXT_LINE_COUNT, lines};

    wxString::const_iterator c = text.begin();
    for (int line = 0; line < USER_CURVE_LEN; ++line) {
        // Saturates at 128: a long run of digits is out of range, never wraps.
        unsigned value = 0;
        for (; c != text.end() && *c != '\n'; ++c) {
            // The line in the result counts from 0. A carriage return is also a bad character, so
            // text with CRLF line ends is refused.
            if (*c < '0' || *c > '9') return {CURVE_TEXT_BAD_CHARACTER, line};
            value = std::min(128u, value * 10 + static_cast<unsigned>(*c - '0'));
        }
        // An empty line reads as 0 and is accepted.
        if (c != text.end()) ++c;
        // Every character of the line is checked before its value is judged.
        if (value > 127) return {CURVE_TEXT_OUT_OF_RANGE, line};
        // Values are stored line by line, so after a later failure the earlier lines already hold
        // their new values while need_to_save_lib stays unset.
        curve[line] = static_cast<uint8_t>(value);
    }
    need_to_save_lib = true;
    return {CURVE_TEXT_OK, 0};
}

wxString UserCurveTextMessage(const UserCurveTextCheck& check)
{
    switch (check.fault) {
    case CURVE_TEXT_LINE_COUNT:
        return wxString::Format(_("Uncorrect number of values\n(128 values required, found %d)"), check.number);
    case CURVE_TEXT_BAD_CHARACTER:
        return wxString::Format(_("Uncorrect value found at line %d"), check.number);
    case CURVE_TEXT_OUT_OF_RANGE:
        return wxString::Format(_("Uncorrect value found at line %d\nAll values must be between 0 and 127"),
                                check.number);
    case CURVE_TEXT_OK:
        break;
    }
    return wxString();
}

namespace {

// The scale maps 127 to 127 (60.37 * 2.1038 ≈ 127.0) and 10 to 60; 0 is handled apart because
// log10(0) is not finite.
int LogEntry(int i) { return i == 0 ? 0 : static_cast<int>(60.37 * std::log10(static_cast<double>(i))); }
// exp(127 / 26.2) ≈ 127.4 gives 127 at the top, while i = 0 gives 1.
int ExpoEntry(int i) { return static_cast<int>(std::exp(i / 26.2)); }

}  // namespace

bool GenerateUserCurve(const wxString& model, uint8_t* curve)
{
    // Set before the model is checked, so an unknown name, which returns false, marks the library
    // as changed too.
    need_to_save_lib = true;
    int (*entry)(int);
    if (model == "Zeros") entry = [](int) { return 0; };
    else if (model == "Linear") entry = [](int i) { return i; };
    else if (model == "Inv Linear") entry = [](int i) { return 127 - i; };
    else if (model == "Log") entry = LogEntry;
    else if (model == "Inv Log") entry = [](int i) { return 127 - LogEntry(i); };
    else if (model == "Expo") entry = ExpoEntry;
    else if (model == "Inv Expo") entry = [](int i) { return 127 - ExpoEntry(i); };
    else if (model == "Random") entry = [](int) { return std::rand() % 127; };
    else return false;

    for (int i = 0; i < USER_CURVE_LEN; ++i) curve[i] = static_cast<uint8_t>(entry(i) & 0xFF);

    // The formulas miss the intended start of these curves.
    if (model == "Log") curve[1] = 9;
    else if (model == "Inv Log") curve[1] = 118;
    // The first eight entries become 0 for Expo and 127 for Inv Expo; there the formula gives 1,
    // since exp(7 / 26.2) ≈ 1.3.
    for (int i = 0; i < 8; ++i) {
        if (model == "Expo") curve[i] = 0;
        else if (model == "Inv Expo") curve[i] = 127;
    }
    return true;
}

// The two user curves as text (one value per line), their check, and the
// generator of the predefined curve models. No GUI.
#pragma once

#include <cstdint>
#include <wx/string.h>

// 128 lines, entry i on line i in decimal; every line but the last ends with "\n".
wxString UserCurveToText(const uint8_t* curve);

// Lines of a text as a multi-line text control counts them: one more than its newlines.
int UserCurveTextLineCount(const wxString& text);

enum UserCurveTextFault {
    CURVE_TEXT_OK,
    CURVE_TEXT_LINE_COUNT,    // number: the lines found
    CURVE_TEXT_BAD_CHARACTER, // number: the line, counted from 0
    CURVE_TEXT_OUT_OF_RANGE,  // number: the line, counted from 0
};

struct UserCurveTextCheck {
    UserCurveTextFault fault;
    int number;
};

// Reads the text into the curve line by line, storing each valid line at once, so the
// lines before a faulty one stay stored. An empty line reads 0. Only a text of 128 valid
// lines sets need_to_save_lib.
UserCurveTextCheck StoreUserCurveText(const wxString& text, uint8_t* curve);

// The "Curve error" text of a failed check (empty for CURVE_TEXT_OK).
wxString UserCurveTextMessage(const UserCurveTextCheck& check);

// Fills the curve from a model name ("Zeros", "Linear", "Inv Linear", "Log", "Inv Log",
// "Expo", "Inv Expo", "Random"); any other name leaves it unchanged and returns false.
// Sets need_to_save_lib in every case.
bool GenerateUserCurve(const wxString& model, uint8_t* curve);

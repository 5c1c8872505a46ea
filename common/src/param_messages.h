// The messages of the parameter check codes and the tempo text check: plain
// functions over the configuration set, no GUI.
#pragma once

#include <cstdint>
#include <wx/string.h>

#define TEMPO_MIN_BPM  30
#define TEMPO_MAX_BPM  255

// The text of a code with its number filled in: 10 for code 3, 21 for code 8,
// stringLength for codes 9 to 12, 30 and 255 for codes 24 and 25. Codes without
// a text of their own (1, 4, 22, above 27) give "Unknown error".
wxString ParamCodeText(uint8_t code, unsigned stringLength);

// Whether the message starts with the "Group - Control" line: all codes but 24 to 26.
bool ParamCodeHasHeader(uint8_t code);

// Whether showing the code makes the failing control current: all but 0, 2, 3 and 24 to 26.
bool ParamCodeSelectsControl(uint8_t code);

// The whole message for a code about a slot of a group; the string length of codes
// 9 to 12 is the one of that slot's record (the transport record for slots 0 to 4).
wxString ParamErrorMessage(uint8_t code, int group, int slot);

// The tempo text as a number: decimal digits only, saturating far above 255
// (never wrapping); an empty text or one with any other character gives 0.
unsigned TempoTextValue(const wxString& text);

// 0 when the tempo text reads 30 to 255; otherwise PARAM_TEMPO_TOO_LOW or
// PARAM_TEMPO_TOO_HIGH, with the text that corrects it ("030" or "255") in *corrected.
uint8_t CheckTempoText(const wxString& text, wxString* corrected);

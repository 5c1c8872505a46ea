// Built-in pictures served outside the panel's picture table.
#pragma once

#include <wx/icon.h>

#include <wx/image.h>
#include <wx/string.h>

// The 16 x 16 warning icon of the group-range warning dialog ("warning_ico.gif").
wxIcon GetWarningIcon();

// Decodes XPM data whose colours are all "#RRGGBB" (1 or 2 characters a pixel);
// an invalid image for anything else, which the toolkit's decoder then handles.
wxImage DecodeOwnXpm(const char* const* xpm);

// A built-in picture by name as an image (what GetBitmapResource makes its bitmap
// from); an invalid image for an unknown name.
wxImage GetImageResource(const wxString& name);

// Asking the user for a file path: the toolkit's file dialog, replaceable in tests
// (the native chooser cannot be answered by the dialog test hook).
#pragma once

#include <functional>
#include <wx/string.h>

class wxWindow;

using FilePathAsker = std::function<wxString(wxWindow* parent, const wxString& title,
                                             const wxString& wildcard, long style)>;

// The chosen path in full form, or an empty string when the dialog was cancelled.
wxString AskFilePath(wxWindow* parent, const wxString& title, const wxString& wildcard, long style);

// Replaces the dialog; an empty function restores it.
void SetFilePathAsker(FilePathAsker asker);

// Where the dialogs start: lib/ in the working folder when it exists, else the working folder.
wxString DefaultLibraryFolder();

/*
 * Asks the user for a file path, either through an asker function that SetFilePathAsker stores or,
 * when none is set, through the toolkit's file dialog opened in the library folder; an empty
 * result means the user cancelled.
 */
#include "vt7q_file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {
// Function-local static, so AskFilePath and SetFilePathAsker share one asker, which exists from
// its first use on.
FilePathAsker& Asker()
{
    static FilePathAsker asker;
    return asker;
}
}  // namespace

wxString AskFilePath(wxWindow* parent, const wxString& title, const wxString& wildcard, long style)
{
    // An empty std::function tests false, so resetting the asker brings the real dialog back.
    if (Asker()) return Asker()(parent, title, wildcard, style);
    wxFileDialog dialog(parent, title, DefaultLibraryFolder(), wxEmptyString, wildcard, style);
    if (dialog.ShowModal() != wxID_OK) return wxEmptyString;
    return dialog.GetPath();
}

void SetFilePathAsker(FilePathAsker asker) { Asker() = std::move(asker); }

wxString DefaultLibraryFolder()
{
    const wxString cwd = wxFileName::GetCwd();
    wxFileName lib(cwd, wxEmptyString);
    lib.AppendDir("lib");
    return lib.DirExists() ? lib.GetPath() : cwd;
}

// The readable summary of every assignment, as the bytes of the text file.
#pragma once

#include <string>
#include <vector>
#include <wx/string.h>

// labels: the chained-control list (item k names slot k + 4; item 0 is "None").
// date: the local date as "YYYY-MM-DD". Every piece is copied, never read as a format.
std::string BuildAssignmentSummary(const wxString& libraryPath, const wxString& date,
                                   const std::vector<wxString>& labels);

// The summary written to path through the safe file replacement: an existing file is
// replaced only by the whole text. False when it could not be written.
bool WriteAssignmentSummary(const wxString& path, const wxString& libraryPath, const wxString& date,
                            const std::vector<wxString>& labels);

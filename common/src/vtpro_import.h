// The Vandoriel Pro text library (".vtl") read into the configuration set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>

#define VTPRO_MAX_CONTROL_LINES 147
#define VTPRO_UNREADABLE 22
// Far more than three header lines and 147 control lines need.
#define VTPRO_MAX_FILE_SIZE (4u << 20)

// Checks the control just imported (group, slot) and returns its check code;
// a code above 4 stops the import.
using VtProCheck = std::function<uint8_t(int group, int slot)>;

// The slot of a control key, or -1 for a key outside the table.
int VtProSlotFromKey(int key);

// The text of the file at path: false for a file that cannot be opened or read, that is
// no regular file (a folder, a device, a pipe) or that holds more than VTPRO_MAX_FILE_SIZE.
bool ReadVtProFile(const wxString& path, std::vector<char>* text);

// Reads the text into the set: records and LCD names of the control lines, then default
// group names, parameters (for fw_version_float) and identity curves. CurrentGroup and
// ControlIndex are left at the last control read. Returns the check code of the last
// control checked, 0 when no control line applied.
uint8_t ImportVtProText(const char* text, size_t size, const VtProCheck& check);

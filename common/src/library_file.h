// The binary library file: the image of a whole configuration set, the reader of
// its three layouts, and the file helpers the library and text exports share.
// Plain data and functions: no GUI.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "cross_functions.h"

#define LIBRARY_HEADER_TEXT     "Software Version "
// The software version string; the library file carries it after the header text.
#define LIBRARY_SOFTWARE_VERSION "1.6  -  Oct 2011"
#define LIBRARY_HEADER_LEN      17
#define LIBRARY_VERSION_LEN     16
#define LIBRARY_LCD_FIELD_LEN   LCD_STRING_LEN
#define LIBRARY_GROUP_FIELD_LEN GROUP_NAME_LEN

// Offsets of the blocks in the current layout.
#define LIBRARY_OFFSET_TRANSPORT    33
#define LIBRARY_OFFSET_GROUPS       193
#define LIBRARY_OFFSET_GROUP_NAMES  62689
#define LIBRARY_OFFSET_COMMON       62983
#define LIBRARY_OFFSET_CURVE_1      63025
#define LIBRARY_OFFSET_CURVE_2      63153
#define LIBRARY_SLOT_BYTES          48  // record and LCD name field
#define LIBRARY_GROUP_BYTES         2976

// Complete sizes of the three layouts.
#define LIBRARY_FILE_SIZE            63281
#define LIBRARY_FILE_SIZE_V14        63279
#define LIBRARY_FILE_SIZE_BEFORE_14  63245

enum LibraryLayout {
    LIBRARY_LAYOUT_CURRENT,
    LIBRARY_LAYOUT_V14,        // 40 bytes of parameters: no bytes 34 and 35
    LIBRARY_LAYOUT_BEFORE_14,  // no header, 39 bytes of parameters: no bytes 33 to 35
};

// A whole configuration set as the library file holds it.
struct LibrarySet {
    All_Params transport[NB_TRANSPORT];
    All_Params controls[NB_GROUPS][NB_CONTROLS];  // slots 5 to 66 used
    wxString lcd[NB_GROUPS][NB_CONTROLS];         // slots 5 to 66 used
    wxString groupNames[NB_GROUPS];
    uint8_t common[COMMON_PARAMS_LEN];
    uint8_t curve1[USER_CURVE_LEN];
    uint8_t curve2[USER_CURVE_LEN];
};

// Where the parts of a set live: a LibrarySet, or the process-wide configuration set.
struct LibrarySetRef {
    All_Params* transport;                // NB_TRANSPORT records
    All_Params (*controls)[NB_CONTROLS];  // NB_GROUPS groups
    wxString (*lcd)[NB_CONTROLS];
    wxString* groupNames;
    uint8_t* common;
    uint8_t* curve1;
    uint8_t* curve2;
};
LibrarySetRef RefTo(LibrarySet& set);
LibrarySetRef ProcessWideSet();

// The file image of a set in the current layout (LIBRARY_FILE_SIZE bytes).
std::vector<uint8_t> BuildLibraryImage(const LibrarySetRef& set);
std::vector<uint8_t> BuildLibraryImage(const LibrarySet& set);

// Reads an image of any layout into set, in place, and returns the layout. Never reads
// past size. Where the image ends early: a group name gets its default name, a user
// curve becomes all zeros, and every other byte or name the image does not hold keeps
// what set held before (an LCD field cut by the end gives the name of the bytes it holds).
LibraryLayout ReadLibraryImage(const uint8_t* data, size_t size, const LibrarySetRef& set);
inline LibraryLayout ReadLibraryImage(const uint8_t* data, size_t size, LibrarySet& set)
{
    return ReadLibraryImage(data, size, RefTo(set));
}

// The library file at path read into the process-wide set: false, with the set
// unchanged, when the file cannot be read. *layout tells which layout it had.
bool LoadLibraryFile(const wxString& path, LibraryLayout* layout);
// The process-wide set written to path in the current layout, through SafeWriteFile.
bool SaveLibraryFile(const wxString& path);

// Older layouts kept Jump/Hook once for the device (bit 6 of the automation byte):
// copies it into switch_mode of the defined records of slots 5 to 49 of every group
// (an undefined record stays as it is).
void UpdateIndividualHookFromOldGlobal(All_Params (*controls)[NB_CONTROLS], uint8_t automation);

// Name fields: the name's bytes up to its first NUL and at most len, then zeros.
void WriteNameField(uint8_t* field, const wxString& name, unsigned len);
wxString ReadNameField(const uint8_t* field, unsigned len);
void AssignNameField(wxString& name, const uint8_t* field, unsigned len);

// Reads at most maxBytes from the start of a file; false when it cannot be read.
bool ReadFileHead(const wxString& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Replaces the file at path by bytes, or leaves it as it was. The bytes go to a
// temporary file beside the target (its name kept within the folder's name limit),
// which is then renamed over it; the target keeps its permission bits, a symbolic link
// stays and its target is replaced, and an existing file that may not be written is
// refused. Where the folder takes no new file but the file may be written, it is
// written in place; so is a target that is no regular file (a FIFO, a device), as a
// plain open would, but without waiting: a FIFO nobody reads is refused. An error of
// the close fails the write too. False on any failure.
bool SafeWriteFile(const wxString& path, const std::vector<uint8_t>& bytes);
// The close SafeWriteFile ends each file with (::close); tests put in one that fails as
// a full quota or a network file system fails only there.
extern int (*SafeWriteClose)(int fd);

// The preset file "qnflib.xvt": loading it into memory and reading its
// libraries ("LIBR") and their parameters ("CTRL") into assignment records.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "cross_functions.h"
#include "riff_tools.h"

#define PRESET_NAME_SIZE   128  // a library or parameter name and its zero byte
#define PRESET_FILE_MAX    (16u * 1024u * 1024u)  // larger files are refused

extern char QnfLib[512];
extern uint8_t* Libfiledata;
extern uint64_t presetfiledatalength;
extern _RT_FILE LibHnd;
extern _RTCKINFO LibChunk;
extern _RTCKINFO CtrlChunk;
extern _RTCKINFO Chunk;

// Reads the whole file into Libfiledata once and returns its length; 0 (and
// no image) when the file is missing, cannot be opened, is empty, is larger
// than PRESET_FILE_MAX or cannot be read whole. Shows nothing.
uint32_t RT_LoadFileInRam(const char* name);
// Frees the image (Exit).
void RT_FreeFileInRam();

// The readers report their messages through this hook, with the caption
// "Error while opening presets"; without a hook messages are dropped.
typedef void (*PresetMessageHook)(const wxString& text, const wxString& caption);
PresetMessageHook SetPresetMessageHook(PresetMessageHook hook);

int FillLibTab(char (*tab)[PRESET_NAME_SIZE], int count);
int FillCtrlTab(const char* libname, char (*tab)[PRESET_NAME_SIZE], int count);
// Fills record and lcd from the parameter; both stay untouched on failure.
int GetKnob(const char* libname, const char* paramname, All_Params* record, wxString* lcd);
int GetLibChunk(_RT_FILE* hnd, char* name);
// Searches the current library (LibChunk) only.
int GetCtrlChunk(_RT_FILE* hnd, char* name);
uint8_t CharToHex(char c);
char HexToChar(uint8_t v);

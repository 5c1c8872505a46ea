// The MIDI port layer: one input and one output stream through PortMidi.
// Every device operation opens the output, then the input, and closes the
// input, then the output; nothing stays open between operations.
#pragma once

#include <portmidi.h>

#include <cstdint>
#include <wx/string.h>

#define MIDI_BUFFER_SIZE       1024    // events, both streams
#define MIDI_OUT_LATENCY       1       // ms
#define MIDI_IN_FILTER         0xFF00  // every system real-time message
#define MIDI_SYSEX_TIMESTAMP   20
#define MIDI_QUEUED_LIMIT      1000    // events drained before a send without complaint
#define MIDI_EMPTY_TRIES       100     // polls that report data a read does not deliver
#define MIDI_OPEN_DRAIN_MAX    (2 * MIDI_BUFFER_SIZE)  // events dropped at most when opening

// Valid from a successful open to the matching close; NULL otherwise.
extern PortMidiStream* midiIn;
extern PortMidiStream* midiOut;

// Shows a modal box (text, caption) with an OK button, centred, no parent.
// The application installs one at start-up; until then nothing is shown.
typedef void (*MidiMessageBoxFn)(const wxString& text, const wxString& caption);
MidiMessageBoxFn SetMidiMessageBox(MidiMessageBoxFn box);   // returns the previous one

// 0: open. 1: the open failed (PortMidi's error shown). Events already waiting
// are dropped; the real-time filter is set.
int Open_Midi_In(PmDeviceID device);
// 0: open. 1: the open failed (PortMidi's error shown).
int Open_Midi_Out(PmDeviceID device);
// 0, or 1 after the error box. Closing a closed stream does nothing.
int Close_Midi_In();
int Close_Midi_Out();
// 1 when it read and dropped one waiting event, 0 when none was waiting.
int EmptyMidiInBuffer();
// Drops what the input holds, then writes the SysEx (F0 ... F7). Returns 0,
// or PortMidi's (negative) error when the write failed; shows nothing.
int SendSysexToMidiOut(const uint8_t* message);
// Drops what the input holds; complains when it holds MIDI_QUEUED_LIMIT or more.
void WaitQueuedData();
// 0 for a code of 0 or more; 1 after showing PortMidi's text for a negative one.
int Debug(PmError code);
int DebugStream(PmError code);

// The MIDI port layer. See Midi_Ios.h.
#include "Midi_Ios.h"

#include <wx/translation.h>

PortMidiStream* midiIn = NULL;
PortMidiStream* midiOut = NULL;

namespace {

void NoBox(const wxString&, const wxString&) {}

MidiMessageBoxFn message_box = NoBox;

}  // namespace

MidiMessageBoxFn SetMidiMessageBox(MidiMessageBoxFn box)
{
    MidiMessageBoxFn previous = message_box;
    message_box = box ? box : NoBox;
    return previous;
}

int Debug(PmError code)
{
    if (code >= 0)
        return 0;
    message_box(wxString::FromUTF8(Pm_GetErrorText(code)), _("MIDI Error... !"));
    return 1;
}

int DebugStream(PmError)
{
    return 0;
}

int Open_Midi_In(PmDeviceID device)
{
    if (Debug(Pm_OpenInput(&midiIn, device, NULL, MIDI_BUFFER_SIZE, NULL, NULL))) {
        midiIn = NULL;
        return 1;
    }
    Pm_SetFilter(midiIn, MIDI_IN_FILTER);
    // What arrived before the filter was set is stale: drop all of it.
    for (int n = 0; n < MIDI_OPEN_DRAIN_MAX && EmptyMidiInBuffer(); ++n) {
    }
    return 0;
}

int Open_Midi_Out(PmDeviceID device)
{
    if (Debug(Pm_OpenOutput(&midiOut, device, NULL, MIDI_BUFFER_SIZE, NULL, NULL, MIDI_OUT_LATENCY))) {
        midiOut = NULL;
        return 1;
    }
    return 0;
}

static int CloseStream(PortMidiStream*& stream)
{
    if (!stream)
        return 0;
    PmError err = Pm_Close(stream);
    stream = NULL;
    return Debug(err);
}

int Close_Midi_In()
{
    return CloseStream(midiIn);
}

int Close_Midi_Out()
{
    return CloseStream(midiOut);
}

int EmptyMidiInBuffer()
{
    PmEvent event;
    for (int tries = 0; tries < MIDI_EMPTY_TRIES; ++tries) {
        if (Pm_Poll(midiIn) != pmGotData)
            return 0;
        if (Pm_Read(midiIn, &event, 1) == 1)
            return 1;
    }
    return 0;
}

void WaitQueuedData()
{
    if (!midiIn)
        return;
    PmEvent event;
    int count = 0;
    // An error counts like an event: at most MIDI_QUEUED_LIMIT + 1 reads.
    while (Pm_Read(midiIn, &event, 1) != 0 && ++count <= MIDI_QUEUED_LIMIT) {
    }
    if (count >= MIDI_QUEUED_LIMIT)
        message_box(_("There are still data into the input buffer"), _("MIDI error"));
}

int SendSysexToMidiOut(const uint8_t* message)
{
    WaitQueuedData();
    return Pm_WriteSysEx(midiOut, MIDI_SYSEX_TIMESTAMP, const_cast<unsigned char*>(message));
}

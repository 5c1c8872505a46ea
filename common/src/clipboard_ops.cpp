/*
 * Implements copy, paste and clear for one control record and for a whole group over the shared
 * configuration arrays. A control copy holds the record by value and, for slots 5-66, its LCD
 * name. A group copy holds only the group index, so PasteGroup reads the source group as it stands
 * at paste time. Paste and clear set need_to_save_lib; copies set only the availability flags.
 */
#include "clipboard_ops.h"

All_Params mycontrolCopy;
wxString mylcdstringCopy;
bool control_paste_available = false;
bool group_paste_available = false;

namespace {

bool ValidGroup(int group) { return group >= 0 && group < NB_GROUPS; }
bool HasLcdName(int slot) { return slot >= SLOT_RIBBON && slot < NB_CONTROLS; }

}  // namespace

void CopyControl(int group, int slot)
{
    const All_Params* record = GetParamsPtr(group, slot);
    if (!record) return;
    mycontrolCopy = *record;
    // A transport slot (0-4) has no LCD name, so the name from an earlier copy stays in the
    // clipboard and a later paste onto slots 5-66 writes it.
    if (HasLcdName(slot)) mylcdstringCopy = mylcdstring[group][slot];
    control_paste_available = true;
}

void PasteControl(int group, int slot)
{
    All_Params* record = GetParamsPtr(group, slot);
    if (!record) return;
    *record = mycontrolCopy;
    if (HasLcdName(slot)) mylcdstring[group][slot] = mylcdstringCopy;
    need_to_save_lib = true;
}

void ClearControl(int group, int slot)
{
    All_Params* record = GetParamsPtr(group, slot);
    if (!record) return;
    // Flag 0 only zeroes the first 12 bytes, so the group and slot passed here do not change the
    // result.
    InitMidiStruct(record, uint8_t(HasLcdName(slot) ? group : 0), uint8_t(slot), 0);
    if (HasLcdName(slot)) mylcdstring[group][slot].clear();
    need_to_save_lib = true;
}

void CopyGroup(int group, int* copied_group)
{
    if (!ValidGroup(group)) return;
    *copied_group = group;
    group_paste_available = true;
}

void PasteGroup(int from, int to)
{
    if (!ValidGroup(from) || !ValidGroup(to)) return;
    // Slots 0-4 are skipped because GetParamsPtr serves them from the transport array shared by
    // every group.
    for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
        mycontrol[to][s] = mycontrol[from][s];
        mylcdstring[to][s] = mylcdstring[from][s];
    }
    need_to_save_lib = true;
}

void ClearGroup(int group)
{
    if (!ValidGroup(group)) return;
    if (group == 0)
        for (int s = 0; s < NB_TRANSPORT; ++s) InitMidiStruct(&mytransport[s], 0, uint8_t(s), 0);
    for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
        InitMidiStruct(&mycontrol[group][s], uint8_t(group), uint8_t(s), 0);
        mylcdstring[group][s].clear();
    }
    need_to_save_lib = true;
}

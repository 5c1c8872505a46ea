// Transfers of the global and realtime parameters, the group names and the user
// curves, and the current-group message. The two sequences run inside an operation
// that already holds the ports and `programming`; the group sync is one of its own.
#include "vt7q_config_ui.h"

#include <cstring>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/utils.h>

#include "Midi_Ios.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"

namespace {

void DefaultPause(unsigned int ms) { wxMilliSleep(ms); }

const unsigned kCurvePauseMs = 10;
const unsigned kNamePauseMs = 150;
const unsigned kParamPauseMs = 100;
const unsigned kCurveHalf = USER_CURVE_LEN / 2;

void FlashLeds()
{
    if (!pVT7QView) return;
    pVT7QView->UpdateMidiLeds(true, 0);
    pVT7QView->UpdateMidiLeds(true, 1);
}

uint8_t StepGroup(const GlobalTransferStep& step)
{
    return static_cast<uint8_t>(step.group < 0 ? CurrentGroup : step.group);
}

bool StepApplies(const GlobalTransferStep& step) { return !FwBelow(step.from_tenths); }

// Where a step's value lives in the configuration set (group names aside).
uint8_t* StepTarget(uint8_t id)
{
    switch (id) {
    case COMMON_PARAM_USER_CURVE_1_LOW: return user_curve_1;
    case COMMON_PARAM_USER_CURVE_1_HIGH: return user_curve_1 + kCurveHalf;
    case COMMON_PARAM_USER_CURVE_2_LOW: return user_curve_2;
    case COMMON_PARAM_USER_CURVE_2_HIGH: return user_curve_2 + kCurveHalf;
    default: return common_params + id;
    }
}

size_t StepBytes(uint8_t id) { return id >= COMMON_PARAM_USER_CURVE_1_LOW ? kCurveHalf : 1; }

// An accepted reply, decoded into scratch, replaces the step's value.
void StoreReceived(const GlobalTransferStep& step, const uint8_t* scratch)
{
    if (step.id == COMMON_PARAM_GROUP_NAME) {
        mygroupnames[step.group] = BytesToText(scratch, GROUP_NAME_LEN);
        return;
    }
    std::memcpy(StepTarget(step.id), scratch, StepBytes(step.id));
}

// The data a write of the step sends (for a name: 15 bytes, filled by the builder).
void StepData(const GlobalTransferStep& step, uint8_t* data)
{
    if (step.id == COMMON_PARAM_GROUP_NAME)
        GroupNameToSendBytes(mygroupnames[step.group], data);
    else
        std::memcpy(data, StepTarget(step.id), StepBytes(step.id));
}

// Sends a built message; false after PortMidi's text when the write failed, which
// ends the whole operation as a time-out does.
bool Send(const uint8_t* message)
{
    const int sent = SendSysexToMidiOut(message);
    if (sent >= 0) return true;
    Debug(static_cast<PmError>(sent));
    must_finish_midi = true;
    return false;
}

}  // namespace

void (*TransferPause)(unsigned int ms) = DefaultPause;

uint8_t vt7q_config_ui::UploadSelectedParametersFromVt7Q()
{
    FlashLeds();
    if (m_Gauge) {
        m_Gauge->SetRange(GLOBAL_TRANSFER_STEPS);
        m_Gauge->SetValue(0);
    }
    uint8_t message[SYSEX_BUF_LEN];
    uint8_t answer[SYSEX_BUF_LEN];
    std::memset(answer, 0, sizeof answer);
    int result = 0;          // not 0 once a step failed: the later steps are skipped
    uint8_t stepResult = 0;  // the last exchange's result, which the upload returns
    uint8_t failure = 0;     // the status to report, 0 for none (success, cancel, a write error)
    for (const GlobalTransferStep& step : kGlobalTransferSteps) {
        if (StepApplies(step) && result == 0 && !must_finish_midi) {
            FlashLeds();
            const uint8_t group = StepGroup(step);
            uint8_t scratch[kCurveHalf + 1] = {0};
            const uint8_t length = Vt7q_Common_Param_To_Sysex(SYSEX_MODE_REQUEST, step.id, scratch, message, group);
            if (length == SYSEX_INVALID_REQUEST) {
                result = failure = stepResult = SYSEX_INVALID_REQUEST;
            } else if (!Send(message)) {
                result = 1;
                stepResult = 0;
            } else {
                uint8_t status = SYSEX_MISSING_ANSWER;
                result = WaitIncomingSysex(SYSEX_REPLY_COMMON_PARAM, answer, scratch, 1000, &status, false, step.id,
                                           group);
                stepResult = static_cast<uint8_t>(result);
                const bool cancelled = result == 0 && status == 0 && must_finish_midi;
                if (result == 0 && status >= 1 && status < 240) {
                    StoreReceived(step, scratch);
                } else if (!cancelled) {
                    failure = status;
                    if (result == 0) result = 1;
                }
            }
        }
        if (step.id >= COMMON_PARAM_USER_CURVE_1_LOW && step.id <= COMMON_PARAM_USER_CURVE_2_LOW)
            TransferPause(kCurvePauseMs);
        SetGaugeIfChanged(m_Gauge, step.gauge);
    }
    if (failure != 0) DisplaySysexError(failure, answer);
    need_to_save_lib = true;
    UpdateWholeGlobalParamsWindows();
    return stepResult;
}

uint8_t vt7q_config_ui::DownloadSelectedParametersToVt7Q()
{
    FlashLeds();
    if (m_Gauge) {
        m_Gauge->SetRange(GLOBAL_TRANSFER_STEPS);
        m_Gauge->SetValue(0);
    }
    uint8_t message[SYSEX_BUF_LEN];
    uint8_t data[kCurveHalf + 1];
    uint8_t result = 0;
    bool writeFailed = false;
    auto write = [&](const GlobalTransferStep& step) {
        FlashLeds();
        std::memset(data, 0, sizeof data);
        StepData(step, data);
        const uint8_t length = Vt7q_Common_Param_To_Sysex(SYSEX_MODE_WRITE, step.id, data, message, StepGroup(step));
        if (length == SYSEX_INVALID_REQUEST)
            result = SYSEX_INVALID_REQUEST;
        else if (!Send(message))
            writeFailed = true;
    };

    // Byte 5, then the 21 group names, each followed by a yield and a pause.
    const GlobalTransferStep* step = kGlobalTransferSteps;
    if (!must_finish_midi) {
        write(*step);
        if (!writeFailed) TransferPause(kNamePauseMs);
        SetGaugeIfChanged(m_Gauge, step->gauge);
    }
    for (++step; step->id == COMMON_PARAM_GROUP_NAME && !must_finish_midi && !writeFailed; ++step) {
        if (result == 0) write(*step);
        if (writeFailed) break;
        SetGaugeIfChanged(m_Gauge, step->gauge);
        wxYieldIfNeeded();
        TransferPause(kNamePauseMs);
    }

    // The parameters and curves by firmware; the gauge counts the writes made.
    if (result == 0 && !writeFailed) {
        const GlobalTransferStep* const end = kGlobalTransferSteps + GLOBAL_TRANSFER_STEPS;
        const GlobalTransferStep* last = nullptr;
        for (const GlobalTransferStep* s = step; s < end; ++s)
            if (StepApplies(*s)) last = s;
        int gauge = step->gauge;
        for (; step < end && result == 0 && !must_finish_midi; ++step) {
            if (!StepApplies(*step)) continue;
            write(*step);
            if (result != 0 || writeFailed) break;
            SetGaugeIfChanged(m_Gauge, gauge++);
            if (step == last) break;
            wxYieldIfNeeded();
            TransferPause(kParamPauseMs);
        }
    }
    if (!writeFailed) TransferPause(kParamPauseMs);
    if (result != 0) {
        uint8_t none[SYSEX_BUF_LEN] = {0};
        DisplaySysexError(result, none);
    }
    return result;
}

void vt7q_config_ui::UpdateCurrentGroupOnVt7q()
{
    if (programming) return;  // one device operation at a time
    int inDevice = -1;
    int outDevice = -1;
    if (!SelectedPorts(&inDevice, &outDevice)) return;
    programming = true;
    ManageButtons();
    must_finish_midi = false;
    if (Open_Midi_Out(outDevice) == 0) {
        if (Open_Midi_In(inDevice) == 0) {
            FlashLeds();
            uint8_t group = static_cast<uint8_t>(CurrentGroup);
            uint8_t message[SYSEX_BUF_LEN];
            const uint8_t length =
                Vt7q_Common_Param_To_Sysex(SYSEX_MODE_WRITE, COMMON_PARAM_CURRENT_GROUP, &group, message, group);
            if (length != SYSEX_INVALID_REQUEST) Send(message);
            Close_Midi_In();
        }
        Close_Midi_Out();
    }
    programming = false;
    ManageButtons();
    must_finish_midi = false;
}

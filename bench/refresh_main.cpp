// The assignment refresh timed in the running editor: all 67 controls of group 0 selected
// (records differing in some fields, so the mask is computed in full) against one control.
// Ports come from the PortMidi stand-in, so start-up shows no box. RUNS: refreshes of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"

namespace {

// Fields every record shares change between runs, so each refresh shows new values.
void VarySharedFields(int run)
{
    for (int s = 0; s < NB_CONTROLS; ++s) {
        All_Params* p = GetParamsPtr(0, s);
        p->std_mode = static_cast<uint8_t>(run % 2 ? 0x85 : 0x0A);
        p->set_autosend(static_cast<uint8_t>(run % 2));
        p->set_curve_model(static_cast<uint8_t>(run % 2 ? CURVE_USER_1 : CURVE_LOG));
        p->midi_string[1] = static_cast<uint8_t>(run % 2 ? 0x07 : 0x0A);
    }
}

double MedianMicroseconds(int runs, bool all)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        VarySharedFields(i);
        ControlIndex = 8;
        all_selected_ctrl.Clear();
        if (all) {
            for (int s = 0; s < NB_CONTROLS; ++s) all_selected_ctrl.Add(s);
        } else {
            all_selected_ctrl.Add(ControlIndex);
        }
        const auto start = std::chrono::steady_clock::now();
        pui->UpdateWholeParamWindows();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        wxTheApp->Yield(true);  // let the repaint the refresh asked for happen between runs
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

// No arguments are passed on: the editor would take the first as a library file to open.
int main(int, char** argv)
{
    int argc = 1;
    pm_stub::SetDevices({{"Bench In", true, false}, {"Bench Out", false, true}});
    wxApp::SetInstance(new VT7QApp);
    if (!wxEntryStart(argc, argv)) return 2;
    wxLog::EnableLogging(false);
    if (!wxTheApp->OnInit() || !pui) return 3;
    offline_mode = true;
    fw_version_float = 1.8f;
    hw_version_float = 1.2f;
    CurrentGroup = 0;
    for (int s = 0; s < NB_CONTROLS; ++s) {
        All_Params* p = GetParamsPtr(0, s);
        InitMidiStruct(p, 0, static_cast<uint8_t>(s), 1);
        p->max_value = static_cast<uint8_t>(100 + s % 3);
        p->min_value = static_cast<uint8_t>(s % 5);
        p->midi_channel_position = static_cast<uint8_t>(s % 2);
        mylcdstring[0][s] = wxString::Format("    CC # %03d", s);
    }
    const char* runsText = std::getenv("RUNS");
    const int runs = runsText ? std::max(1, std::atoi(runsText)) : 200;

    const double all = MedianMicroseconds(runs, true);
    const double one = MedianMicroseconds(runs, false);

    std::printf("refresh, 67 controls selected: median %.0f us\n", all);
    std::printf("refresh, 1 control selected:   median %.0f us\n", one);
    std::printf("ratio 67 / 1: %.2f (target: 67 controls within 16000 us)\n", all / one);

    m_pVT7QMainFrame->Close(true);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return all <= 16000.0 ? 0 : 1;
}

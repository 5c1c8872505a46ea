// Download All and Upload All of a whole defined set (groups 0-20; BENCH_END_GROUP=n for
// a shorter run) against the simulated device behind the PortMidi stand-in, with the real
// 1 ms pause of the receive loop, RUNS times (default 3); the median ratio of each measure.
// (a) a device paced like a DIN line: elapsed time against the wire time of the bytes
//     exchanged (3125 bytes a second); (b) an instant device: elapsed time against the
//     polling cycles times the 1 ms pause, timed alone just before and after the run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

namespace {

// The proposal is answered No; the parameter checks' stand-in is acknowledged; any
// other box is counted as a failure of the run.
class AnswerBoxes : public wxModalDialogHook {
public:
    int unexpected = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box && box->GetCaption() == "Info") return wxID_NO;
        if (box && box->GetCaption() == "Not available" && box->GetMessage().StartsWith("Checking")) return wxID_OK;
        ++unexpected;
        std::fprintf(stdout, "unexpected box: %s\n",
                     box ? static_cast<const char*>((box->GetCaption() + ": " + box->GetMessage()).utf8_str())
                         : "dialog");
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

long cycles = 0;
void CountedPause()
{
    ++cycles;
    wxMilliSleep(1);
}

void Press(int id)
{
    wxWindow* button = pui->FindWindow(id);
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
}

void FillModel()
{
    for (int g = 0; g < NB_GROUPS; ++g)
        for (int s = 0; s < NB_CONTROLS; ++s) {
            All_Params p;
            std::memset(&p, 0, sizeof p);
            const uint8_t n = uint8_t((s * 3 + g * 7) % 128);
            p.std_mode = n;
            p.ctrl_options = 0x08;
            p.midi_string_length = 3;
            p.midi_channel_position = 1;
            p.ctrl_value_position_1 = 3;
            p.max_value = 127;
            p.midi_string[0] = 0xB0;
            p.midi_string[1] = n;
            *GetParamsPtr(g, s) = p;
            if (s >= NB_TRANSPORT) mylcdstring[g][s] = wxString::Format("Group %02d ctl %02d", g, s);
        }
}

// The mean length of the 1 ms pause alone.
double TimePause()
{
    const int kPauses = 500;
    wxStopWatch watch;
    for (int i = 0; i < kPauses; ++i) wxMilliSleep(1);
    return watch.TimeInMicro().ToDouble() / 1000.0 / kPauses;
}

struct Run {
    double ms;
    long cycles;
    double wireMs;
};

Run Measure(simdev::SimDevice& device, int button)
{
    device.ClearLog();
    cycles = 0;
    // A click's handler runs inside the main loop: the receive loop's yields work on it,
    // not on a temporary loop each time.
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    wxStopWatch watch;
    Press(button);
    const double ms = watch.TimeInMicro().ToDouble() / 1000.0;
    size_t bytes = 0;
    for (const simdev::LogEntry& e : device.Log()) bytes += e.bytes.size();
    return {ms, cycles, 1000.0 * double(bytes) / 3125.0};
}

}  // namespace

int main(int argc, char** argv)
{
    AnswerBoxes answers;
    answers.Register();
    char home[] = "/tmp/vt7q-bench-XXXXXX";
    if (!mkdtemp(home)) return 2;
    setenv("HOME", home, 1);

    pm_stub::Reset();
    simdev::SimDevice device;
    device.Plug();
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");

    wxApp::SetInstance(new VT7QApp);
    if (!wxEntryStart(argc, argv)) return 2;
    wxLog::EnableLogging(false);
    if (!wxTheApp->OnInit()) return 2;
    Press(ID_BUTTON_GET_IDENTITY);
    if (!vt7q_connected) {
        std::fprintf(stderr, "the simulated device did not connect\n");
        return 1;
    }
    pui->m_Notebook->SetSelection(3);
    pui->m_SpinStartGroup->SetValue(0);
    const int endGroup = std::getenv("BENCH_END_GROUP") ? std::atoi(std::getenv("BENCH_END_GROUP")) : NB_GROUPS - 1;
    pui->m_SpinEndGroup->SetValue(endGroup);
    GroupRangeWarning = false;
    TransferPollPause = CountedPause;
    FillModel();

    // The pause alone.
    const double pauseMs = TimePause();

    const int runs = std::max(1, std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 3);
    std::printf("transfer benchmark: groups 0-%d (%d controls), real 1 ms pause (measured %.3f ms), %d runs\n",
                endGroup, NB_TRANSPORT + (endGroup + 1) * (NB_CONTROLS - NB_TRANSPORT), pauseMs, runs);
    struct Series {
        const char* label;
        double target;
        std::vector<double> ratios;
    };
    Series series[4] = {{"(a) DIN-paced  Download All", 1.05, {}},
                        {"(a) DIN-paced  Upload All  ", 1.05, {}},
                        {"(b) instant    Download All", 1.1, {}},
                        {"(b) instant    Upload All  ", 1.1, {}}};
    // The runs alternate the four measures, so that a busy spell of the machine spreads
    // over all of them instead of deciding one.
    for (int run = 1; run <= runs; ++run) {
        Series* next = series;
        for (bool din : {true, false}) {
            device.SetDinPacing(din);
            for (int button : {ID_BUTTON_DOWNLOADALLTO7Q, ID_BUTTON_UPLOADALLFROM7Q}) {
                Series& out = *next++;
                if (din) {
                    const Run r = Measure(device, button);
                    out.ratios.push_back(r.ms / r.wireMs);
                    std::printf("run %d %s elapsed %8.0f ms, wire time %8.0f ms, ratio %.3f\n", run, out.label, r.ms,
                                r.wireMs, r.ms / r.wireMs);
                } else {
                    // The machine's load changes the pause: timed alone just before and after the run.
                    const double before = TimePause();
                    const Run r = Measure(device, button);
                    const double pause = (before + TimePause()) / 2;
                    const double floor = double(r.cycles) * pause;
                    out.ratios.push_back(r.ms / floor);
                    std::printf("run %d %s elapsed %8.0f ms, %6ld polling cycles of %.3f ms, floor %8.0f ms, "
                                "ratio %.3f\n",
                                run, out.label, r.ms, r.cycles, pause, floor, r.ms / floor);
                }
                std::fflush(stdout);
            }
        }
    }
    for (Series& s : series) {
        std::sort(s.ratios.begin(), s.ratios.end());
        const size_t n = s.ratios.size();
        if (n == 0) continue;
        const double median = n % 2 ? s.ratios[n / 2] : (s.ratios[n / 2 - 1] + s.ratios[n / 2]) / 2;
        std::printf("%s median ratio %.3f (runs %.3f to %.3f; target <= %.2f)\n", s.label, median, s.ratios.front(),
                    s.ratios.back(), s.target);
    }

    int status = answers.unexpected ? 1 : 0;
    m_pVT7QMainFrame->Close(true);
    for (int i = 0; i < 100 && m_pVT7QMainFrame; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(2);
    }
    wxTheApp->OnExit();
    answers.Unregister();
    wxEntryCleanup();
    std::string cmd = std::string("rm -rf '") + home + "'";
    if (std::system(cmd.c_str()) != 0) status = status ? status : 3;
    return status;
}

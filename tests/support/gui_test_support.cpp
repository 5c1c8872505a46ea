#include "gui_test_support.h"

#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace vt7q_test {

wxApp* MakeApp() { return new wxApp; }

void Pump(int ms)
{
    wxStopWatch sw;
    do {
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
        if (ms > 0) wxMilliSleep(1);
    } while (sw.Time() < ms);
}

void TearDownApp() {}

}  // namespace vt7q_test

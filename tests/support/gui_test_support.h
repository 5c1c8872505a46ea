// Helpers shared by the GUI test binaries.
#pragma once
#include <wx/app.h>

namespace vt7q_test {

// The application object the test binary runs with (created before the toolkit starts).
wxApp* MakeApp();

// Lets the event loop run for about `ms` milliseconds (timers, idle, pending events).
void Pump(int ms = 0);

// Deletes whatever the tests left of the editor before the toolkit shuts down.
void TearDownApp();

}  // namespace vt7q_test

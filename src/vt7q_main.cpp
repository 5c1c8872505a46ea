/*
 * The program's entry point: wxWidgets runs VT7QApp as the application.
 */
#include "VT7QTest.h"

wxIMPLEMENT_APP(VT7QApp);

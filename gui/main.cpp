// Entry point of the windowed program.
#include "gui/VorbelApp.h"

wxIMPLEMENT_APP(VorbelApp);

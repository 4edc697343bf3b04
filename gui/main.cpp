// Entry point of the windowed program.
#include "VorbelApp.h"

wxIMPLEMENT_APP(VorbelApp);

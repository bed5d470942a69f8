// The program's entry: the wx application object of the shell.
#include "app/shell/ui/orvantaapp.h"

wxIMPLEMENT_APP(COrvantaApp);

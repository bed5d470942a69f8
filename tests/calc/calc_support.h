// Helpers shared by the calculation tests: a string table holding the fault
// texts, and the test support library's error log in a folder of the
// program's own.
#pragma once

#include "platform/strings.h"
#include "tests/support/environment.h"

// A module handle whose table holds exactly the fault texts 2011-2028.
HINSTANCE FaultTextModule();

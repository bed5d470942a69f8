// Helpers shared by the calculation tests: a string table holding the fault
// texts and the lines of the error log, which the tests point at a folder of
// their own.
#pragma once

#include <string>
#include <vector>

#include "platform/strings.h"

// A module handle whose table holds exactly the fault texts 2011-2028.
HINSTANCE FaultTextModule();

// The messages of the error log's lines (time stamps cut off), oldest first.
std::vector<std::string> LogMessages();

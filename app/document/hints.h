// The words a project document and its windows exchange: change codes,
// query hints, framing hints (changecodes.h), and the kinds of window a
// project can show (windowkindinfo.h).
#pragma once

#include "app/kit/changecodes.h"
#include "app/kit/windowkindinfo.h"

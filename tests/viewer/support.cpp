/*
 * Hands the viewer's handshakes to AddLibraryEnvironment during static initialisation, before
 * main.
 */
#include "tests/support/environment.h"
#include "tests/viewer/viewer_support.h"

const auto* const g_environment = AddLibraryEnvironment("viewer", viewertest::ViewerHandshakes());

// Every window kind of a project and every window its commands run, in one
// table: which window opens each kind, and which dialog each of the
// project's command windows is. The application fills it in when it makes
// its document templates; no window area registers itself.
#pragma once

// Registers every window kind's opener and the project's command windows;
// the data table opens through the program's document manager's project
// template.
void RegisterWindowKinds();

// The Utilities menu's Distribution Percentiles, Replications and Generate
// Variates File commands, handled by the application object. None needs a
// project; each dialog runs modally without an owner window.
#pragma once

class wxEvtHandler;

void BindUtilityCommands(wxEvtHandler& application);

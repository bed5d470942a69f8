// The Utilities menu's Distribution Percentiles, Replications and Generate
// Variates File commands, handled by the application object. None needs a
// project; each dialog runs modally without an owner window.
#pragma once

struct AppServices;
class wxEvtHandler;

// The variates file's save dialog opens in the default output directory of
// `services`, which must outlive `application`'s handlers.
void BindUtilityCommands(wxEvtHandler& application, const AppServices& services);

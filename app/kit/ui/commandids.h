// The wx window ids of the program's commands, which the menus, keys,
// toolbars and every window's handlers share.
#pragma once

#include <wx/defs.h>

#include "app/kit/commands.h"

// wx ids stop at 32767: a program command 32768-32999 has the window id
// command - 32000, and View/Toolbar and View/Status Bar ids of their own.
constexpr int WxCommandId(unsigned command) { return static_cast<int>(command) - 32000; }
constexpr unsigned CommandOfWxId(int id) { return static_cast<unsigned>(id + 32000); }
constexpr bool IsWxCommandId(int id) {
  return id >= WxCommandId(kFirstProgramCommand) && id <= WxCommandId(kLastProgramCommand);
}
enum : int {
  kIdViewToolbar = wxID_HIGHEST + 1,
  kIdViewStatusBar,
  kIdEditInsert,  // the data table's insert mode
  kIdNextPane,
  kIdPreviousPane,
};

// The window id of a program command (the table's number), and back (0:
// an id of no command).
int WxIdOfCommand(unsigned command);
unsigned CommandOfWxIdAny(int id);

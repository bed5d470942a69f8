/*
 * Translates between the program's command numbers and the window ids wx uses. The switch in
 * WxIdOfCommand is the one place that pairs them, and CommandOfWxIdAny searches the command table
 * through it, so a new case works in both directions once its command has a table row.
 */
#include "app/kit/ui/commandids.h"

#include "app/kit/commandtable.h"
#include "app/kit/commands.h"

int WxIdOfCommand(unsigned command) {
  switch (command) {
    case kCmdFileNew: return wxID_NEW;
    case kCmdFileOpen: return wxID_OPEN;
    case kCmdFileClose: return wxID_CLOSE;
    case kCmdFileSave: return wxID_SAVE;
    case kCmdFileSaveAs: return wxID_SAVEAS;
    case kCmdFilePrintSetup: return wxID_PRINT_SETUP;
    case kCmdFilePrint: return wxID_PRINT;
    case kCmdFilePrintPreview: return wxID_PREVIEW;
    case kCmdRecentFile: return wxID_FILE1;
    case kCmdEditCut: return wxID_CUT;
    case kCmdEditCopy: return wxID_COPY;
    case kCmdEditPaste: return wxID_PASTE;
    case kCmdEditInsert: return kIdEditInsert;
    case kCmdEditDelete: return wxID_DELETE;
    case kCmdEditClear: return wxID_CLEAR;
    case kCmdAbout: return wxID_ABOUT;
    case kCmdExit: return wxID_EXIT;
    case kCmdHelpTopics: return wxID_HELP_CONTENTS;
    case kCmdHelp: return wxID_HELP;
    case kCmdContextHelp: return wxID_CONTEXT_HELP;
    case kCmdNextPane: return kIdNextPane;
    case kCmdPreviousPane: return kIdPreviousPane;
    case kCmdViewToolbar: return kIdViewToolbar;
    case kCmdViewStatusBar: return kIdViewStatusBar;
    // Plain subtraction with no range check: 32771 becomes 771.
    default: return WxCommandId(command);
  }
}

// Linear search in table order: if two rows shared a window id, the earlier would win.
unsigned CommandOfWxIdAny(int id) {
  for (const CommandRow& row : CommandRows()) {
    if (WxIdOfCommand(row.id) == id) return row.id;
  }
  return 0;
}

#include "app/shell/commands.h"

bool ApplicationCommandEnabled(unsigned id, const ActiveProjectState& state) {
  switch (id) {
    case kCmdAbout:
    case kCmdDefaultDirectory:
    case kCmdFileNew:
    case kCmdFileOpen:
    case kCmdPrintStyle:
    case kCmdDistributionViewer:
    case kCmdReplications:
    case kCmdGenerateVariates:
    case kCmdRecentFile:
    case kCmdDistributionPercentiles:
      return !(state.project && state.dataTableOpen && state.editing);
    default:
      return true;
  }
}

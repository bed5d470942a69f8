/*
 * Ties three menu commands to handlers that each build a dialog or host on the stack and run it to
 * its end, so every run starts with a new object.
 */
#include "app/utilities/ui/utilitycommands.h"

#include <wx/event.h>

#include "app/kit/commands.h"
#include "app/kit/services.h"
#include "app/kit/ui/commandids.h"
#include "app/utilities/ui/percentiledialog.h"
#include "app/utilities/ui/replicationsdialog.h"
#include "app/utilities/ui/variatesdialog.h"

void BindUtilityCommands(wxEvtHandler& application, const AppServices& services) {
  application.Bind(
      wxEVT_MENU,
      [](wxCommandEvent&) {
        DistPercentile dialog(nullptr);
        dialog.ShowModal();
      },
      WxCommandId(kCmdDistributionPercentiles));
  application.Bind(
      wxEVT_MENU,
      [](wxCommandEvent&) {
        CReplicationsCalculator dialog(nullptr);
        dialog.ShowModal();
      },
      WxCommandId(kCmdReplications));
  application.Bind(
      wxEVT_MENU,
      [&services](wxCommandEvent&) {
        // DefaultFolder is called at each run and not once at binding, so the save dialog gets the
        // folder current at that moment.
        WxVariatesHost host(services.DefaultFolder());
        GenerateVariatesFile(host);
      },
      WxCommandId(kCmdGenerateVariates));
}

/*
 * Carries start-up through in a fixed order over a host that makes the windows: handshakes, print
 * and graph settings, templates, main window, command line, default directory, then the log. A
 * failed handshake is remembered and reported only once the main window is shown. The host can end
 * the sequence early through its main window or command line step. An unusable settings store or
 * an unwritable log costs only a message, and the run goes on.
 */
#include "app/shell/startup.h"

#include <csignal>

#include "app/resources/strings.h"
#include "distributions/brcdist.h"
#include "errorlog/brclog.h"
#include "graphs/brcgraph.h"
#include "numerics/brcmath.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"
#include "translators/brcapp.h"

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

bool CallHandshakes(const std::vector<Handshake>& handshakes) {
  bool all = true;
  for (const Handshake& h : handshakes) {
    // The call stands apart from the && so that an earlier failure can't skip it: with the answers
    // 1, 0, 1 all three libraries are called and the result is false. An empty list gives true.
    const bool ok = h.open(*h.id) != 0;
    all = all && ok;
  }
  return all;
}

std::vector<Handshake> ProgramHandshakes() {
  return {
      {OpenBrcappInterface, &kBrcappInterfaceId},
      {OpenBrcdistInterface, &kBrcdistInterfaceId},
      {OpenBrcgraphInterface, &kBrcgraphInterfaceId},
      {OpenBrcmathInterface, &kBrcmathInterfaceId},
      {OpenBrcrannumInterface, &kBrcrannumInterfaceId},
      {OpenTallydocInterface, &kTallydocInterfaceId},
      {OpenBrclogInterface, &kBrclogInterfaceId},
  };
}

StartupResult ShellCore::Start(StartupHost& host, const std::vector<Handshake>& handshakes,
                               const std::string& documents) {
  const bool interfaces = CallHandshakes(handshakes);
  {
    // A first start stores both sections' defaults in one go.
    const ProfileChange change(m_profile);
    m_pPrintSet = std::make_unique<PrintSet>(&m_profile);
    m_pGraphSet = std::make_unique<GraphSet>(&m_profile);
  }
  host.MakeTemplates();
  if (!host.MakeMainWindow()) return StartupResult::kFail;
  // Both early answers return before the main window is shown and before the handshakes' result is
  // looked at, so kExit stands even when a library failed.
  switch (host.ProcessCommandLine()) {
    case CommandLineResult::kExit: return StartupResult::kExit;
    case CommandLineResult::kFail: return StartupResult::kFail;
    case CommandLineResult::kContinue: break;
  }
  host.ShowMainWindow();
  m_directory.Initialise(
      m_profile, documents,
      [&host](const std::string& initial) { return host.ChooseFolder(initial); });
  if (!interfaces) {
    ShowMessageBox(ProgramString(IDS_INTERFACES_MISSING).c_str(), kProgramCaption, MB_OK);
    return StartupResult::kFail;
  }
  if (!m_profile.Usable()) {
    ShowMessageBox(ProgramString(IDS_REGISTRY_UNUSABLE).c_str(), kProgramCaption, MB_OK);
  }
  // A log that can be written nowhere is said once, as the unusable
  // settings store is.
  const std::string folderLine = "Default directory: " + m_directory.Get();
  // ErrorLog comes first in the condition, so the folder line is offered to the log on every run
  // that gets here. ErrorLogEnabled then keeps the message back when the log is not enabled.
  if (!ErrorLog(folderLine.c_str()) && ErrorLogEnabled()) {
    ShowMessageBox(ProgramString(IDS_ERROR_LOG_UNWRITABLE).c_str(), kProgramCaption, MB_OK);
  }
  host.ShowSplash();
  return StartupResult::kRun;
}

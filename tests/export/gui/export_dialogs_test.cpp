// The export dialogs on fitted projects, the export commands as the menu
// runs them, and the data-exchange server with a client in a process of its
// own: its link turns "Direct" on in an open Export Fit dialog, an export
// reaches it whole, and its end turns "Direct" off; the file dialog of
// either export proposes the project's title in the project's folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/export/exportfit.h"
#include "app/export/ui/ddeserver.h"
#include "app/export/ui/exportempiricaldialog.h"
#include "app/export/ui/exportfitdialog.h"
#include "app/export/ui/exportwindows.h"
#include "app/kit/settings.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/brcdist.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/localsocket.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/gui/guide_seen.h"
#include "tests/support/gui/program_window.h"

extern char** environ;

namespace {

constexpr int kTrelmo = 2;
constexpr int kArena = 18;
constexpr int kFlexsim = 30;
constexpr int kOrca = 23;

// A modal dialog met by a test: `act` looks at it and gives ShowModal's answer.
template <class Dialog>
class Expect : public wxExpectModalBase<Dialog, Expect<Dialog>> {
 public:
  explicit Expect(std::function<int(Dialog*)> act) : m_act(std::move(act)) {}

 protected:
  int OnInvoked(Dialog* dialog) const override { return m_act(dialog); }

 private:
  std::function<int(Dialog*)> m_act;
};

// The file the file dialog answers, and whether it was asked for a replacement.
std::string g_chosenFile;
bool g_replacing = false;

std::optional<std::string> ChooseTestFile(bool replacing) {
  g_replacing = replacing;
  return g_chosenFile;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::vector<double> Range(int first, int last, double scale = 1.0) {
  std::vector<double> values;
  for (int v = first; v <= last; ++v) values.push_back(v * scale);
  return values;
}

// Ten values near 1e-7 whose fitted values all need 15 digits.
std::vector<double> Shifted() {
  std::vector<double> values;
  for (int v = 1; v <= 10; ++v) values.push_back(1.3e-7 + 1.1e-7 * v * v);
  return values;
}

class ExportWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
    WxExportHost::SetFileChooser(ChooseTestFile);
    // As at the program's start.
    LastFitApplication() = 0;
    LastEmpiricalApplication() = 0;
    folder = PrivateFolder();
  }
  void TearDown() override {
    if (client > 0) {
      ::kill(client, SIGKILL);
      ::waitpid(client, nullptr, 0);
    }
    doc.reset();
    WxExportHost::SetFileChooser(nullptr);
    ProgramWindowTest::TearDown();
  }

  // A project of `values` with `chosen` fitted by maximum likelihood.
  void MakeProject(const std::vector<double>& values, const std::vector<int>& chosen) {
    if (!doc) doc = std::make_unique<CProjectDocument>(app->Services());
    tallyDoc& t = *doc->GetTallyDoc();
    for (double v : values) t.Add(v);
    t.Calculate(kCalcBaseStatistics);
    for (int index : chosen) {
      doc->GetFitSet()->m_pSelection->Set(index, true);
      for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
    }
    doc->PushFitSetToTallyDoc();
    t.MleEstimatesUsed(true);
    t.Calculate(kCalcMle);
    ASSERT_TRUE(t.IsState(kStateMle));
    doc->SetModifiedFlag(false);
  }

  // Starts the test client on `topic` and `item`; its record goes to `record`.
  void StartClient(const std::string& topic, const std::string& item) {
    record = folder + "/client.txt";
    const std::string socket = folder + "/" + DdeServer::kSocketName;
    std::vector<std::string> args = {DDE_TEST_CLIENT, socket, topic, item, record};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&client, DDE_TEST_CLIENT, nullptr, nullptr, argv.data(), environ), 0);
  }
  std::vector<std::string> ClientRecord() const {
    std::vector<std::string> lines;
    std::istringstream in(Read(record));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The dialog shown for a screenshot.
  // The picture of `dialog`, which must be the one titled `title`.
  static void Shoot(wxDialog& dialog, const std::string& name, const wxString& title) {
    dialog.Show();
    EXPECT_GT(DrawnScreenshot(dialog, name, 8, title), 8u) << name;
    dialog.Hide();
    PumpPosted();
  }

  // Runs a document command as the menu does.
  void Run(unsigned command) {
    wxCommandEvent event(wxEVT_MENU, WxIdOfCommand(command));
    doc->ProcessEvent(event);
  }

  std::unique_ptr<CProjectDocument> doc;
  std::string folder;
  std::string record;
  pid_t client = 0;
};

TEST_F(ExportWindowTest, ExportFitReadsThePrecisionFieldAndRebuildsAtEveryChange) {
  MakeProject(Range(1, 10), {kDistNormal, kDistUniform});
  CExportFit dialog(*doc, nullptr, app->GetMainFrame());
  EXPECT_EQ(dialog.ChosenApplication(), 0) << "the program's own notation first";
  EXPECT_EQ(dialog.ChosenDistribution(), -1) << "no ranking window, no distribution";
  EXPECT_FALSE(dialog.OkButton()->IsEnabled());
  EXPECT_FALSE(dialog.Radio(kIdFitDirect)->IsEnabled()) << "no server, no Direct";
  EXPECT_TRUE(dialog.Radio(kIdFitClipboard)->GetValue());
  dialog.ChooseApplication(kTrelmo);
  EXPECT_TRUE(dialog.Text().empty());
  dialog.ChooseDistribution(kDistNormal);
  // Normal by maximum likelihood on 1..10: mean 5.5, deviation sqrt(8.25).
  EXPECT_EQ(dialog.Text(), "N(5.5, 2.87)");
  EXPECT_TRUE(dialog.OkButton()->IsEnabled());
  const struct {
    const char* field;
    const char* text;
  } cases[] = {{"15", "N(5.5, 2.87228132326901)"},
               {"99", "N(5.5, 2.87228132326901)"},
               {"", "N(e+001, e+000)"},
               {"-4", "N(e+001, e+000)"},
               {"7x", "N(5.5, 2.872281)"}};
  for (const auto& c : cases) {
    dialog.PrecisionField()->SetValue(c.field);
    EXPECT_EQ(dialog.Text(), c.text) << c.field;
    EXPECT_EQ(dialog.Preview()[0], c.text) << c.field;
    EXPECT_EQ(dialog.Preview()[1], "") << c.field;
  }
  EXPECT_EQ(dialog.ExportText(), "N(5.5, 2.872281)\r\n");
  // No application: no text, and OK is off.
  dialog.ChooseApplication(-1);
  EXPECT_TRUE(dialog.Text().empty());
  EXPECT_FALSE(dialog.OkButton()->IsEnabled());
  EXPECT_FALSE(dialog.TakeOver());
  EXPECT_EQ(LastFitApplication(), -1);
}

TEST_F(ExportWindowTest, TheApplicationChosenLastIsPreselectedByTheNextDialog) {
  MakeProject(Range(1, 10), {kDistNormal});
  {
    CExportFit first(*doc, nullptr, nullptr);
    EXPECT_EQ(first.ChosenApplication(), 0);
    first.ChooseApplication(kArena);
  }
  {
    CExportFit second(*doc, nullptr, nullptr);
    EXPECT_EQ(second.ChosenApplication(), kArena);
    EXPECT_EQ(second.ApplicationText(), "Arena");
    second.ChooseDistribution(kDistNormal);
    EXPECT_FALSE(second.Text().empty()) << "the remembered application builds at once";
    second.ChooseApplication(-1);
  }
  CExportFit third(*doc, nullptr, nullptr);
  EXPECT_EQ(third.ChosenApplication(), -1);
  // Export Empirical remembers its own choice.
  CExportEmpirical empirical(*doc, nullptr, nullptr);
  EXPECT_EQ(empirical.ApplicationText(), "Orvanta");
}

// The longest text among long-winded applications and fitted families, at
// 15 digits of values near 1e-7 (each value in exponent form).
struct LongFit {
  int application = -1, distribution = -1;
  std::string text;
};

TEST_F(ExportWindowTest, ATextLongerThanFourLinesIsExportedWhole) {
  // A lower bound of the user's, which the bounded families take as their minimum.
  doc = std::make_unique<CProjectDocument>(app->Services());
  doc->GetFitSet()->m_nFixedBound = 1;
  doc->GetFitSet()->m_dBound = -1.2345678901234567e-7;
  doc->GetFitSet()->m_bUserSetBound = true;
  // The values in all their digits, so that an end a fit places on the
  // largest of them shows 15 digits too.
  std::vector<double> values = Shifted();
  for (double& v : values) v *= 1.0000000012345678;
  MakeProject(values, {kDistBeta, kDistGamma, kDistLognormal, kDistNormal});
  LongFit longest;
  for (int application : {kFlexsim, kOrca}) {
    for (int distribution : {kDistBeta, kDistGamma, kDistLognormal, kDistNormal}) {
      const std::string text = TranslateFit(*doc, application, distribution, 15, false);
      if (text.size() > longest.text.size()) longest = {application, distribution, text};
    }
  }
  LastFitApplication() = longest.application;
  auto choose = [&](int destination) {
    return Expect<wxDialog>([&, destination](wxDialog* window) {
      auto* dialog = dynamic_cast<CExportFit*>(window);
      EXPECT_NE(dialog, nullptr);
      if (dialog == nullptr) return static_cast<int>(wxID_CANCEL);
      dialog->PrecisionField()->SetValue("15");
      dialog->ChooseDistribution(longest.distribution);
      EXPECT_EQ(dialog->Text(), longest.text);
      const PreviewLines lines = dialog->Preview();
      const std::string shown = lines[0] + lines[1] + lines[2] + lines[3];
      EXPECT_FALSE(lines[3].empty());
      EXPECT_LT(shown.size(), longest.text.size()) << "the preview must cut this text: " << longest.text;
      EXPECT_EQ(longest.text.compare(0, shown.size(), shown), 0);
      dialog->Radio(destination == kExportFile ? kIdFitFile : kIdFitClipboard)->SetValue(true);
      return dialog->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
    });
  };
  ASSERT_TRUE(doc->CommandEnabled(kCmdExportFit));
  wxTEST_DIALOG(Run(kCmdExportFit), choose(kExportClipboard));
  EXPECT_EQ(ReadClipboardText(), longest.text + "\r\n");
  const std::string path = folder + "/fits.txt";
  for (int i = 0; i < 2; ++i) {
    g_chosenFile = path;
    wxTEST_DIALOG(Run(kCmdExportFit), choose(kExportFile));
    EXPECT_FALSE(g_replacing);
  }
  EXPECT_EQ(Read(path), longest.text + "\r\n" + longest.text + "\r\n");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(ExportWindowTest, ExportEmpiricalOpensDiscreteOnWholeNumbersAndBuildsItsTables) {
  MakeProject(Range(1, 10), {kDistNormal});
  CExportEmpirical dialog(*doc, nullptr, app->GetMainFrame());
  EXPECT_TRUE(dialog.Radio(kIdEmpDiscrete)->GetValue());
  EXPECT_FALSE(dialog.Radio(kIdEmpContinuous)->GetValue());
  for (int id : {kIdEmpMinimum, kIdEmpMaximum, kIdEmpIntervals}) EXPECT_FALSE(dialog.Field(id)->IsEnabled());
  EXPECT_FALSE(dialog.ApplicationList()->IsEnabled()) << "no link, no application";
  EXPECT_EQ(dialog.Field(kIdEmpIntervals)->GetValue(), "10");
  EXPECT_EQ(dialog.Table().Rows(), 10u);
  EXPECT_EQ(dialog.Field(kIdEmpPoints)->GetValue(), "10");
  dialog.Radio(kIdEmpContinuous)->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, kIdEmpContinuous);
  click.SetEventObject(dialog.Radio(kIdEmpContinuous));
  dialog.Radio(kIdEmpContinuous)->ProcessWindowEvent(click);
  EXPECT_TRUE(dialog.Field(kIdEmpIntervals)->IsEnabled());
  dialog.Field(kIdEmpIntervals)->SetValue("3");
  EXPECT_EQ(dialog.Table().values, (std::vector<std::string>{"1.", "4.", "7.", "10."}));
  EXPECT_EQ(dialog.Table().probabilities, (std::vector<std::string>{"0.", "0.3", "0.3", "0.4"}));
  dialog.Radio(kIdEmpCumulative)->SetValue(true);
  dialog.Rebuild();
  EXPECT_EQ(dialog.Table().probabilities, (std::vector<std::string>{"0.", "0.3", "0.6", "1."}));
  dialog.Field(kIdEmpIntervals)->SetValue("0");
  EXPECT_EQ(dialog.Table().Rows(), 0u);
  EXPECT_FALSE(dialog.OkButton()->IsEnabled()) << "an empty table never truncates a file";
  EXPECT_FALSE(dialog.TakeOver());
}

TEST_F(ExportWindowTest, ExportEmpiricalWritesOneRowPerClassToTheFile) {
  MakeProject(Range(1, 10), {kDistNormal});
  const std::string path = folder + "/table.txt";
  auto table = [&](bool discrete) {
    return Expect<wxDialog>([&, discrete](wxDialog* window) {
      auto* dialog = dynamic_cast<CExportEmpirical*>(window);
      EXPECT_NE(dialog, nullptr);
      if (dialog == nullptr) return static_cast<int>(wxID_CANCEL);
      if (!discrete) {
        dialog->Radio(kIdEmpContinuous)->SetValue(true);
        dialog->Field(kIdEmpIntervals)->SetValue("10");
      }
      dialog->Radio(kIdEmpFile)->SetValue(true);
      return dialog->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
    });
  };
  g_chosenFile = path;
  wxTEST_DIALOG(Run(kCmdExportEmpirical), table(false));
  EXPECT_TRUE(g_replacing);
  EXPECT_EQ(CountLines(Read(path)), 11);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  // The file exists now: it is replaced after the question, answered Yes.
  static std::vector<std::string> asked;
  asked.clear();
  const MessageBoxHook previous = SetMessageBoxHook([](const char* text, const char*, unsigned) {
    asked.push_back(text);
    return static_cast<int>(IDYES);
  });
  wxTEST_DIALOG(Run(kCmdExportEmpirical), table(true));
  SetMessageBoxHook(previous);
  EXPECT_EQ(asked, std::vector<std::string>{path + " already exists.\nDo you want to replace it?"});
  EXPECT_EQ(Read(path), "1. 0.1\r\n2. 0.1\r\n3. 0.1\r\n4. 0.1\r\n5. 0.1\r\n6. 0.1\r\n7. 0.1\r\n8. 0.1\r\n9. 0.1\r\n10. 0.1\r\n");
}

// The file of either export is proposed in the platform's file dialog by
// the project's title and what the export holds, as a text file, in the
// folder of the project's file (not the title alone: a project read from a
// data file has that file's title, and its name would be proposed).
TEST_F(ExportWindowTest, AnExportToAFileProposesTheProjectsTitleInItsFolder) {
  MakeProject(Range(1, 10), {kDistNormal});
  const std::string own = folder + "/projects";
  ASSERT_TRUE(std::filesystem::create_directory(own));
  doc->SetFilename(wxString::FromUTF8(own + "/Road.ovp"));
  doc->SetDocumentSaved(true);
  doc->SetTitle("Road");
  WxExportHost::SetFileChooser(nullptr);  // the platform's dialog
  // The dialog answered as a person answers it: File, then OK.
  const auto toFile = [] {
    return Expect<wxDialog>([](wxDialog* dialog) {
      if (auto* fit = dynamic_cast<CExportFit*>(dialog)) {
        fit->ChooseDistribution(kDistNormal);
        fit->Radio(kIdFitFile)->SetValue(true);
        return fit->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
      }
      auto* empirical = dynamic_cast<CExportEmpirical*>(dialog);
      EXPECT_NE(empirical, nullptr);
      if (empirical == nullptr) return static_cast<int>(wxID_CANCEL);
      empirical->Radio(kIdEmpFile)->SetValue(true);
      return empirical->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
    });
  };
  for (const unsigned command : {kCmdExportFit, kCmdExportEmpirical}) {
    wxString name, directory;
    wxTEST_DIALOG(Run(command), toFile(),
                  ExpectFile(wxString::FromUTF8(own + "/unused.txt"),
                             [&](wxFileDialog* dialog) {
                               name = dialog->GetFilename();
                               directory = dialog->GetDirectory();
                             },
                             wxID_CANCEL));
    EXPECT_EQ(name, command == kCmdExportFit ? "Road fit.txt" : "Road empirical.txt") << command;
    if (directory.EndsWith("/")) directory.RemoveLast();
    EXPECT_EQ(directory, wxString::FromUTF8(own)) << command;
  }
  EXPECT_FALSE(std::filesystem::exists(own + "/unused.txt"));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Each export dialog's Help opens the user guide at the dialog's own part
// of the page from data to an exported fit, over the dialog.
TEST_F(ExportWindowTest, EachExportDialogsHelpOpensTheGuideAtItsPart) {
  MakeProject(Range(1, 10, 0.5), {kDistNormal});
  CExportFit fit(*doc, nullptr, app->GetMainFrame());
  CExportEmpirical empirical(*doc, nullptr, app->GetMainFrame());
  const std::pair<wxDialog*, const char*> cases[] = {{&fit, "exportfit"}, {&empirical, "empirical"}};
  for (const auto& [dialog, part] : cases) {
    SCOPED_TRACE(part);
    GuideSeen guide;
    auto* help = dialog->FindWindow(wxID_HELP);
    ASSERT_NE(help, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, wxID_HELP);
    press.SetEventObject(help);
    wxTEST_DIALOG(help->ProcessWindowEvent(press), Expect<wxDialog>([&](wxDialog* window) {
                    EXPECT_TRUE(guide.Read(window)) << window->GetTitle();
                    return static_cast<int>(wxID_CANCEL);
                  }));
    EXPECT_EQ(guide.over, dialog);
    EXPECT_EQ(guide.File(), "data-to-fit.html") << guide.page;
    EXPECT_EQ(guide.anchor, part);
  }
}

TEST_F(ExportWindowTest, ScreenshotOfExportEmpiricalOnAFittedProject) {
  MakeProject(Range(1, 10, 0.5), {kDistNormal, kDistGamma});
  CExportEmpirical dialog(*doc, nullptr, app->GetMainFrame());
  dialog.Field(kIdEmpIntervals)->SetValue("12");
  Shoot(dialog, "export_empirical_dialog", "EXPORT EMPIRICAL");
}

TEST_F(ExportWindowTest, ScreenshotOfExportFitOnAFittedProject) {
  MakeProject(Range(1, 10, 0.5), {kDistNormal, kDistGamma});
  CExportFit dialog(*doc, nullptr, app->GetMainFrame());
  dialog.ChooseApplication(kFlexsim);
  dialog.ChooseDistribution(kDistNormal);
  Shoot(dialog, "export_fit_dialog", "EXPORT FIT");
}

TEST_F(ExportWindowTest, AClientInAnotherProcessLinksReceivesTheExportAndItsEndTurnsDirectOff) {
  MakeProject(Range(1, 10), {kDistNormal});
  DdeServer* server = app->GetDdeServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->Serving());
  CExportFit dialog(*doc, &server->Exchange(), app->GetMainFrame());
  dialog.Show();
  EXPECT_FALSE(dialog.Radio(kIdFitDirect)->IsEnabled());
  StartClient("distribution", "Orvanta");
  ASSERT_TRUE(PumpUntil([&] { return dialog.Radio(kIdFitDirect)->IsEnabled(); }));
  EXPECT_TRUE(dialog.Radio(kIdFitDirect)->GetValue());
  EXPECT_FALSE(dialog.Radio(kIdFitClipboard)->GetValue());
  // Linked before anything was posted: its request got no data. (The server
  // takes the link before the client has written that it holds it.)
  ASSERT_TRUE(PumpUntil([&] { return ClientRecord().size() >= 3; }));
  EXPECT_EQ(ClientRecord(), (std::vector<std::string>{"connected", "request-none", "linked"}));

  dialog.ChooseDistribution(kDistNormal);
  ASSERT_TRUE(dialog.TakeOver());
  EXPECT_EQ(dialog.Destination(), kExportDirect);
  EXPECT_EQ(dialog.ApplicationText(), "Orvanta");
  WxExportHost host(nullptr, server);
  DeliverFitExport({dialog.Destination(), dialog.ExportText(), dialog.ApplicationText()}, host);
  // The text with its terminating zero, as advise data and as the answer to a request.
  const std::string sent = Hex(std::string("Normal(5.5, 2.87)\r\n") + '\0');
  ASSERT_TRUE(PumpUntil([&] { return ClientRecord().size() >= 5; }));
  EXPECT_EQ(ClientRecord(), (std::vector<std::string>{"connected", "request-none", "linked", "advise " + sent,
                                                       "request " + sent}));
  // An export for another application's item does not reach it.
  server->Post("NORM(5.5, 2.87)\r\n", kTopicDistribution, "Arena");
  Pump(300);
  EXPECT_EQ(ClientRecord().size(), 5u);
  // A text far longer than four preview lines arrives whole.
  std::string longText;
  for (int i = 0; i < 100; ++i) longText += "0123456789";
  longText += "\r\n";
  host.Post(longText, kTopicDistribution, "Orvanta");
  ASSERT_TRUE(PumpUntil([&] { return ClientRecord().size() >= 7; }));
  EXPECT_EQ(ClientRecord()[5], "advise " + Hex(longText + '\0'));
  EXPECT_EQ(ClientRecord()[6], "request " + Hex(longText + '\0'));

  ::kill(client, SIGKILL);
  ::waitpid(client, nullptr, 0);
  client = 0;
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Radio(kIdFitDirect)->IsEnabled(); }));
  EXPECT_TRUE(dialog.Radio(kIdFitClipboard)->GetValue());
  EXPECT_FALSE(dialog.Radio(kIdFitDirect)->GetValue());
  EXPECT_FALSE(server->Exchange().DistributionLinkActive());
}

TEST_F(ExportWindowTest, ADistributionShownOutsideAProjectReachesALinkedClientWhole) {
  DdeServer* server = app->GetDdeServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->Serving());
  // A Johnson SB as the distribution viewer shows it: on 0..1, its bounds
  // give the range.
  Distribution* shown = CreateDistribution(kDistJohnsonSB);
  ASSERT_NE(shown, nullptr);
  shown->P1(0.0);
  shown->P2(1.0);
  shown->P3(1.0);
  shown->P4(1.0);
  shown->EstimateDone(true);
  {
    CExportFit dialog(*shown, &server->Exchange(), app->GetMainFrame());
    EXPECT_EQ(dialog.ChosenDistribution(), kDistJohnsonSB);
    dialog.Show();
    StartClient("distribution", "Orvanta");
    ASSERT_TRUE(PumpUntil([&] { return dialog.Radio(kIdFitDirect)->IsEnabled(); }));
    dialog.PrecisionField()->SetValue("15");
    const std::string text = dialog.Text();
    EXPECT_EQ(text, TranslateShown(*shown, 0, 15, false));
    ASSERT_TRUE(dialog.TakeOver());
    EXPECT_EQ(dialog.Destination(), kExportDirect);
    WxExportHost host(nullptr, server);
    DeliverFitExport({dialog.Destination(), dialog.ExportText(), dialog.ApplicationText()}, host);
    ASSERT_TRUE(PumpUntil([&] { return ClientRecord().size() >= 5; }));
    EXPECT_EQ(ClientRecord()[3], "advise " + Hex(text + "\r\n" + '\0'));
    dialog.Hide();
  }
  DestroyDistribution(shown);
}

TEST_F(ExportWindowTest, ASecondServerOnTheSameFolderRunsWithoutAService) {
  DdeServer* server = app->GetDdeServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->Serving());
  DdeServer second;
  EXPECT_EQ(second.Start(folder), DdeServer::StartResult::kServedElsewhere);
  // The first still serves: a client links on "empirical".
  StartClient("empirical", "Arena");
  ASSERT_TRUE(PumpUntil([&] { return server->Exchange().EmpiricalLinkActive(); }));
  EXPECT_FALSE(server->Exchange().DistributionLinkActive());
  // A topic it does not serve is refused.
  const pid_t first = client;
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  client = 0;
  std::filesystem::remove(record);
  StartClient("system", "Arena");
  ASSERT_TRUE(PumpUntil([&] { return !ClientRecord().empty(); }));
  EXPECT_EQ(ClientRecord(), (std::vector<std::string>{"refused"}));
}

}  // namespace

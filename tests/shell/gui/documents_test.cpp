// Document templates, bitmap documents, files handed over by later starts,
// the recent-file list, the user guide, the menus and File/Open, driven
// in-process; and the real program started twice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/testing.h>

#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <vector>

#include "app/datatable/tablemodel.h"
#include "app/document/orvantadoc.h"
#include "app/document/ui/calcguard.h"
#include "app/document/ui/projectdocument.h"
#include "app/projectfile/codec.h"
#include "app/kit/commands.h"
#include "app/shell/ui/bitmapdoc.h"
#include "app/shell/ui/doctemplates.h"
#include "app/kit/ui/helpwindow.h"
#include "app/viewer/ui/viewerdoc.h"
#include "platform/desktop/filenames.h"
#include "platform/desktop/singleinstance.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/gui/window_manager.h"
#include "shellwindow.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/expect_file.h"

extern char** environ;

namespace {

using namespace shelltest;

class DocumentTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    ShellWindowTest::SetUp();
    CloseStartingWindows();
  }
  wxFileHistory* History() const { return app->GetDocManager()->GetFileHistory(); }
};

// How many colours `image` shows.
std::size_t Colours(const wxImage& image) {
  std::set<unsigned> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    colours.insert(unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2]);
  }
  return colours.size();
}

// The program started with a settings file that lists two recent files.
class RecentAtStartTest : public DocumentTest {
 protected:
  void BeforeStart() override {
    fs::create_directories(config + "/orvanta");
    first = state + "/first.ovp";
    second = state + "/second data.txt";
    std::ofstream(config + "/orvanta/orvanta.conf")
        << "[Recent File List]\nfile1=" << first << "\nfile2=" << second << "\n";
  }
  // The labels of the File menu's recent-file entries, in menu order.
  std::vector<std::string> RecentEntries() const {
    std::vector<std::string> labels;
    wxMenuBar* bar = app->GetMainFrame()->GetMenuBar();
    for (int id = wxID_FILE1; id <= wxID_FILE9; ++id) {
      if (wxMenuItem* item = bar->FindItem(id)) labels.push_back(item->GetItemLabelText().utf8_string());
    }
    return labels;
  }
  std::string first, second;
};

TEST_F(RecentAtStartTest, TheSettingsRecentFilesAreInTheFileMenuFromTheStart) {
  const std::vector<std::string> atStart = RecentEntries();
  ASSERT_EQ(atStart.size(), 2u);
  EXPECT_NE(atStart[0].find("first.ovp"), std::string::npos) << atStart[0];
  EXPECT_NE(atStart[1].find("second data.txt"), std::string::npos) << atStart[1];
  // They stand above Exit, between separators.
  wxMenu* file = app->GetMainFrame()->GetMenuBar()->GetMenu(0);
  const auto placeOf = [file](int id) { return file->GetMenuItems().IndexOf(file->FindChildItem(id)); };
  const auto isSeparator = [file](int place) {
    return place >= 0 && file->FindItemByPosition(static_cast<std::size_t>(place))->IsSeparator();
  };
  const int exitAt = placeOf(wxID_EXIT);
  ASSERT_GE(exitAt, 0);
  EXPECT_EQ(exitAt, static_cast<int>(file->GetMenuItemCount()) - 1) << "Exit closes the menu";
  EXPECT_TRUE(isSeparator(exitAt - 1));
  EXPECT_EQ(placeOf(wxID_FILE1), exitAt - 3);
  EXPECT_EQ(placeOf(wxID_FILE2), exitAt - 2);
  EXPECT_TRUE(isSeparator(exitAt - 4));

  // A file opened now heads the list, the two others follow it.
  const std::string third = state + "/third.bmp";
  WriteQuadrants(third, 40, 30);
  ASSERT_NE(app->OpenDocumentFile(third), nullptr);
  const std::vector<std::string> after = RecentEntries();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NE(after[0].find("third.bmp"), std::string::npos) << after[0];
  EXPECT_NE(after[1].find("first.ovp"), std::string::npos) << after[1];
  EXPECT_NE(after[2].find("second data.txt"), std::string::npos) << after[2];
  // Still above Exit, three entries now, one separator on each side.
  const int exitNow = placeOf(wxID_EXIT);
  EXPECT_EQ(exitNow, static_cast<int>(file->GetMenuItemCount()) - 1);
  EXPECT_EQ(exitNow, exitAt + 1);
  EXPECT_EQ(placeOf(wxID_FILE1), exitNow - 4);
  EXPECT_EQ(placeOf(wxID_FILE3), exitNow - 2);
  EXPECT_TRUE(isSeparator(exitNow - 1));
  EXPECT_TRUE(isSeparator(exitNow - 5));
  EXPECT_FALSE(isSeparator(exitNow - 6));
}

TEST_F(DocumentTest, TwentyOneTemplatesOfWhichFiveOpenFiles) {
  const wxList& templates = app->GetDocManager()->GetTemplates();
  EXPECT_EQ(templates.size(), 21u);
  std::vector<int> visible;
  for (wxObject* object : templates) {
    auto* t = dynamic_cast<COrvantaTemplate*>(object);
    ASSERT_NE(t, nullptr);
    if (t->IsVisible()) visible.push_back(t->Id());
  }
  EXPECT_EQ(visible, (std::vector<int>{434, 101, 102, 355, 436}));
  COrvantaTemplate* bitmap = app->GetDocManager()->Template(kTemplateBitmap);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(bitmap->MakesDocuments());
  EXPECT_EQ(bitmap->GetDescription(), "Bitmap  Files(*.bmp)");
  EXPECT_EQ(bitmap->GetFileFilter(), "*.bmp");
  EXPECT_EQ(History()->GetMaxFiles(), 4u);
}

// The documents the templates make carry the application's services: its
// settings store, print and graph settings, default directory and
// data-exchange server (a window on a document without them would print and
// draw with the defaults, not with the user's settings).
TEST_F(DocumentTest, NewProjectsAndViewersAreHandedTheApplicationsServices) {
  ShellCore& core = *app->GetCore();
  const auto handed = [&](const AppServices& services) {
    EXPECT_EQ(&services, &app->Services());
    EXPECT_EQ(services.profile, &core.GetProfile());
    EXPECT_EQ(services.printSet, core.m_pPrintSet.get());
    EXPECT_EQ(services.graphSet, core.m_pGraphSet.get());
    EXPECT_EQ(services.defaultDirectory, &core.GetDefaultDirectory());
    EXPECT_EQ(services.exchangeServer, app->GetDdeServer());
    EXPECT_NE(services.exchangeServer, nullptr);
  };
  app->GetMainFrame()->ProcessCommand(wxID_NEW);
  PumpUntil([this] { return Documents() == 1; });
  ASSERT_EQ(Documents(), 1u);
  auto* project = dynamic_cast<CProjectDocument*>(app->GetDocManager()->GetDocuments().front());
  ASSERT_NE(project, nullptr);
  handed(project->Services());

  app->GetMainFrame()->ProcessCommand(WxCommandId(kCmdDistributionViewer));
  PumpUntil([this] { return Documents() == 2; });
  ASSERT_EQ(Documents(), 2u);
  auto* viewer = dynamic_cast<CViewDoc*>(app->GetDocManager()->GetDocuments().back());
  ASSERT_NE(viewer, nullptr);
  handed(viewer->Services());
}

TEST_F(DocumentTest, BitmapOpensInItsWindowAndADamagedOneOpensNothing) {
  const std::string picture = runtime + "/quadrants.bmp";
  const std::string damaged = runtime + "/damaged.bmp";
  WriteQuadrants(picture, 200, 100);
  WriteQuadrants(damaged, 200, 100, 3000);

  auto* doc = dynamic_cast<CBmpDoc*>(app->OpenDocumentFile(picture));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetDib().GetWidth(), 200);
  EXPECT_EQ(doc->GetDib().GetHeight(), 100);
  ASSERT_NE(doc->GetBmpView(), nullptr);
  // The tab is titled by the file's name without its extension.
  EXPECT_EQ(doc->GetBmpView()->GetFrame()->GetLabel(), "quadrants");
  ASSERT_EQ(History()->GetCount(), 1u);
  EXPECT_EQ(History()->GetHistoryFile(0), picture);
  // The picture on the screen once its window is active and drawn.
  wxImage shot;
  PumpUntilShown([&] {
    if (app->GetActiveBmpDoc() != doc) return false;
    shot = SaveScreen(app->GetMainFrame()->GetScreenRect(), "shell_bitmap_window");
    return ShowsQuadrants(shot, 4000);
  });
  EXPECT_EQ(app->GetActiveBmpDoc(), doc);
  EXPECT_TRUE(ShowsQuadrants(shot, 4000));

  // A picture is never saved: File/Save and Save As are disabled, and the
  // framework's Save As (which would write an empty file) writes nothing.
  CMainFrame& frame = *app->GetMainFrame();
  for (std::size_t i = 0; i < frame.GetMenuBar()->GetMenuCount(); ++i) frame.GetMenuBar()->GetMenu(i)->UpdateUI(&frame);
  for (int id : {wxID_SAVE, wxID_SAVEAS}) {
    ASSERT_NE(frame.FindItemInMenuBar(id), nullptr) << id;
    EXPECT_FALSE(frame.FindItemInMenuBar(id)->IsEnabled()) << id;
  }
  const auto size = fs::file_size(picture);
  EXPECT_FALSE(doc->SaveAs());
  EXPECT_EQ(fs::file_size(picture), size);

  // Opening the same file again makes a second document.
  ASSERT_NE(app->OpenDocumentFile(picture), nullptr);
  EXPECT_EQ(Documents(), 2u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  const struct {
    std::string path;
    const char* text;
  } failures[] = {
      {damaged, "invalid file"},
      {runtime + "/missing.bmp", "file not found"},
      {picture + "/under.bmp", "bad path"},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(app->OpenDocumentFile(f.path), nullptr) << f.path;
    const auto shown = TakeRecordedMessageBoxes();
    ASSERT_EQ(shown.size(), 1u) << f.path;
    EXPECT_EQ(shown[0].text, f.text);
    EXPECT_EQ(shown[0].caption, "FILE ERROR");
    EXPECT_EQ(Documents(), 2u) << "no window for " << f.path;
    EXPECT_EQ(History()->GetCount(), 1u) << f.path << " joins no list";
  }

  // A recent file that was deleted meanwhile is reported and leaves the list.
  const std::string gone = runtime + "/gone.bmp";
  WriteQuadrants(gone, 20, 10);
  ASSERT_NE(app->OpenDocumentFile(gone), nullptr);
  ASSERT_EQ(History()->GetCount(), 2u);
  std::filesystem::remove(gone);
  app->GetMainFrame()->ProcessCommand(wxID_FILE1);
  const auto shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "file not found");
  ASSERT_EQ(History()->GetCount(), 1u);
  EXPECT_EQ(History()->GetHistoryFile(0), picture);

  // Only the last extension leaves the title, whatever its letter case.
  const std::string dotted = runtime + "/two.parts.BMP";
  WriteQuadrants(dotted, 20, 10);
  auto* second = dynamic_cast<CBmpDoc*>(app->OpenDocumentFile(dotted));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->GetBmpView(), nullptr);
  EXPECT_EQ(second->GetBmpView()->GetFrame()->GetLabel(), "two.parts");
}

// File/Open of a project file: the project opens with its values and its
// path, unmodified, and heads the recent-file list.
TEST_F(DocumentTest, FileOpenOpensAProjectWithItsPath) {
  projectfile::ProjectImage image;
  image.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<std::uint8_t> bytes = projectfile::WriteProject(image);
  const std::string project = runtime + "/ten.ovp";
  std::ofstream(project, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
  wxTEST_DIALOG(app->GetMainFrame()->ProcessCommand(wxID_OPEN), ExpectFile(wxString::FromUTF8(project)));
  PumpUntil([this] { return Documents() == 1; });
  ASSERT_EQ(Documents(), 1u);
  auto* doc = dynamic_cast<CProjectDocument*>(app->GetDocManager()->GetDocuments().front());
  ASSERT_NE(doc, nullptr);
  std::vector<double> values;
  for (int i = 0; i < doc->GetTallyDoc()->Size(); ++i) values.push_back(doc->GetTallyDoc()->InputData(i));
  EXPECT_EQ(values, image.values);
  EXPECT_EQ(doc->GetFilename(), project);
  EXPECT_EQ(doc->GetTitle(), "ten");
  EXPECT_FALSE(doc->IsModified());
  ASSERT_EQ(History()->GetCount(), 1u);
  EXPECT_EQ(History()->GetHistoryFile(0), project);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The open dialog's offer.
void LooksLikeTheOpenDialog(wxFileDialog* dialog) {
  EXPECT_EQ(dialog->GetWildcard(),
            "Projects(*.ovp)|*.ovp|Data Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|Bitmap Files(*.bmp)|*.bmp|"
            "All Files(*.*)|*.*");
  EXPECT_EQ(dialog->GetFilename(), "*.ovp");
  EXPECT_EQ(dialog->GetWindowStyle() & wxFD_SAVE, 0);
}

// File/Open of a data file: the dialog offers the file kinds, the values
// open in a new project named after the file, and Cancel opens nothing.
TEST_F(DocumentTest, FileOpenOpensTheChosenDataFileInANewProject) {
  const std::string path = runtime + "/values.txt";
  std::ofstream(path) << "1.5 2.5\n3.5\n";
  CMainFrame* frame = app->GetMainFrame();
  bool sent = false;
  wxTEST_DIALOG(sent = frame->ProcessCommand(wxID_OPEN), ExpectFile(path, LooksLikeTheOpenDialog));
  EXPECT_TRUE(sent);
  PumpUntil([this] {
    if (Documents() != 1) return false;
    auto* opened = dynamic_cast<CProjectDocument*>(app->GetDocManager()->GetDocuments().front());
    return opened != nullptr && opened->GetWindow(WindowKind::kDataTable) != nullptr;
  });
  ASSERT_EQ(Documents(), 1u);
  auto* doc = dynamic_cast<CProjectDocument*>(app->GetDocManager()->GetDocuments().front());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "values");
  ASSERT_EQ(doc->GetTallyDoc()->Size(), 3);
  EXPECT_EQ(doc->GetTallyDoc()->InputData(2), 3.5);
  auto* table = dynamic_cast<DataTableModel*>(doc->GetWindow(WindowKind::kDataTable));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Values(), 3);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // Cancel opens nothing.
  wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFile(path, {}, wxID_CANCEL));
  EXPECT_EQ(Documents(), 1u);
  doc->Modify(false);
}

TEST_F(DocumentTest, HandedOverFilesWaitForTheRunningCalculation) {
  const std::string picture = runtime + "/handed.bmp";
  WriteQuadrants(picture, 40, 20);
  const std::string folder = runtime + "/orvanta";
  ASSERT_TRUE(std::filesystem::exists(folder + "/open.sock"));

  auto handOver = [&folder](const std::string& file) {
    return std::async(std::launch::async, [folder, file] { return SingleInstance().Claim(folder, file); });
  };
  {
    CalculationGuard calculation;
    auto later = handOver(picture);
    PumpUntil([&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_EQ(later.get(), SingleInstance::Role::kHandedOver);
    Pump(500);
    EXPECT_EQ(Documents(), 0u) << "nothing opens while a calculation runs";
  }
  PumpUntil([this] { return Documents() == 1; });
  ASSERT_EQ(Documents(), 1u);
  EXPECT_NE(dynamic_cast<CBmpDoc*>(app->GetDocManager()->GetDocuments().front()), nullptr);

  // A start without a file only raises the running program.
  auto bare = handOver("");
  PumpUntil([&bare] { return bare.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_EQ(bare.get(), SingleInstance::Role::kHandedOver);
  Pump(400);
  EXPECT_EQ(Documents(), 1u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(DocumentTest, HelpTopicsAndF1ShowTheUserGuide) {
  for (int command : {static_cast<int>(wxID_HELP_CONTENTS), static_cast<int>(wxID_HELP)}) {
    app->GetMainFrame()->ProcessCommand(command);
    PumpUntil([] {
      wxWindow* shown = wxWindow::FindWindowByName("orvanta-help");
      return shown != nullptr && shown->IsShown();
    });
    auto* help = dynamic_cast<CHelpFrame*>(wxWindow::FindWindowByName("orvanta-help"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsShown());
    EXPECT_EQ(help->GetPage()->GetOpenedPageTitle(), "Orvanta User Guide");
    EXPECT_TRUE(help->GetPage()->ToText().Contains("Starting Orvanta and opening files"));
  }
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  int windows = 0;
  for (wxWindow* w : wxTopLevelWindows) windows += dynamic_cast<CHelpFrame*>(w) != nullptr;
  EXPECT_EQ(windows, 1) << "one guide window, shown again";
}

TEST_F(DocumentTest, EveryGuidePageOfTheContentsOpensWithItsTitle) {
  CHelpFrame* help = CHelpFrame::ShowGuide(app->GetMainFrame());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->GetPage()->ToText().Contains("From data to an exported fit"));

  // The pages the contents link to, as the build or the install placed them.
  const wxString folder = wxFileName(UserGuidePage()).GetPath();
  std::ifstream index((folder + "/index.html").utf8_string());
  const std::string contents((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
  wxRegEx link("href=\"([a-z-]+\\.html)\"");
  ASSERT_TRUE(link.IsValid());
  wxString rest = wxString::FromUTF8(contents);
  std::vector<wxString> pages;
  while (link.Matches(rest)) {
    pages.push_back(link.GetMatch(rest, 1));
    std::size_t start = 0, length = 0;
    link.GetMatch(&start, &length, 0);
    rest = rest.Mid(start + length);
  }
  EXPECT_GE(pages.size(), 4u);
  for (const wxString& page : pages) {
    ASSERT_TRUE(help->GetPage()->LoadPage(folder + "/" + page)) << page;
    EXPECT_FALSE(help->GetPage()->GetOpenedPageTitle().empty()) << page;
    EXPECT_TRUE(help->GetPage()->ToText().Contains("Contents")) << page << " links back";
  }
  // The walk through the program, with its pictures where they are installed.
  ASSERT_TRUE(help->GetPage()->LoadPage(folder + "/data-to-fit.html"));
  EXPECT_EQ(help->GetPage()->GetOpenedPageTitle(), "From data to an exported fit");
  help->Raise();
  std::size_t colours = 0;
  PumpUntilShown([&] { return (colours = Colours(SaveScreen(help->GetScreenRect(), "shell_guide_data_to_fit"))) > 8; });
  EXPECT_GT(colours, 8u) << "the page is drawn";

  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The guide's pages of the Input commands, the Utilities, the viewer and printing,
// each shown in the guide window opened from Help Topics: every page comes
// on the screen in place of the one before.
TEST_F(DocumentTest, TheGuideWindowShowsEachPageItLoads) {
  app->GetMainFrame()->ProcessCommand(wxID_HELP_CONTENTS);
  CHelpFrame* help = nullptr;
  PumpUntil([&help] {
    help = dynamic_cast<CHelpFrame*>(wxWindow::FindWindowByName("orvanta-help"));
    return help != nullptr && help->IsShownOnScreen();
  });
  ASSERT_NE(help, nullptr);
  wxHtmlWindow* page = help->GetPage();
  wxImage before;
  PumpUntilShown([&] { return Colours(before = ScreenPicture(page->GetScreenRect())) > 8; });
  struct GuidePageCase {
    const char* file;
    const char* title;
    const char* shot;
  };
  const GuidePageCase pages[] = {
      {"input.html", "Changing the data: the Input commands", "shell_guide_input"},
      {"utilities.html", "The Utilities: percentiles, replications and variates files", "shell_guide_utilities"},
      {"viewer.html", "The distribution viewer", "shell_guide_viewer"},
      {"printing.html", "Printing", "shell_guide_printing"},
  };
  // The page's paints, counted as long as the window lives.
  auto paints = std::make_shared<int>(0);
  page->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
    ++*paints;
    event.Skip();
  });
  for (const GuidePageCase& c : pages) {
    SCOPED_TRACE(c.file);
    *paints = 0;
    // The program's own way to a page of the guide (the Help buttons').
    ASSERT_EQ(CHelpFrame::ShowGuide(app->GetMainFrame(), c.file), help) << "the same window";
    EXPECT_TRUE(PumpUntil([paints] { return *paints > 0; })) << "the page painted";
    // The window captured is the guide's, showing the page named.
    ASSERT_EQ(help->GetTitle(), "Orvanta Help");
    ASSERT_TRUE(help->IsShownOnScreen());
    ASSERT_EQ(page->GetOpenedPageTitle(), c.title);
    wxImage shown;
    EXPECT_TRUE(PumpUntilShown([&] {
      shown = ScreenPicture(page->GetScreenRect());
      return Colours(shown) > 8 && shown.GetSize() == before.GetSize() &&
             std::memcmp(shown.GetData(), before.GetData(), 3u * shown.GetWidth() * shown.GetHeight()) != 0;
    })) << "the screen shows the new page";
    SaveScreen(help->GetScreenRect(), c.shot);
    before = shown;
  }
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(DocumentTest, MenusReachTheProjectsWindowsAndFitting) {
  CMainFrame* frame = app->GetMainFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const char* titles[] = {"File", "Edit", "Input", "Statistics", "Fit", "Graphics", "Utilities", "View", "Window", "Help"};
  ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
  for (std::size_t i = 0; i < std::size(titles); ++i) EXPECT_EQ(bar->GetMenuLabelText(i), titles[i]);

  struct Item {
    const char* menu;
    const char* item;
    int id;
  };
  const Item items[] = {
      {"File", "Save Input...", WxCommandId(kCmdSaveInput)},
      {"File", "Print...", wxID_PRINT},
      {"File", "Print Preview", wxID_PREVIEW},
      {"File", "Export Fit", WxCommandId(kCmdExportFit)},
      {"File", "Export Empirical", WxCommandId(kCmdExportEmpirical)},
      {"Input", "Input Data", WxCommandId(kCmdInputData)},
      {"Input", "Input Graph", WxCommandId(kCmdInputGraph)},
      {"Statistics", "Descriptive", WxCommandId(kCmdDescriptive)},
      {"Statistics", "Binned Data", WxCommandId(kCmdBinnedData)},
      {"Statistics", "Scatter Plot", WxCommandId(kCmdScatterPlot)},
      {"Statistics", "Autocorrelation", WxCommandId(kCmdAutocorrelation)},
      {"Statistics", "Runs Test", WxCommandId(kCmdRunsTest)},
      {"Fit", "Setup...", WxCommandId(kCmdFitSetup)},
      {"Fit", "Moment Estimates", WxCommandId(kCmdMomentEstimates)},
      {"Fit", "Maximum Likelihood", WxCommandId(kCmdMaximumLikelihood)},
      {"Fit", "Goodness of Fit", WxCommandId(kCmdGoodnessOfFit)},
      {"Fit", "Rankwise...", WxCommandId(kCmdRankwise)},
      {"Fit", "Density", WxCommandId(kCmdResultDensity)},
      {"Fit", "Distribution", WxCommandId(kCmdResultDistribution)},
      {"Fit", "Difference", WxCommandId(kCmdResultDifference)},
      {"Fit", "QQ Plot", WxCommandId(kCmdQQPlot)},
      {"Fit", "PP Plot", WxCommandId(kCmdPPPlot)},
      {"Fit", "Box Plot", WxCommandId(kCmdBoxPlot)},
  };
  auto enabled = [frame](int id) {
    wxUpdateUIEvent update(id);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();  // no answer: the menu keeps it on
  };
  for (const Item& i : items) {
    EXPECT_EQ(bar->FindMenuItem(i.menu, i.item), i.id) << i.menu << ", " << i.item;
    EXPECT_FALSE(enabled(i.id)) << i.item << " without a project";
  }

  // A data file of 100 values: its project answers the commands.
  const std::string data = runtime + "/values.txt";
  {
    std::ofstream out(data);
    for (int v = 1; v <= 100; ++v) out << (v * 37) % 101 << "\n";
  }
  auto* doc = dynamic_cast<CProjectDocument*>(app->OpenDocumentFile(data));
  ASSERT_NE(doc, nullptr);
  PumpUntil([&] {
    for (unsigned command : {kCmdInputData, kCmdDescriptive, kCmdRunsTest, kCmdFitSetup}) {
      if (!enabled(WxCommandId(command))) return false;
    }
    return true;
  });
  for (unsigned command : {kCmdInputData, kCmdDescriptive, kCmdRunsTest, kCmdFitSetup}) {
    EXPECT_TRUE(enabled(WxCommandId(command))) << command;
  }
  EXPECT_FALSE(enabled(WxCommandId(kCmdExportFit))) << "nothing fitted yet";
  const std::pair<unsigned, WindowKind> opens[] = {{kCmdDescriptive, WindowKind::kStats},
                                                   {kCmdRunsTest, WindowKind::kRuns}};
  for (const auto& [command, kind] : opens) {
    frame->ProcessCommand(WxCommandId(command));
    PumpUntil([&, kind = kind] { return doc->GetWindow(kind) != nullptr; });
    EXPECT_NE(doc->GetWindow(kind), nullptr) << command;
  }
  doc->Modify(false);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Starts `argv` with the environment changed by `overrides`; answers its id.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& overrides,
            const std::string& errors = std::string()) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& o : overrides) {
      replaced = replaced || entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
    }
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed != 0 ? -1 : pid;
}

// Waits for `pid` to end (as long as a hang allows); its wait status, or -1.
int WaitFor(pid_t pid) {
  int status = 0;
  bool ended = false;
  PumpUntil([&] { return ended = ended || ::waitpid(pid, &status, WNOHANG) == pid; });
  return ended ? status : -1;
}

TEST_F(DocumentTest, SecondStartHandsItsBitmapToTheFirstAndEnds) {
  // The in-process program steps aside; the real one runs with folders of its own.
  app->GetMainFrame()->Hide();
  const std::string home = MakeTemp("/tmp/orv-XXXXXX");
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                        "XDG_STATE_HOME=" + home + "/state"};
  const std::string picture = home + "/two starts.bmp";
  WriteQuadrants(picture, 240, 120);

  const pid_t first = Start({ORV_PROGRAM}, env);
  ASSERT_GT(first, 0);
  PumpUntil([&home] { return std::filesystem::exists(home + "/orvanta/open.sock"); });
  ASSERT_TRUE(std::filesystem::exists(home + "/orvanta/open.sock"));

  const pid_t second = Start({ORV_PROGRAM, picture}, env);
  ASSERT_GT(second, 0);
  const int status = WaitFor(second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  // The first shows the picture (once its splash screen is gone).
  const wxRect screen(0, 0, 1280, 1024);
  const bool shown =
      PumpUntilShown([&screen] { return ShowsQuadrants(SaveScreen(screen, "shell_two_starts"), 240 * 120 / 4 * 9 / 10); });
  EXPECT_TRUE(shown);
  int firstStatus = 0;
  EXPECT_EQ(::waitpid(first, &firstStatus, WNOHANG), 0) << "the first program still runs";

  ::kill(first, SIGTERM);
  if (WaitFor(first) == -1) {
    ::kill(first, SIGKILL);
    ::waitpid(first, &firstStatus, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

TEST_F(DocumentTest, ALaterStartHandsOverFilesWhoseNamesAreNotUtf8AndTheyOpen) {
  // The real program is the later start; this one runs first.
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime, "XDG_CONFIG_HOME=" + config,
                                        "XDG_STATE_HOME=" + state};
  // Names in Latin-1 and stray bytes: no valid UTF-8.
  const std::string values = runtime + "/caf\xe9 values.txt";
  std::ofstream(values) << "1 2 3 4 5\n";
  const std::string picture = runtime + "/\xff\xfe picture.bmp";
  WriteQuadrants(picture, 40, 20);
  for (const std::string& file : {values, picture}) {
    const std::size_t before = Documents();
    const pid_t later = Start({ORV_PROGRAM, file}, env);
    ASSERT_GT(later, 0);
    const int status = WaitFor(later);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    PumpUntil([&] { return Documents() == before + 1; });
    ASSERT_EQ(Documents(), before + 1) << file;
  }
  // The data went into a new project; the picture is named by its file.
  const auto* shown = static_cast<const wxDocument*>(app->GetDocManager()->GetDocuments().back());
  EXPECT_EQ(FileNameBytes(shown->GetFilename()), picture);
  auto* project = dynamic_cast<CProjectDocument*>(app->GetDocManager()->GetDocuments().front());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetTallyDoc()->Size(), 5);
  EXPECT_NE(dynamic_cast<const CBmpDoc*>(app->GetDocManager()->GetDocuments().back()), nullptr);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  for (wxObject* doc : app->GetDocManager()->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
}

// Lines of the error log beside the program that contain `text`.
int LogLinesWith(const std::string& text) {
  std::ifstream log(std::filesystem::path(ORV_PROGRAM).parent_path() / "brclog.txt");
  int n = 0;
  for (std::string line; std::getline(log, line);) n += line.find(text) != std::string::npos;
  return n;
}

TEST_F(DocumentTest, ServerSwitchesEndTheRealProgramAtOnceWithALogLine) {
  app->GetMainFrame()->Hide();
  const std::string home = MakeTemp("/tmp/orv-XXXXXX");
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                        "XDG_STATE_HOME=" + home + "/state"};
  for (const char* name : {"/Embedding", "-Automation", "/unregserver", "/Unregister"}) {
    const int before = LogLinesWith(std::string(name) + " ignored");
    const pid_t pid = Start({ORV_PROGRAM, name}, env);
    ASSERT_GT(pid, 0);
    const int status = WaitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": status " << status;
    EXPECT_EQ(LogLinesWith(std::string(name) + " ignored"), before + 1) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(home + "/orvanta/open.sock")) << "no single-instance socket";
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

// A printing start for a printer that the print system does not know (no
// print server: its socket is missing) ends at once, never waiting on the
// print system or on a message box: the print error goes to the error log
// (and standard error) and the exit code is a failure.
TEST_F(DocumentTest, PrintingToAnUnknownPrinterEndsTheRealProgramAtOnceWithThePrintError) {
  app->GetMainFrame()->Hide();
  const std::string home = MakeTemp("/tmp/orv-XXXXXX");
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                        "XDG_STATE_HOME=" + home + "/state", "PRINTER=nosuch", "LPDEST=",
                                        "CUPS_SERVER=" + home + "/no-print-system.sock", "HOME=" + home};
  const std::string values = home + "/values.txt";
  std::ofstream(values) << "1 2 3 4 5 6 7 8 9 10 11 12\n";
  const std::string error =
      "PRINT ERROR: The default printer does not exist, cannot be reached or is stopped, so nothing was printed.";
  const int before = LogLinesWith(error);
  const pid_t pid = Start({ORV_PROGRAM, "/p", values}, env);
  ASSERT_GT(pid, 0);
  // It ends by itself; a program still running at the wait's limit hangs
  // (on a message box or on the print system).
  int status = 0;
  bool ended = false;
  PumpUntil([&] { return ended = ended || ::waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(ended) << "the program still ran";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
  EXPECT_EQ(LogLinesWith(error), before + 1);
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

// Whether a window named `name` is on show among the X server's windows
// (a window manager's frames included).
bool WindowOnShow(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool same = std::strcmp(title, name) == 0;
    XFree(title);
    XWindowAttributes attributes{};
    if (same && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable) {
      return true;
    }
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) found = WindowOnShow(display, children[i], name);
  if (children != nullptr) XFree(children);
  return found;
}

// The real program started on a data file under a window manager, as a
// person starts it: until its main window is on show, not one complaint of
// the toolkit on its standard error (the first showing of a main window
// once squeezed its menu bar to a sliver).
TEST_F(DocumentTest, TheRealProgramStartsOnADataFileUnderAWindowManagerWithoutAComplaint) {
  app->GetMainFrame()->Hide();
  OwnWindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox";
  const std::string home = MakeTemp("/tmp/orv-XXXXXX");
  const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                        "XDG_STATE_HOME=" + home + "/state", "GSETTINGS_BACKEND=memory"};
  const std::string data = home + "/data.txt";
  std::ofstream(data) << "1.5\n2.25\n3\n4.75\n5\n";
  const std::string errors = home + "/errors.txt";
  const pid_t pid = Start({ORV_PROGRAM, data}, env, errors);
  ASSERT_GT(pid, 0);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return WindowOnShow(display, DefaultRootWindow(display), "Orvanta"); }));
  XCloseDisplay(display);
  ::kill(pid, SIGTERM);
  WaitFor(pid);
  std::ifstream read(errors);
  std::string line;
  while (std::getline(read, line)) {
    EXPECT_EQ(line.find("CRITICAL **"), std::string::npos) << line;
    EXPECT_EQ(line.find("WARNING **"), std::string::npos) << line;
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

}  // namespace

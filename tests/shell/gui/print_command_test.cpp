// Printing from the command line, in-process: "/p FILE" (or "-p FILE")
// opens the file, prints its windows as File/Print does, without the print
// dialog, to the default printer (here the platform's stand-in, which
// writes each job as a PostScript file), shows no window and ends; without
// a printer it says so and ends with a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/projectfile/codec.h"
#include "app/projectfile/image.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/printing.h"
#include "platform/msgbox.h"
#include "shellwindow.h"

namespace {

using namespace shelltest;

class PrintCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOwnFolders(config, state, runtime);
    jobs = runtime + "/jobs";
    fs::create_directories(jobs);
  }

  void TearDown() override {
    SetPrinterStandIn(std::string());
    if (started) EndProgram(*app);
    RemoveOwnFolders(config, state, runtime);
  }

  // Starts the program with `args` after its name; answers whether its
  // start-up let it run (false: it ends with a failure).
  bool Start(const std::vector<std::string>& args) {
    words = {"shell_gui_tests"};
    words.insert(words.end(), args.begin(), args.end());
    pointers.clear();
    for (std::string& w : words) pointers.push_back(w.data());
    pointers.push_back(nullptr);
    count = static_cast<int>(words.size());
    app = new COrvantaApp;
    app->UseMessageDialogs(false);
    wxApp::SetInstance(app);
    if (!wxEntryStart(count, pointers.data())) {
      ADD_FAILURE() << "wx did not start";
      return false;
    }
    started = true;
    return app->CallOnInit();
  }

  // The print settings' print type, stored before the program starts.
  void StorePrintType(int type) {
    fs::create_directories(config + "/orvanta");
    std::ofstream(config + "/orvanta/orvanta.conf") << "[printset]\nPrintType=" << type << "\n";
  }

  // A project of the values 1 to 12 that opens with its data table and
  // its descriptive statistics window, the statistics on top.
  std::string WriteProject() {
    projectfile::ProjectImage image;
    for (int i = 1; i <= 12; ++i) image.values.push_back(i);
    image.windows.push_back({12, -1, {0, 44, -1, -1, -1, -1, 10, 20, 610, 420, 1}, {}});
    image.windows.push_back({1, -1, {0, 44, -1, -1, -1, -1, 30, 40, 530, 440, 1}, {}});
    const std::vector<std::uint8_t> bytes = projectfile::WriteProject(image);
    const std::string path = runtime + "/twelve.ovp";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // The PostScript files the stand-in printer wrote, in job order.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> out;
    for (int n = 1; fs::exists(jobs + "/job-" + std::to_string(n) + ".ps"); ++n) {
      std::ifstream in(jobs + "/job-" + std::to_string(n) + ".ps");
      std::ostringstream text;
      text << in.rdbuf();
      out.push_back(text.str());
    }
    return out;
  }

  // Whether a job drew `text` (PostScript shows a text as "(text)").
  static bool Shows(const std::string& job, const std::string& text) {
    return job.find("(" + text + ")") != std::string::npos;
  }

  std::string config, state, runtime, jobs;
  COrvantaApp* app = nullptr;
  bool started = false;
  std::vector<std::string> words;
  std::vector<char*> pointers;
  int count = 0;
};

// Print type 1: every window of the project, in the order of its window
// list, one job each; then the program ends with exit code 0, having shown
// nothing and asked nothing.
TEST_F(PrintCommandTest, EveryWindowOfAProjectGoesToTheDefaultPrinter) {
  StorePrintType(1);
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"/p", WriteProject()}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::vector<std::string> printed = Jobs();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].rfind("%!PS", 0), 0u);
  // The data table: its title line and the values; the statistics window:
  // its title and the mean of 1 to 12.
  EXPECT_TRUE(Shows(printed[0], "input data"));
  EXPECT_TRUE(Shows(printed[0], "12."));
  EXPECT_TRUE(Shows(printed[1], "descriptive statistics"));
  EXPECT_TRUE(Shows(printed[1], "6.5"));
  ASSERT_NE(app->GetMainFrame(), nullptr);
  EXPECT_FALSE(app->GetMainFrame()->IsShown());
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
  EXPECT_EQ(app->OnRun(), 0);
}

// Print type 0 (the default): the active window only, the one on top.
TEST_F(PrintCommandTest, TheActiveWindowAndADataFilePrint) {
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"-p", WriteProject()}));
  std::vector<std::string> printed = Jobs();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(Shows(printed[0], "descriptive statistics"));
  EXPECT_FALSE(Shows(printed[0], "input data"));
  EXPECT_EQ(app->OnRun(), 0);
}

// A data file (a new project, modified) prints its table, "0x10" read as
// 0 and 10, and closes without the save question.
TEST_F(PrintCommandTest, ADataFilePrintsItsTableWithoutTheSaveQuestion) {
  const std::string data = runtime + "/values.txt";
  std::ofstream(data) << "1.5 2.5\n3.5\n0x10\n";
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"/P", data}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::vector<std::string> printed = Jobs();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(Shows(printed[0], "input data"));
  for (const char* value : {"1.5", "2.5", "3.5", "0.", "10."}) EXPECT_TRUE(Shows(printed[0], value)) << value;
  EXPECT_EQ(app->OnRun(), 0);
}

// No default printer: the print system is out of reach, and neither
// $PRINTER nor $LPDEST names one. The program says so through its message
// boxes and its start-up fails (a non-zero exit code); nothing is written.
TEST_F(PrintCommandTest, WithoutAPrinterItSaysSoAndFails) {
  ::setenv("CUPS_SERVER", (runtime + "/no-print-system.sock").c_str(), 1);
  ::setenv("HOME", runtime.c_str(), 1);
  ::unsetenv("PRINTER");
  ::unsetenv("LPDEST");
  ASSERT_EQ(DefaultPrinterName(), "");
  EXPECT_FALSE(Start({"/p", WriteProject()}));
  const auto shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No default printer is set up, so nothing was printed.");
  EXPECT_EQ(shown[0].caption, "PRINT ERROR");
  EXPECT_TRUE(Jobs().empty());
}

// A file that cannot be opened prints nothing: its file error is shown and
// the start fails.
TEST_F(PrintCommandTest, NothingToPrintFails) {
  SetPrinterStandIn(jobs);
  EXPECT_FALSE(Start({"/p", runtime + "/missing.ovp"}));
  const auto shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "file not found");
  EXPECT_TRUE(Jobs().empty());
}

}  // namespace

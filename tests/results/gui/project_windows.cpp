/*
 * Gives window tests one project at a time, held by a weak reference that empties itself when the
 * project is deleted. Making a project closes the previous one first, and teardown closes the last
 * before the base fixture shuts down. The picture helpers draw into an off-screen bitmap and end
 * in one shared step, which writes a PNG and returns a count of distinct colours, so a test can
 * tell a drawn window from a blank one.
 */
#include "tests/results/gui/project_windows.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

#include <filesystem>
#include <set>

#include "app/document/ui/progressdialog.h"
#include "app/results/ui/textview.h"
#include "app/kit/settings.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/wxsurface.h"

void ProjectWindowTest::SetUp() {
  ProgramWindowTest::SetUp();
  CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
}

void ProjectWindowTest::TearDown() {
  ProgressDialog::SetListener(nullptr);
  CloseProject();
  ProgramWindowTest::TearDown();
}

void ProjectWindowTest::CloseProject() {
  if (CProjectDocument* d = doc.get()) {
    d->Modify(false);
    // Deleting the last view takes a wx document with it; a project without views has none to do
    // that, so it is deleted directly.
    if (d->GetViews().empty()) {
      delete d;
    } else {
      d->DeleteAllViews();
    }
  }
}

CProjectDocument& ProjectWindowTest::NewProject() {
  CloseProject();
  auto* d = new CProjectDocument(app->Services());
  doc = d;
  return *d;
}

CTextView* ProjectWindowTest::Open(WindowKind kind) {
  doc->OpenOrRaise(kind);
  PumpUntil([this, kind] { return !doc || doc->GetWindow(kind) != nullptr; });
  PumpPosted();
  return dynamic_cast<CTextView*>(doc->GetWindow(kind));
}

std::string ProjectWindowTest::FromClipboard() {
  // Stays empty when the clipboard can't be opened or holds no text.
  std::string text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText().utf8_string();
    wxTheClipboard->Close();
  }
  return text;
}

std::size_t ProjectWindowTest::Shoot(CTextView* view, const std::string& name) {
  const wxSize size = view->GetCanvas()->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    // The inner block destroys the DC, which releases the bitmap before its pixels are read.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(view->GetCanvas()->GetBackgroundColour()));
    dc.Clear();
    // Shifts the origin by the scroll position, so the visible part is drawn.
    view->GetCanvas()->DoPrepareDC(dc);
    view->OnDraw(&dc);
  }
  return SavePicture(bitmap, name);
}

std::size_t ProjectWindowTest::SavePicture(const wxBitmap& bitmap, const std::string& name) {
  std::filesystem::create_directories(ORV_TEST_OUTPUT);
  const wxImage image = bitmap.ConvertToImage();
  image.SaveFile(wxString(ORV_TEST_OUTPUT) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
  std::set<unsigned> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    // Packs a pixel into one number: red 0, green 0, blue 127 gives 127, and white gives 16777215.
    colours.insert(unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2]);
  }
  return colours.size();
}

std::size_t ProjectWindowTest::SavePage(CTextView& view, const std::string& name) {
  // A4 at 150 dpi: 210 / 25.4 * 150 is about 1240, and 297 / 25.4 * 150 about 1754.
  wxBitmap bitmap(1240, 1754, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxSurface surface(dc, true);
    PrintSet settings = view.PrintSettings();
    settings.m_nPrintLabel = 3;
    settings.m_bHeaderDate = settings.m_bFooterPage = 1;
    const PrinterPage page{210.0, 297.0, 1240.0, 1754.0};
    const ReportPrintJob job = BeginReportPrint(surface, page, 150, settings, view.Report());
    PrintReportPage(surface, job, settings, view.Report(), "hundred", 1);
  }
  return SavePicture(bitmap, name);
}

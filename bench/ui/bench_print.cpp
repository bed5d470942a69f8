// Printing the data table of 10^5 values as the program prints it: the
// printout of the program's print frame (app/printing/ui/pagedprintout.h)
// laying out the table and drawing its pages through the drawing surface on
// the toolkit's printer device, which writes a PDF file through GTK's
// printing (its export to a file: no print server, no printer). Each
// iteration prints the first pages of the job; the counter `per_page` is
// the time of one page, `fonts_per_page` the fonts the surface made for it.
// GTK needs a display: run it under `xvfb-run -a`.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcprint.h>
#include <wx/gtk/print.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/datatable/tableprint.h"
#include "app/document/orvantadoc.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "app/printing/ui/pagedprintout.h"
#include "bench_samples.h"
#include "platform/desktop/wxsurface.h"
#include "statistics/tallydoc.h"

namespace {

const Profile g_noStore(nullptr, false);

// GTK's printing, reached as the program reaches it (its headers are not
// installed with the toolkit's): an operation exported to a PDF file.
struct GtkPrinting {
  using Callback = void (*)();
  GtkPrintOperation* (*create)() = nullptr;
  void (*exportTo)(GtkPrintOperation*, const char*) = nullptr;
  void (*setPages)(GtkPrintOperation*, int) = nullptr;
  int (*run)(GtkPrintOperation*, int action, void* parent, void** error) = nullptr;
  unsigned long (*connect)(void*, const char*, Callback, void*, void*, int) = nullptr;
  void (*release)(void*) = nullptr;
  static constexpr int kExport = 3;  // GTK_PRINT_OPERATION_ACTION_EXPORT

  GtkPrinting() {
    Find(create, "gtk_print_operation_new");
    Find(exportTo, "gtk_print_operation_set_export_filename");
    Find(setPages, "gtk_print_operation_set_n_pages");
    Find(run, "gtk_print_operation_run");
    Find(connect, "g_signal_connect_data");
    Find(release, "g_object_unref");
  }
  bool Found() const { return create && exportTo && setPages && run && connect && release; }

 private:
  template <typename F>
  static void Find(F& f, const char* name) {
    f = reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
  }
};

// The toolkit, once, on the display of $DISPLAY (false: none).
bool StartToolkit() {
  static const bool started = [] {
    static int argc = 1;
    static char name[] = "bench_print";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv) && wxTheApp != nullptr && wxTheApp->CallOnInit();
  }();
  return started;
}

// The data table's printout as the window's: the table laid out at the
// job's beginning and each page drawn from the document.
class TablePages : public PagedPrintout {
 public:
  TablePages(tallyDoc& doc, const PrintSet& settings) : PagedPrintout("values"), m_doc(doc), m_settings(settings) {}

 protected:
  int BeginJob(Surface& printer, const PrinterPage& page, int pixelsPerInchY) override {
    m_job = BeginTablePrint(printer, page, pixelsPerInchY, m_settings, m_doc.Size());
    return m_job.pages;
  }
  bool PrintPage(Surface& printer, int page) override {
    PrintTablePage(printer, m_job, m_settings, m_doc, "values", page);
    return true;
  }

 private:
  tallyDoc& m_doc;
  const PrintSet& m_settings;
  TablePrintJob m_job;
};

// One export of the first `pages` pages of `printout` to a PDF file through
// GTK's printing, the printout on the toolkit's printer device as wx's
// printing puts it there.
struct Export {
  const GtkPrinting* gtk;
  wxPrintout* printout;
  int pages;
  std::unique_ptr<wxPrinterDC> dc;
  wxPrintData data;
  int jobPages = 0;
};

void BeginExport(GtkPrintOperation* operation, GtkPrintContext* context, void* user) {
  auto& e = *static_cast<Export*>(user);
  e.data.SetQuality(wxPRINT_QUALITY_MEDIUM);  // 600 pixels an inch, the print system's default
  static_cast<wxGtkPrintNativeData*>(e.data.GetNativeData())->SetPrintContext(context);
  e.dc = std::make_unique<wxPrinterDC>(e.data);
  wxPrintout& p = *e.printout;
  const int resolution = e.dc->GetResolution();
  p.SetPPIScreen(96, 96);
  p.SetPPIPrinter(resolution, resolution);
  p.SetDC(e.dc.get());
  int w = 0, h = 0, wMm = 0, hMm = 0;
  e.dc->GetSize(&w, &h);
  e.dc->GetSizeMM(&wMm, &hMm);
  p.SetPageSizePixels(w, h);
  p.SetPaperRectPixels(wxRect(0, 0, w, h));
  p.SetPageSizeMM(wMm, hMm);
  p.OnPreparePrinting();
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  p.GetPageInfo(&minPage, &maxPage, &from, &to);
  e.jobPages = maxPage;
  e.gtk->setPages(operation, std::min(e.pages, maxPage));
}

void DrawExportPage(GtkPrintOperation*, GtkPrintContext*, int page, void* user) {
  auto& e = *static_cast<Export*>(user);
  e.dc->StartPage();
  e.printout->OnPrintPage(page + 1);
  e.dc->EndPage();
}

// Exports the first `pages` pages of `printout` to `file`; answers the
// pages of the whole job.
int PrintPages(const GtkPrinting& gtk, wxPrintout& printout, int pages, const std::string& file) {
  Export e{&gtk, &printout, pages, nullptr, wxPrintData()};
  GtkPrintOperation* operation = gtk.create();
  gtk.exportTo(operation, file.c_str());
  gtk.connect(operation, "begin-print", reinterpret_cast<GtkPrinting::Callback>(&BeginExport), &e, nullptr, 0);
  gtk.connect(operation, "draw-page", reinterpret_cast<GtkPrinting::Callback>(&DrawExportPage), &e, nullptr, 0);
  gtk.run(operation, GtkPrinting::kExport, nullptr, nullptr);
  gtk.release(operation);
  printout.SetDC(nullptr);
  return e.jobPages;
}

void BM_PrintTablePages(benchmark::State& state) {
  if (!bench::OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  if (!StartToolkit()) {
    state.SkipWithError("no display for the toolkit (run under xvfb-run -a)");
    return;
  }
  const GtkPrinting gtk;
  if (!gtk.Found()) {
    state.SkipWithError("GTK's printing is not there");
    return;
  }
  COrvantaDoc doc(&g_noStore);
  for (int i = 0; i < 100000; ++i) doc.GetTallyDoc()->Add(1000.0 + 0.37 * i + 1.0 / (i + 3));
  const PrintSet settings(&g_noStore);
  const std::string file = "/tmp/bench_print_" + std::to_string(::getpid()) + ".pdf";
  const int pages = static_cast<int>(state.range(0));
  const long fontsBefore = WxSurface::FontsMade();
  int jobPages = 0;
  for (auto _ : state) {
    TablePages printout(*doc.GetTallyDoc(), settings);
    jobPages = PrintPages(gtk, printout, pages, file);
  }
  std::remove(file.c_str());
  state.counters["job_pages"] = jobPages;
  state.counters["per_page"] =
      benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["fonts_per_page"] =
      static_cast<double>(WxSurface::FontsMade() - fontsBefore) / (static_cast<double>(state.iterations()) * pages);
}
BENCHMARK(BM_PrintTablePages)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

// The base of every graph window of a project: a view on the project
// document in a child frame of its own, holding its settings record, its
// graph and the graph's series. It registers with the document, calculates
// and checks what it shows at its first update (a refusal shows its message
// and closes the window), restores the project's style snapshot of its kind,
// builds its series under the floating-point guard (a fault is logged and
// closes the window without a message), answers the recalculation's hints,
// paints through the wx surface, and on closing keeps its style in the
// snapshot. Its commands: Graphics Style with Save & Apply, Copy (a bitmap
// on the clipboard), Save As (a BMP file), printing and print preview.
//
// A window kind derives from CGraphView and supplies its calculation and
// checks (Calculate), its series (MakeSeries) and its builder
// (BuildGraphData); the fitted windows also override the style series and
// the defaults they keep, and make their own graph area (MakeGraphArea)
// beside their lists.
#pragma once

#include <wx/docview.h>
#include <wx/image.h>

#include <optional>
#include <string>

#include "app/document/projectview.h"
#include "app/document/ui/projectwindow.h"
#include "app/graphwindows/graphwindowkinds.h"
#include "app/graphwindows/stylesheet.h"

class CProjectDocument;
class Graph;
class GraphSet;
class PrintSet;
class datagraph;
class tallyDoc;
class wxWindow;
struct wingraph;

// Why a window does not open: its message and the message box's caption.
struct GraphRefusal {
  unsigned message;     // program string id
  const char* caption;  // "BAD STATISTICS", "NO DISTRIBUTIONS"
};

class CGraphView : public wxView, public ProjectView, public GraphicsStyleOwner, public PrintableWindow {
 public:
  explicit CGraphView(const GraphWindowKind& kind);
  ~CGraphView() override;

  // ---- wxView ----
  // Closing the project's last window closes the project (with its save
  // question, which may keep it open); any other closes only itself.
  bool OnClose(bool deleteWindow) override;
  // Paints the graph over the graph area's size on `dc` (nothing while the
  // window is not Paintable).
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView*, wxObject*) override {}
  void OnChangeFilename() override;

  // ---- ProjectView ----
  WindowKind Kind() const override { return m_kind.window; }
  void OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) override;
  void Raise() override;
  PrintResult Print() override;
  void PrintPreview() override;
  std::unique_ptr<PagedPrintout> NewPrintout() override;
  // The present look: the settings record and the style series.
  bool GetGraphStyle(GraphHolder& into) const override;

  // ---- GraphicsStyleOwner ----
  int StyleOwnerKind() const override { return m_kind.graphKind; }
  // "Save & Apply": the sheet's values into the window, kept as the graph
  // defaults, then the rebuild and an immediate repaint.
  void ApplyGraphicsStyle(GraphicsStyleSheet& sheet) override;

  // The first update, from the window opener: false when the window does
  // not open (it then closes itself).
  bool FirstUpdate(CProjectDocument& doc);

  // ---- commands ----
  // Graphics Style, Copy and Save As are enabled while no data table cell
  // is being edited, the project holds at least 10 values and no
  // calculation runs.
  bool CommandsEnabled() const;
  // Graphics Style: loads the sheet from the window, runs it, and on OK
  // stores every page back and rebuilds. True for OK.
  bool GraphicsStyle();
  // Copy: the graph area's picture on the clipboard. False when nothing was
  // copied (an empty area says nothing; a clipboard that cannot be reached
  // is reported).
  bool CopyGraph();
  // Save As with the file dialog (or the test's chooser).
  void SaveAsCommand();
  // Writes the graph area's picture as a BMP file at `path`; a failure
  // (also an empty area) shows "File Error" / "BMP NOT SAVED".
  bool SaveGraphAs(const std::string& path);
  // The graph painted offscreen at the graph area's size.
  wxImage RenderGraph() const;

  // ---- accessors ----
  wingraph* GetWingraph() const { return m_pWingraph; }
  // The series whose style the project file keeps with the settings: the
  // first series (null without a graph), with the second series' colour,
  // draw style and legend in its fit fields where the kind keeps them
  // (m_bKeepsFitStyle).
  datagraph* GetStyleDatagraph() const;
  Graph* GetGraph() const { return m_pGraph; }
  datagraph* GetSeries() const { return m_pSeries; }
  // The window that shows the graph (the view's canvas or a form's area).
  wxWindow* GetGraphArea() const { return m_area; }
  CProjectDocument* GetProjectDocument() const { return m_doc; }
  const GraphWindowKind& GraphWindowInfo() const { return m_kind; }
  bool Closing() const { return m_bClosing; }
  bool Suspended() const { return m_bSuspended; }
  // The first update is over: change hints act from now on.
  bool Ready() const { return m_bReady; }
  // The graph may be painted: it exists with its area, the window is not
  // closing and its results are not being replaced.
  bool Paintable() const;
  // How often the graph has been painted on the screen: the graph area
  // keeps its last picture and paints again only after a change of what
  // it shows or of its size.
  long Paintings() const { return m_paintings; }
  wxString Caption() const;

  // ---- what tests put in ----
  // Runs the style sheet modally; true for OK (null: the real sheet).
  using StyleSheetRunner = bool (*)(GraphicsStyleSheet& sheet, wxWindow* parent);
  static void SetStyleSheetRunner(StyleSheetRunner runner);
  // Chooses the Save As name in place of the file dialog; empty for Cancel
  // (null: the file dialog). The name then takes the dialog's road (".bmp"
  // added, the question before a file is replaced).
  using SavePathChooser = std::string (*)(wxWindow* parent);
  static void SetSavePathChooser(SavePathChooser chooser);
  // Writes a picture as a BMP file (null: the graph library's writer).
  using BitmapWriter = bool (*)(const wxImage& image, const char* path);
  static void SetBitmapWriter(BitmapWriter writer);
  // Puts a picture on the clipboard (null: the system clipboard).
  using ClipboardWriter = bool (*)(const wxImage& image);
  static void SetClipboardWriter(ClipboardWriter writer);

  // The graph defaults and print settings the window's project was handed
  // (defaults before the window has a project, or on one made outside the
  // program).
  GraphSet& GraphDefaults() const;
  const PrintSet& PrintSettings() const;

 protected:
  // ---- what a window kind supplies ----
  // The first update's calculation and checks on the statistics document;
  // a refusal closes the window with its message.
  virtual std::optional<GraphRefusal> Calculate(CProjectDocument& doc, tallyDoc& statistics) = 0;
  // Makes the series (filled from the graph defaults), adds them to the
  // graph's list and points m_pSeries at the one the window works on.
  virtual void MakeSeries(tallyDoc& statistics) = 0;
  // Fills the series and the data range; runs only under ProtectedRebuild.
  virtual void BuildGraphData() = 0;
  // The project's snapshot of this kind into the window (default: the
  // settings and the first series' style).
  virtual void RestoreStyle(const GraphHolder& snapshot);
  // After the first build and the user scale: what the kind resets.
  virtual void AfterFirstBuild() {}
  // A change code after the first update (the default rebuilds when any of
  // the kind's rebuild bits is set).
  virtual void OnChange(unsigned change);
  // The series the style sheet loads and stores (stylesheet.h): the input
  // series and the first fitted one; either may be null. Default:
  // m_pSeries as the input series.
  virtual void StyleSeries(datagraph*& input, datagraph*& result) const;
  // The Graphics Style command begins (the windows of fits alone work on
  // their first series from here on).
  virtual void StyleCommandStarts() {}

  // The kind shows fitted curves: without a second series the sheet's
  // result values come from the graph defaults.
  virtual bool ShowsFits() const { return false; }
  // The series whose style Save & Apply keeps as the defaults: the input
  // series' (with the graph's) and the fitted series' (either may be null).
  virtual void DefaultSeries(datagraph*& input, datagraph*& fitted) const;
  // A style change runs the builder (the scatter plot only repaints).
  virtual bool StyleRebuilds() const { return true; }
  // The window that shows the graph, made in `frame` (default: a canvas
  // filling the frame).
  virtual wxWindow* MakeGraphArea(wxWindow* frame);

  // ---- what a window kind uses ----
  // Runs BuildGraphData under the floating-point guard; a fault closes the
  // window (logged, no message) and answers false. `invalidate` repaints.
  bool ProtectedRebuild(bool invalidate);
  // The window failed: nothing paints any more and the frame closes.
  void Fail();
  // What the graph shows has changed (every rebuild does it): the graph
  // area's picture is painted again at its next repaint.
  void ForgetPicture();
  // The first series of the graph's list (null without one).
  datagraph* FirstSeries() const;
  // The series after the first (null without one).
  datagraph* SecondSeries() const;
  void PostClose() override;

  const GraphWindowKind& m_kind;
  CProjectDocument* m_doc = nullptr;
  wingraph* m_pWingraph = nullptr;
  Graph* m_pGraph = nullptr;
  datagraph* m_pSeries = nullptr;
  wxWindow* m_area = nullptr;
  bool m_bSuspended = false;
  bool m_bClosing = false;
  bool m_bReady = false;
  long m_paintings = 0;
  // The snapshot keeps the second series' colour, draw style and legend in
  // the first series' fit fields (the comparison, distribution and box plot
  // windows set it in their constructors).
  bool m_bKeepsFitStyle = false;
  // The snapshot on closing keeps the style of the series the window works
  // on (m_pSeries), not the first series' (the windows of fits alone set it
  // in their constructors).
  bool m_bKeepsWorkedOnStyle = false;

 private:
  void MakeFrame(CProjectDocument& doc);
  void SaveSnapshot();
  void LoadStyle(GraphicsStyleValues& values) const;
  // The sheet's changed values into the settings and the style series.
  void StoreStyle(const GraphicsStyleSheet& sheet);
  // After a stored style: the rebuild (where the kind has one) and a repaint.
  void ShowStyle();
};

// Runs the style sheet modally (or the test's runner); true for OK.
bool RunStyleSheet(GraphicsStyleSheet& sheet, wxWindow* parent);
// The graph commands on a picture of a graph area, for every window that
// shows a graph (the test hooks of CGraphView apply). Copy: the picture on
// the clipboard; false when nothing was copied (an empty picture says
// nothing, an unreachable clipboard is reported).
bool CopyGraphImage(const wxImage& image);
// Save As: the final path from the file dialog (empty for Cancel), and the
// picture written there as a BMP file; a failure (also an empty picture)
// shows "File Error" / "BMP NOT SAVED".
std::string ChooseGraphPath(wxWindow* parent);
bool SaveGraphImage(const wxImage& image, const std::string& path);

// Makes a new, not yet updated window of one graph kind.
using GraphViewMaker = CGraphView* (*)();
// Makes `maker` the maker of `kind`'s windows (OpenGraphWindow opens them).
void RegisterGraphWindow(WindowKind kind, GraphViewMaker maker);
// Opens the graph window of `kind` on `doc` (the document's window opener):
// false when the kind has no maker or the window did not open.
bool OpenGraphWindow(CProjectDocument& doc, WindowKind kind);

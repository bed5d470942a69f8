// The result text windows: one window class for every kind of
// textwindows.h. It calculates at its first update (in the progress dialog
// where the kind asks for it), refuses to open with the kind's message,
// answers the project's hints (queries, busy, refresh), paints its report in
// the screen font, puts the report's text on the clipboard (a Copy that
// cannot reach it is reported), prints it and shows its print preview.
#pragma once

#include <wx/docview.h>
#include <wx/font.h>

#include <memory>
#include <string>

#include "app/document/projectview.h"
#include "app/document/ui/projectwindow.h"
#include "app/results/textwindows.h"

class CProjectDocument;
class PrintSet;
class wxScrolledWindow;

class CTextView : public wxView, public ResultView, public PrintableWindow {
 public:
  explicit CTextView(const TextWindowKind& kind);
  ~CTextView() override;

  // wxView: closing the project's last window closes the project (with its
  // save question, which may keep it open); any other closes only itself.
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView*, wxObject*) override {}
  void OnChangeFilename() override;

  // ProjectView.
  void Raise() override;
  PrintResult Print() override;
  void PrintPreview() override;
  std::unique_ptr<PagedPrintout> NewPrintout() override;

  const TextWindowKind& WindowKindInfo() const { return m_kind; }
  TextReport& Report() { return *m_report; }
  const TextReport& Report() const { return *m_report; }
  wxScrolledWindow* GetCanvas() const { return m_canvas; }
  // The window refused to open and is being closed: it draws nothing.
  bool Closing() const { return m_closing; }
  // Edit/Copy: the report's text to the clipboard; false (and the message
  // "The text could not be put on the clipboard") when it cannot reach it.
  bool CopyToClipboard();
  // Whether Edit/Copy is enabled: no cell edited, more than 9 values, no
  // calculation running.
  bool CopyEnabled() const;
  // The caption: the project's title and the kind's suffix.
  wxString Caption() const;

  // The first update, from the window opener: calculates, then opens the
  // window or refuses with the kind's message. False when refused.
  bool FirstUpdate(CProjectDocument& doc);

  // What puts a text on the clipboard (true when it got there); tests put
  // in one that fails. Null: the system clipboard.
  using ClipboardWriter = bool (*)(const wxString& text);
  static void SetClipboardWriter(ClipboardWriter writer);

  // The screen font (the system's default GUI font).
  static wxFont ScreenFont();
  // The print settings the window's project was handed.
  const PrintSet& PrintSettings() const;

 protected:
  void PostClose() override;
  void Rebuild(COrvantaDoc& doc, unsigned change) override;
  // The window's client area was made (before its report is built).
  virtual void CanvasMade() {}
  // Texts painted over the report (a highlighted row).
  virtual ReportTexts Overlay() const { return {}; }
  CProjectDocument* Project() const { return m_doc; }

 private:
  void BuildReport();
  void MakeFrame(CProjectDocument& doc);

  const TextWindowKind& m_kind;
  std::unique_ptr<TextReport> m_report;
  CProjectDocument* m_doc = nullptr;
  wxScrolledWindow* m_canvas = nullptr;
  bool m_closing = false;
};

// Opens the text window of `kind` on `doc` (the document's window opener of
// the text window kinds).
bool OpenTextWindow(CProjectDocument& doc, WindowKind kind);

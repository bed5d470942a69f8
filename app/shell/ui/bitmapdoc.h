// Bitmap documents: a .bmp file shown at its own size in a window of its
// own. A file that is not a whole bitmap opens no window.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/bitmap.h>
#include <wx/docview.h>
#include "platform/desktop/childframe.h"

class CBmpView;

class CBmpDoc : public wxDocument {
 public:
  // File/Save and Save As are disabled while a picture is active: the
  // framework's own would write an empty file over the one chosen.
  CBmpDoc();

  // Loads the picture of `path` before the view is made; a file error or a
  // file that is not a whole bitmap is reported ("FILE ERROR") and no view
  // is made.
  bool OnCreate(const wxString& path, long flags) override;
  // The picture was loaded by OnCreate.
  bool OnOpenDocument(const wxString& path) override;
  // Never modified, never saved.
  bool IsModified() const override { return false; }
  bool Save() override { return false; }
  bool SaveAs() override { return false; }
  bool OnSaveDocument(const wxString&) override { return false; }

  const wxBitmap& GetDib() const { return m_dib; }
  CBmpView* GetBmpView() const { return m_pBmpView; }
  void SetBmpView(CBmpView* view) { m_pBmpView = view; }

 private:
  CBmpView* m_pBmpView = nullptr;
  wxBitmap m_dib;

  wxDECLARE_DYNAMIC_CLASS(CBmpDoc);
};

using CBmpFrameBase = CChildFrameBase;

class CBmpFrame : public CBmpFrameBase {
 public:
  CBmpFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);
};

class CBmpView : public wxView {
 public:
  CBmpView() = default;
  ~CBmpView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  bool OnClose(bool deleteWindow) override;

  // The window showing the picture.
  wxWindow* GetCanvas() const { return m_canvas; }

 private:
  wxWindow* m_canvas = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CBmpView);
};

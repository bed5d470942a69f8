// A property sheet whose Apply button carries its own label and hands the
// sheet to its owner, whose pages each keep a modified mark (Apply is
// enabled while any page is marked), whose pages take their controls over
// into their values when left (a refused value keeps the page), and whose
// Cancel reads "Close" once something was applied.
#pragma once

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <functional>
#include <vector>

class PropertySheet;
class wxButton;

class PropertyPage : public wxPanel {
 public:
  PropertyPage(wxWindow* book, PropertySheet& sheet);
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified = true);
  // Controls into the page's values; false (a message shown) when a value
  // is refused.
  virtual bool TakeOver() { return true; }
  // The page is shown again: controls from the values.
  virtual void Activate() {}

 protected:
  PropertySheet& m_sheet;
  wxPoint At(int x, int y) const { return ConvertDialogToPixels(wxPoint(x, y)); }
  wxSize Size(int w, int h) const { return ConvertDialogToPixels(wxSize(w, h)); }

 private:
  bool m_modified = false;
};

class PropertySheet : public wxPropertySheetDialog {
 public:
  // `applyLabel` is the Apply button's text.
  PropertySheet(wxWindow* parent, const wxString& caption, const wxString& applyLabel);

  // Adds a page; the first page added is shown first unless `select`.
  void AddPage(PropertyPage* page, const wxString& title, bool select = false);
  // Lays out the sheet once every page is added.
  void Finish();

  wxButton* GetApplyButton() const;
  wxButton* GetCancelButton() const;
  PropertyPage* GetActivePage() const;
  const std::vector<PropertyPage*>& Pages() const { return m_pages; }

  // The Apply button: the pages take their controls over (TakeOverForApply;
  // false stops here), Cancel turns into "Close", Apply runs, and every
  // page is marked unmodified. False when it stopped.
  bool ApplyNow();
  // Enables Apply exactly while a page is modified.
  void UpdateApply();

 protected:
  // What Apply does.
  virtual void OnApply() = 0;
  // OK: after every page took its controls over, before the sheet ends.
  virtual void OnOkay() {}
  // Before Apply: the active page takes its controls over; a refused value
  // has shown its message and the apply goes on (true).
  virtual bool TakeOverForApply();
  // Before OK: the active page takes its controls over (the others did when
  // they were left); false keeps the sheet open.
  virtual bool TakeOverForOk();

 private:
  void OnOk(wxCommandEvent& event);
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);

  std::vector<PropertyPage*> m_pages;
};

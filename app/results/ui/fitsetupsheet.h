// The Fit Setup sheet: the Distributions page (the offered distributions
// and the chosen ones) and the Calculations page (estimates, tests,
// interval type, lower bound), with "Save & Apply". The pages hand their
// values to the document's FitSetupPages only when the sheet closes with OK
// or on "Save & Apply".
#pragma once

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <vector>

#include "app/document/orvantadoc.h"

class CFitSetup;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

// A page of the sheet with its own modified mark.
class CFitSetupPage : public wxPanel {
 public:
  CFitSetupPage(wxWindow* book, CFitSetup& sheet);
  bool IsModified() const { return m_modified; }
  // Marks the page (and enables "Save & Apply" while any page is marked).
  void SetModified(bool modified = true);
  // Takes the controls over into the pages; false (nothing taken) when a
  // value is refused.
  virtual bool TakeOver(FitSetupPages& pages) = 0;

 protected:
  CFitSetup& m_sheet;
  // A position and size in dialog units.
  wxPoint At(int x, int y) const;
  wxSize Size(int w, int h) const;

 private:
  bool m_modified = false;
};

enum FitSetupControl : int {
  kIdDistributionList = 1107,
  kIdDistributionsChosen = 1108,
  kIdClear = 1109,
  kIdSelectAll = 1110,
  kIdChiSquared = 1111,
  kIdKsTest = 1112,
  kIdAdTest = 1113,
  kIdMoments = 1114,
  kIdMle = 1115,
  kIdIntervalFrame = 1116,
  kIdEqualLength = 1117,
  kIdEqualProbability = 1118,
  kIdBoundUnknown = 1121,
  kIdBoundFixed = 1122,
  kIdBound = 1123,
  kIdCorrectedTests = 1167,
};

class CFitSetupDist : public CFitSetupPage {
 public:
  // Offers `offered` (distribution indexes) and shows the chosen ones among them.
  CFitSetupDist(wxWindow* book, CFitSetup& sheet, const std::vector<int>& offered,
                const BArray& chosen);
  bool TakeOver(FitSetupPages& pages) override;

  wxListBox* GetList() const { return m_list; }
  wxListBox* GetChosen() const { return m_chosen; }

 private:
  void OnListSelected(wxCommandEvent& event);
  void OnChosenSelected(wxCommandEvent& event);

  wxListBox* m_list = nullptr;    // the distribution list
  wxListBox* m_chosen = nullptr;  // the distributions selected
};

class CFitSetupCalc : public CFitSetupPage {
 public:
  CFitSetupCalc(wxWindow* book, CFitSetup& sheet, const FitSetupPages& pages);
  bool TakeOver(FitSetupPages& pages) override;

  wxCheckBox* GetCheck(int id) const;
  wxRadioButton* GetRadio(int id) const;
  wxTextCtrl* GetBound() const { return m_bound; }

 private:
  void ApplyEnabling();

  wxCheckBox* m_chi = nullptr;
  wxCheckBox* m_ks = nullptr;
  wxCheckBox* m_ad = nullptr;
  wxCheckBox* m_corrected = nullptr;
  wxRadioButton* m_moments = nullptr;
  wxRadioButton* m_mle = nullptr;
  wxRadioButton* m_equalLength = nullptr;
  wxRadioButton* m_equalProbability = nullptr;
  wxRadioButton* m_unknown = nullptr;
  wxRadioButton* m_fixed = nullptr;
  wxTextCtrl* m_bound = nullptr;
  double m_limit;
};

class CFitSetup : public wxPropertySheetDialog {
 public:
  // The sheet of `doc` (null: "Save & Apply" hands nothing over) over
  // `pages`, offering `offered` on the Distributions page.
  CFitSetup(COrvantaDoc* doc, FitSetupPages& pages, const std::vector<int>& offered,
            wxWindow* parent, int firstPage = 0);

  CFitSetupDist* GetDistributionsPage() const { return m_dist; }
  CFitSetupCalc* GetCalculationsPage() const { return m_calc; }
  wxButton* GetApplyButton() const;

  // Every page takes its controls over; false when one refuses (the sheet
  // then shows that page).
  bool TakeOverPages();
  // "Save & Apply": takes the pages over, turns OK into "Close" and
  // disables Cancel, hands the pages to the document and clears every
  // page's modified mark. False when a page refused.
  bool SaveAndApply();
  // Enables "Save & Apply" exactly while a page is modified.
  void UpdateApply();

 private:
  void OnOk(wxCommandEvent& event);
  void OnPageChanging(wxBookCtrlEvent& event);

  COrvantaDoc* m_doc;
  FitSetupPages& m_pages;
  CFitSetupDist* m_dist = nullptr;
  CFitSetupCalc* m_calc = nullptr;
};

// Fit/Setup's sheet as the document runs it: modal over `parent`.
class FitSetupSheetWindow : public FitSetupSheet {
 public:
  explicit FitSetupSheetWindow(wxWindow* parent) : m_parent(parent) {}
  bool Run(COrvantaDoc& doc, FitSetupPages& pages) override;

 private:
  wxWindow* m_parent;
};

// The Fit Setup sheet: the Distributions page (the offered distributions
// and the chosen ones) and the Calculations page (estimates, tests,
// interval type, lower bound), with "Save & Apply". The pages hand their
// values to the document's FitSetupPages only when the sheet closes with OK
// or on "Save & Apply".
#pragma once

#include <vector>

#include "app/document/orvantadoc.h"
#include "platform/desktop/propertysheet.h"

class CFitSetup;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxStaticBitmap;
class wxTextCtrl;

// A page of the sheet: it takes its controls over into the sheet's
// FitSetupPages.
class CFitSetupPage : public PropertyPage {
 public:
  CFitSetupPage(wxWindow* book, CFitSetup& sheet, FitSetupPages& pages);

 protected:
  FitSetupPages& m_pages;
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
  CFitSetupDist(wxWindow* book, CFitSetup& sheet, FitSetupPages& pages, const std::vector<int>& offered);
  bool TakeOver() override;

  wxListBox* GetList() const { return m_list; }
  wxListBox* GetChosen() const { return m_chosen; }
  wxStaticBitmap* GetIcon() const { return m_icon; }

 private:
  void OnListSelected(wxCommandEvent& event);
  void OnChosenSelected(wxCommandEvent& event);

  wxListBox* m_list = nullptr;    // the distribution list
  wxListBox* m_chosen = nullptr;  // the distributions selected
  wxStaticBitmap* m_icon = nullptr;  // the program's icon, in its frame
};

class CFitSetupCalc : public CFitSetupPage {
 public:
  CFitSetupCalc(wxWindow* book, CFitSetup& sheet, FitSetupPages& pages);
  // Refuses a bound above the limit (message 433) or a text that is no
  // number, keeping the page.
  bool TakeOver() override;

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

class CFitSetup : public PropertySheet {
 public:
  // The sheet of `doc` (null: "Save & Apply" hands nothing over) over
  // `pages`, offering `offered` on the Distributions page.
  CFitSetup(COrvantaDoc* doc, FitSetupPages& pages, const std::vector<int>& offered,
            wxWindow* parent, int firstPage = 0);

  CFitSetupDist* GetDistributionsPage() const { return m_dist; }
  CFitSetupCalc* GetCalculationsPage() const { return m_calc; }

  // Every page takes its controls over; false when one refuses (the sheet
  // then shows that page).
  bool TakeOverPages();
  // "Save & Apply": takes the pages over, turns Cancel into "Close", hands
  // the pages to the document and clears every page's modified mark.
  // False (nothing applied) when a page refused.
  bool SaveAndApply() { return ApplyNow(); }

 protected:
  void OnApply() override;
  // Apply and OK take every page over, and a refusal stops both.
  bool TakeOverForApply() override { return TakeOverPages(); }
  bool TakeOverForOk() override { return TakeOverPages(); }

 private:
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

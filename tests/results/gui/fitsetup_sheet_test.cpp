// The Fit Setup sheet and the Rankwise options dialog on real projects:
// what the Distributions page offers, that the project changes only on OK
// or "Save & Apply", the bound's refusal, the enabling rules and the
// modified marks, and the Rankwise dialog's radio rules; with screenshots.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "app/results/fitsetup_rules.h"
#include "app/results/ui/fitsetupsheet.h"
#include "app/results/ui/rankwisedialog.h"
#include "app/kit/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/results/gui/project_windows.h"
#include "tests/support/gui/guide_seen.h"
#include "tests/support/gui/user_input.h"

namespace {

// Sends the control's own notification, as a click does.
void Notify(wxWindow* control, wxEventType type, int value = 0) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(value);
  control->ProcessWindowEvent(event);
}

void Check(wxCheckBox* box, bool on) {
  box->SetValue(on);
  Notify(box, wxEVT_CHECKBOX, on ? 1 : 0);
}

void Choose(wxRadioButton* radio) {
  radio->SetValue(true);
  Notify(radio, wxEVT_RADIOBUTTON, 1);
}

void Click(wxListBox* list, const wxString& name) {
  const int at = list->FindString(name, true);
  ASSERT_NE(at, wxNOT_FOUND) << name;
  list->SetSelection(at);
  Notify(list, wxEVT_LISTBOX, at);
}

std::vector<std::string> Items(const wxListBox* list) {
  std::vector<std::string> items;
  for (unsigned i = 0; i < list->GetCount(); ++i) items.push_back(list->GetString(i).utf8_string());
  return items;
}

std::vector<int> Indexes(const DistributionList& list) {
  std::vector<int> out;
  for (Distribution* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) out.push_back(d->Index());
  return out;
}

class FitSetupSheetTest : public ProjectWindowTest {
 protected:
  // A project of `values` with the histogram type `type` and the chosen
  // distributions in the selection and the three lists.
  void MakeProject(const std::vector<double>& values, int type, std::vector<int> chosen) {
    NewProject();
    tallyDoc& t = *doc->GetTallyDoc();
    for (double v : values) t.Add(v);
    t.DistributionType(type, false);
    t.Calculate(kCalcBaseStatistics);
    for (int index : chosen) {
      doc->GetFitSet()->m_pSelection->Set(index, true);
      for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
    }
    doc->SetModifiedFlag(false);
  }

  // Runs Fit/Setup as the menu does, with `act` as the user.
  void RunFitSetup(std::function<int(CFitSetup&)> act) {
    wxCommandEvent command(wxEVT_MENU, WxIdOfCommand(kCmdFitSetup));
    wxTEST_DIALOG(doc->ProcessEvent(command), ExpectDialog([&](wxDialog* dialog) {
                    auto* sheet = dynamic_cast<CFitSetup*>(dialog);
                    EXPECT_NE(sheet, nullptr);
                    return sheet != nullptr ? act(*sheet) : wxID_CANCEL;
                  }));
  }

  // The sheet shown for a screenshot, which must be the one titled `title`,
  // showing `page` when given.
  void Shoot(wxDialog& dialog, const std::string& name, const wxString& title, wxWindow* page = nullptr) {
    dialog.Show();
    EXPECT_GT(DrawnWindowShot(dialog, name, 8, title, page), 8u) << name;
  }
};

std::vector<double> Reals() {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(2.5 + 0.37 * i + 0.01 * (i % 7) * (i % 5));
  return v;
}

std::vector<double> Integers(double last) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(i % 9);
  v.push_back(last);
  return v;
}

// The catalogue's continuous families.
unsigned SheetContinuousFamilies() {
  unsigned count = 0;
  for (int i = 0; i < kDistributionCount; ++i) count += DistributionType(i) == kDistContinuous ? 1 : 0;
  return count;
}

TEST_F(FitSetupSheetTest, ContinuousDataOfferTheContinuousFamiliesAndOkTakesTheChoice) {
  MakeProject(Reals(), 1, {kDistNormal, kDistPoisson});
  RunFitSetup([&](CFitSetup& sheet) {
    CFitSetupDist& page = *sheet.GetDistributionsPage();
    EXPECT_EQ(page.GetList()->GetCount(), SheetContinuousFamilies());
    // The chosen discrete family is offered nowhere.
    EXPECT_EQ(Items(page.GetChosen()), std::vector<std::string>{"Normal"});
    // The program's icon, framed, left of the lists.
    const wxStaticBitmap* icon = page.GetIcon();
    EXPECT_NE(icon, nullptr);
    if (icon != nullptr) {
      const wxWindow* frame = icon->GetParent();
      EXPECT_EQ(frame->GetParent(), &page);
      EXPECT_EQ(frame->GetPosition(), page.ConvertDialogToPixels(wxPoint(19, 59)));
      EXPECT_TRUE(frame->HasFlag(wxBORDER_SIMPLE));
      EXPECT_EQ(icon->GetBitmap().GetWidth(), 32);
      EXPECT_EQ(icon->GetBitmap().GetHeight(), 32);
      EXPECT_TRUE(icon->IsShown());
    }
    EXPECT_EQ(sheet.GetTitle(), "Setup Calculations");
    EXPECT_EQ(sheet.GetApplyButton()->GetLabelText(), "Save & Apply");
    EXPECT_FALSE(sheet.GetApplyButton()->IsEnabled());
    Click(page.GetList(), "Weibull");
    EXPECT_TRUE(sheet.GetApplyButton()->IsEnabled());
    Shoot(sheet, "fitsetup_distributions", "Setup Calculations", &page);
    // Nothing reaches the project before OK.
    EXPECT_TRUE(doc->GetFitSet()->m_pSelection->Test(kDistPoisson));
    EXPECT_FALSE(doc->GetFitSet()->m_pSelection->Test(kDistWeibull));
    sheet.Hide();
    return sheet.TakeOverPages() ? wxID_OK : wxID_CANCEL;
  });
  const BArray& s = *doc->GetFitSet()->m_pSelection;
  EXPECT_EQ(s.Count(), 2);
  EXPECT_TRUE(s.Test(kDistNormal) && s.Test(kDistWeibull));
  tallyDoc& t = *doc->GetTallyDoc();
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) {
    EXPECT_EQ(Indexes(*list), (std::vector<int>{kDistNormal, kDistWeibull}));
  }
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(FitSetupSheetTest, DiscreteTypeWithRealsOffersNoneAndClearsOnlyOnOk) {
  MakeProject(Reals(), 2, {kDistNormal, kDistGamma});
  RunFitSetup([](CFitSetup& sheet) {
    EXPECT_EQ(sheet.GetDistributionsPage()->GetList()->GetCount(), 0u);
    EXPECT_EQ(sheet.GetDistributionsPage()->GetChosen()->GetCount(), 0u);
    return wxID_CANCEL;
  });
  EXPECT_EQ(doc->GetFitSet()->m_pSelection->Count(), 2);
  EXPECT_EQ(doc->GetTallyDoc()->gofList->Count(), 2);
  EXPECT_FALSE(doc->IsModified());

  RunFitSetup([](CFitSetup& sheet) { return sheet.TakeOverPages() ? wxID_OK : wxID_CANCEL; });
  EXPECT_EQ(doc->GetFitSet()->m_pSelection->Count(), 0);
  for (DistributionList* list : {doc->GetTallyDoc()->momentList, doc->GetTallyDoc()->mleList,
                                 doc->GetTallyDoc()->gofList}) {
    EXPECT_TRUE(list->Empty());
  }
}

TEST_F(FitSetupSheetTest, IntegersWithinFiveThousandOfferTheSevenDiscreteFamilies) {
  MakeProject(Integers(5000), 2, {kDistPoisson});
  RunFitSetup([](CFitSetup& sheet) {
    EXPECT_EQ(Items(sheet.GetDistributionsPage()->GetList()),
              (std::vector<std::string>{"Binomial", "Discrete Uniform", "Geometric", "Hypergeometric",
                                        "Logarithmic", "Negative Binomial", "Poisson"}));
    EXPECT_EQ(Items(sheet.GetDistributionsPage()->GetChosen()), std::vector<std::string>{"Poisson"});
    return wxID_CANCEL;
  });
  MakeProject(Integers(5001), 2, {kDistPoisson});
  RunFitSetup([](CFitSetup& sheet) {
    EXPECT_EQ(sheet.GetDistributionsPage()->GetList()->GetCount(), 0u);
    return wxID_CANCEL;
  });
}

TEST_F(FitSetupSheetTest, ListClicksClearAndSelectAllMarkThePage) {
  MakeProject(Reals(), 0, {kDistNormal});
  FitSetupPages pages;
  pages.selection->Set(kDistNormal, true);
  pages.chiSquared = 1;
  CFitSetup sheet(doc.get(), pages, OfferedDistributions(*doc->GetTallyDoc()), app->GetMainFrame());
  CFitSetupDist& page = *sheet.GetDistributionsPage();
  Click(page.GetList(), "Normal");  // already chosen: nothing changes
  EXPECT_EQ(Items(page.GetChosen()), std::vector<std::string>{"Normal"});
  EXPECT_FALSE(sheet.GetApplyButton()->IsEnabled());
  EXPECT_EQ(page.GetList()->GetSelection(), wxNOT_FOUND);
  Click(page.GetChosen(), "Normal");  // a chosen name leaves
  EXPECT_EQ(page.GetChosen()->GetCount(), 0u);
  EXPECT_TRUE(sheet.GetApplyButton()->IsEnabled());
  Notify(page.FindWindow(kIdSelectAll), wxEVT_BUTTON);
  EXPECT_EQ(Items(page.GetChosen()), Items(page.GetList()));
  EXPECT_EQ(page.GetChosen()->GetCount(), SheetContinuousFamilies());
  EXPECT_EQ(Items(page.GetChosen()).front(), "Beta");
  Notify(page.FindWindow(kIdClear), wxEVT_BUTTON);
  EXPECT_EQ(page.GetChosen()->GetCount(), 0u);
}

TEST_F(FitSetupSheetTest, TheListsTakeOnlyTheNamesTheUserClicks) {
  MakeProject(Reals(), 1, {kDistNormal});
  RunFitSetup([&](CFitSetup& sheet) {
    CFitSetupDist& page = *sheet.GetDistributionsPage();
    wxListBox* list = page.GetList();
    wxListBox* chosen = page.GetChosen();
    sheet.Show();
    EXPECT_TRUE(PumpUntilShown([list] { return list->IsShownOnScreen(); }));
    // The Calculations tab and back: the page gives its list the focus,
    // which chooses no name.
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    book->SetSelection(1);
    EXPECT_TRUE(PumpUntil([list] { return !list->IsShownOnScreen(); }));
    book->SetSelection(0);
    EXPECT_TRUE(PumpUntil([list] { return list->IsShownOnScreen(); }));
    PumpPosted();
    EXPECT_EQ(Items(chosen), std::vector<std::string>{"Normal"});
    EXPECT_FALSE(sheet.GetApplyButton()->IsEnabled());
    // A click takes the name clicked alone, and one in the selected names
    // removes that name alone.
    EXPECT_TRUE(userinput::ClickEntry(*list, list->FindString("Weibull")));
    EXPECT_TRUE(PumpUntil([chosen] { return chosen->GetCount() == 2; }));
    PumpPosted();
    EXPECT_EQ(Items(chosen), (std::vector<std::string>{"Normal", "Weibull"}));
    EXPECT_TRUE(userinput::ClickEntry(*chosen, chosen->FindString("Normal")));
    EXPECT_TRUE(PumpUntil([chosen] { return chosen->GetCount() == 1; }));
    PumpPosted();
    EXPECT_EQ(Items(chosen), std::vector<std::string>{"Weibull"});
    sheet.Hide();
    return wxID_CANCEL;
  });
}

TEST_F(FitSetupSheetTest, TheCalculationsPageEnablesByItsChoices) {
  MakeProject(Reals(), 0, {kDistNormal});
  FitSetupPages pages;
  pages.chiSquared = 1;
  pages.ksTest = 1;
  pages.estimate = 1;
  pages.intervalType = 1;
  pages.lowerBound = 0;
  pages.correctedTests = 1;
  pages.lowerBoundValue = 2.0;
  pages.boundLimit = 2.5;
  CFitSetup sheet(doc.get(), pages, OfferedDistributions(*doc->GetTallyDoc()), app->GetMainFrame(), 1);
  CFitSetupCalc& page = *sheet.GetCalculationsPage();
  EXPECT_TRUE(page.GetRadio(kIdEqualProbability)->GetValue());
  EXPECT_TRUE(page.GetRadio(kIdEqualLength)->IsEnabled());
  EXPECT_FALSE(page.GetBound()->IsEnabled());
  EXPECT_FALSE(page.GetCheck(kIdCorrectedTests)->IsShown());
  EXPECT_EQ(page.GetBound()->GetValue(), "2.");
  Shoot(sheet, "fitsetup_calculations", "Setup Calculations", &page);

  Check(page.GetCheck(kIdChiSquared), false);
  EXPECT_FALSE(page.GetRadio(kIdEqualLength)->IsEnabled());
  EXPECT_FALSE(page.GetRadio(kIdEqualProbability)->IsEnabled());
  EXPECT_TRUE(sheet.GetApplyButton()->IsEnabled());
  Choose(page.GetRadio(kIdBoundFixed));
  EXPECT_TRUE(page.GetBound()->IsEnabled());
  Choose(page.GetRadio(kIdBoundUnknown));
  EXPECT_FALSE(page.GetBound()->IsEnabled());
  // The hidden check box hands the value back unchanged.
  ASSERT_TRUE(sheet.TakeOverPages());
  EXPECT_EQ(pages.correctedTests, 1);
  EXPECT_EQ(pages.chiSquared, 0);
  sheet.Hide();
}

TEST_F(FitSetupSheetTest, ARefusedBoundAppliesNothingAndSaveAndApplyTurnsCancelIntoClose) {
  MakeProject(Reals(), 0, {kDistNormal});
  FitSet& f = *doc->GetFitSet();
  f.m_nFixedBound = 0;
  FitSetupPages pages;
  pages.selection->Set(kDistNormal, true);
  pages.ksTest = 1;
  pages.estimate = 1;
  pages.lowerBound = 0;
  pages.lowerBoundValue = 2.0;
  pages.boundLimit = 2.5;
  CFitSetup sheet(doc.get(), pages, OfferedDistributions(*doc->GetTallyDoc()), app->GetMainFrame());
  CFitSetupCalc& page = *sheet.GetCalculationsPage();
  Choose(page.GetRadio(kIdBoundFixed));
  TakeRecordedMessageBoxes();

  struct Case {
    const char* typed;
    const char* message;
  };
  const Case refused[] = {
      {"2.5000000000001", "Please enter a number equal to or less than 2.5"},
      {"3", "Please enter a number equal to or less than 2.5"},
      {"two", "Please enter a number."},
      {"2.5x", "Please enter a number."},
  };
  for (const Case& c : refused) {
    page.GetBound()->ChangeValue(c.typed);
    EXPECT_FALSE(sheet.SaveAndApply()) << c.typed;
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.typed;
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 1) << c.typed;  // the page with the refusal
    EXPECT_EQ(sheet.GetCancelButton()->GetLabelText(), "Cancel");
    EXPECT_EQ(f.m_nFixedBound, 0);
  }
  EXPECT_FALSE(doc->IsModified());
  // Neither OK nor leaving the page takes a refused bound.
  page.GetBound()->ChangeValue("3");
  sheet.SetReturnCode(wxID_NONE);
  Notify(sheet.FindWindow(wxID_OK), wxEVT_BUTTON);
  EXPECT_EQ(sheet.GetReturnCode(), wxID_NONE);
  wxBookCtrlEvent leaving(wxEVT_BOOKCTRL_PAGE_CHANGING, sheet.GetBookCtrl()->GetId(), 0, 1);
  leaving.SetEventObject(sheet.GetBookCtrl());
  sheet.GetBookCtrl()->ProcessWindowEvent(leaving);
  EXPECT_FALSE(leaving.IsAllowed());
  EXPECT_EQ(TakeRecordedMessageBoxes().size(), 2u);

  // A hair above the minimum is accepted and handed over as typed.
  page.GetBound()->ChangeValue(" 2.5000000000000018 ");
  ASSERT_TRUE(sheet.SaveAndApply());
  EXPECT_EQ(f.m_nFixedBound, 1);
  EXPECT_EQ(f.m_dBound, 2.5000000000000018);
  EXPECT_TRUE(doc->IsModified());
  // What is applied cannot be cancelled: Cancel reads "Close".
  EXPECT_EQ(sheet.GetCancelButton()->GetLabelText(), "Close");
  EXPECT_FALSE(sheet.GetApplyButton()->IsEnabled());
  for (PropertyPage* p : sheet.Pages()) EXPECT_FALSE(p->IsModified());
  TakeRecordedMessageBoxes();
}

TEST_F(FitSetupSheetTest, SaveAndApplyHandsTheDistributionsPageOverToo) {
  MakeProject(Reals(), 0, {kDistNormal});
  RunFitSetup([&](CFitSetup& sheet) {
    Click(sheet.GetDistributionsPage()->GetList(), "Gamma");
    EXPECT_TRUE(sheet.SaveAndApply());
    EXPECT_TRUE(doc->GetFitSet()->m_pSelection->Test(kDistGamma));
    EXPECT_FALSE(doc->GetTallyDoc()->gofList->Absent(kDistGamma));
    return wxID_CANCEL;  // the window's close box after Save & Apply
  });
  EXPECT_TRUE(doc->GetFitSet()->m_pSelection->Test(kDistGamma));
  EXPECT_TRUE(doc->IsModified());
}

// A family's name, as the lists show it.
wxString FamilyName(int index) {
  char name[32] = {};
  DistributionName(name, index, sizeof name);
  return wxString::FromUTF8(name);
}

// The fields of the sheet as the user sets them and as the fit settings
// hold them.
struct SheetFields {
  bool chiSquared, ksTest, adTest;
  bool mle;               // else moments
  bool equalProbability;  // else equal length
  bool fixedBound;        // else unknown
  const char* bound;      // typed
  double boundHeld;       // as the settings hold it
  int family;             // a second family chosen beside Normal (-1: none)
};

// Every field of the sheet round-trips: set through its controls, OK, and
// read from the project's fit settings. Each case sets every field of the
// Calculations page to the value the case before did not give it (the
// interval type while Chi Squared is still ticked, which enables it); the
// hidden correction check box hands back what it was given.
TEST_F(FitSetupSheetTest, EveryFieldTheSheetSetsReachesTheFitSettingsOnOk) {
  MakeProject(Reals(), 0, {kDistNormal});
  FitSet& f = *doc->GetFitSet();
  f.m_bChi2Test = false;
  f.m_bKsTest = true;
  f.m_bAdTest = false;
  f.m_nInitialization = 0;
  f.m_nIntervalType = 0;
  f.m_nFixedBound = 0;
  f.m_bCorrectedTests = true;
  // The data's minimum is 2.5: a bound of 1.5 is kept as typed, an unknown
  // one is the minimum rounded down.
  const SheetFields cases[] = {
      {true, false, true, true, true, true, "1.5", 1.5, kDistWeibull},
      {false, true, false, false, false, false, "2", 2.0, -1},
  };
  for (const SheetFields& c : cases) {
    SCOPED_TRACE(c.bound);
    RunFitSetup([&](CFitSetup& sheet) {
      CFitSetupDist& families = *sheet.GetDistributionsPage();
      for (int index = 0; index < kDistributionCount; ++index) {
        const bool wanted = index == kDistNormal || index == c.family;
        const wxString name = FamilyName(index);
        if (wanted != (families.GetChosen()->FindString(name, true) != wxNOT_FOUND)) {
          Click(wanted ? families.GetList() : families.GetChosen(), name);
        }
      }
      CFitSetupCalc& page = *sheet.GetCalculationsPage();
      Check(page.GetCheck(kIdChiSquared), true);
      Choose(page.GetRadio(c.equalProbability ? kIdEqualProbability : kIdEqualLength));
      Check(page.GetCheck(kIdChiSquared), c.chiSquared);
      Check(page.GetCheck(kIdKsTest), c.ksTest);
      Check(page.GetCheck(kIdAdTest), c.adTest);
      Choose(page.GetRadio(c.mle ? kIdMle : kIdMoments));
      Choose(page.GetRadio(c.fixedBound ? kIdBoundFixed : kIdBoundUnknown));
      page.GetBound()->ChangeValue(c.bound);
      // OK, as its button sends it.
      sheet.SetReturnCode(wxID_NONE);
      Notify(sheet.FindWindow(wxID_OK), wxEVT_BUTTON);
      return sheet.GetReturnCode();
    });
    EXPECT_EQ(f.m_bChi2Test, c.chiSquared);
    EXPECT_EQ(f.m_bKsTest, c.ksTest);
    EXPECT_EQ(f.m_bAdTest, c.adTest);
    EXPECT_EQ(f.m_nInitialization, c.mle ? 1 : 0);
    EXPECT_EQ(f.m_nIntervalType, c.equalProbability ? 1 : 0);
    EXPECT_EQ(f.m_nFixedBound, c.fixedBound ? 1 : 0);
    EXPECT_EQ(f.m_dBound, c.boundHeld);
    EXPECT_TRUE(f.m_bCorrectedTests);
    std::vector<int> chosen;
    for (int index = 0; index < kDistributionCount; ++index) {
      if (f.m_pSelection->Test(index)) chosen.push_back(index);
    }
    std::vector<int> expected = {kDistNormal};
    if (c.family >= 0) expected.push_back(c.family);
    EXPECT_EQ(chosen, expected);
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }
}

// ---------------------------------------------------------------------------
// The Rankwise options dialog

TEST_F(FitSetupSheetTest, TheRankwiseDialogFollowsItsRadioRules) {
  RankwiseAnswers answers;
  answers.kind = 0;
  answers.boundMode = 2;
  answers.lowest = 1.0;
  CRankwise dialog(answers, app->GetMainFrame());
  EXPECT_TRUE(dialog.GetRadio(kIdAssignedBound)->GetValue());
  EXPECT_TRUE(dialog.GetLowest()->IsEnabled());
  EXPECT_EQ(dialog.GetLowest()->GetValue(), "1.");
  Shoot(dialog, "rankwise_dialog", "Rankwise");

  Choose(dialog.GetRadio(kIdUnbounded));
  EXPECT_FALSE(dialog.GetLowest()->IsEnabled());
  EXPECT_FALSE(dialog.GetLowestLabel()->IsEnabled());
  Choose(dialog.GetRadio(kIdAssignedBound));
  EXPECT_TRUE(dialog.GetLowest()->IsEnabled());
  // Discrete: an assigned bound becomes a lower bound, and only that stays.
  Choose(dialog.GetRadio(kIdDiscrete));
  EXPECT_TRUE(dialog.GetRadio(kIdLowerBound)->GetValue());
  EXPECT_FALSE(dialog.GetRadio(kIdUnbounded)->IsEnabled());
  EXPECT_FALSE(dialog.GetRadio(kIdAssignedBound)->IsEnabled());
  EXPECT_FALSE(dialog.GetLowest()->IsEnabled());
  ASSERT_TRUE(dialog.TakeOver());
  EXPECT_EQ(answers.kind, 1);
  EXPECT_EQ(answers.boundMode, 1);
  Choose(dialog.GetRadio(kIdContinuous));
  EXPECT_TRUE(dialog.GetRadio(kIdUnbounded)->IsEnabled());
  EXPECT_TRUE(dialog.GetRadio(kIdAssignedBound)->IsEnabled());

  dialog.GetLowest()->ChangeValue("low");
  TakeRecordedMessageBoxes();
  EXPECT_FALSE(dialog.TakeOver());
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Please enter a number.");
  dialog.Hide();

  RankwiseAnswers off;
  off.kind = 0;
  off.boundMode = 0;
  off.discreteOff = true;
  CRankwise ruledOut(off, app->GetMainFrame());
  EXPECT_FALSE(ruledOut.GetRadio(kIdDiscrete)->IsEnabled());
  EXPECT_TRUE(ruledOut.GetRadio(kIdUnbounded)->GetValue());

  // Help: the user guide at the part on Rankwise, over the dialog.
  GuideSeen guide;
  wxWindow* help = ruledOut.FindWindow(wxID_HELP);
  ASSERT_NE(help, nullptr);
  wxCommandEvent press(wxEVT_BUTTON, wxID_HELP);
  press.SetEventObject(help);
  wxTEST_DIALOG(help->ProcessWindowEvent(press), ExpectDialog([&](wxDialog* window) {
                  EXPECT_TRUE(guide.Read(window)) << window->GetTitle();
                  return wxID_CANCEL;
                }));
  EXPECT_EQ(guide.over, &ruledOut);
  EXPECT_EQ(guide.File(), "data-to-fit.html") << guide.page;
  EXPECT_EQ(guide.anchor, "rankwise");
}

}  // namespace

// The Rankwise options dialog: continuous or discrete distributions, and
// how the lower bound is treated (unbounded, a lower bound, or an assigned
// bound with its lowest allowed value).
#pragma once

#include <wx/dialog.h>

#include "app/document/orvantadoc.h"

class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum RankwiseControl : int {
  kIdLowestLabel = 1145,
  kIdLowest = 1146,
  kIdUnbounded = 1147,
  kIdLowerBound = 1148,
  kIdAssignedBound = 1149,
  kIdContinuous = 1150,
  kIdDiscrete = 1151,
};

class CRankwise : public wxDialog {
 public:
  // Shows `answers` as preset; OK writes them back.
  CRankwise(RankwiseAnswers& answers, wxWindow* parent);

  // Takes the controls over into the answers; false (nothing taken) when
  // the lowest value is not a number.
  bool TakeOver();
  wxRadioButton* GetRadio(int id) const;
  wxTextCtrl* GetLowest() const { return m_lowest; }
  wxStaticText* GetLowestLabel() const { return m_lowestLabel; }

 private:
  void OnKind();
  void OnBoundMode();

  RankwiseAnswers& m_answers;
  wxRadioButton* m_continuous = nullptr;
  wxRadioButton* m_discrete = nullptr;
  wxRadioButton* m_unbounded = nullptr;
  wxRadioButton* m_lowerBound = nullptr;
  wxRadioButton* m_assigned = nullptr;
  wxStaticText* m_lowestLabel = nullptr;
  wxTextCtrl* m_lowest = nullptr;
};

// Fit/Rankwise's dialog as the document runs it: modal over `parent`.
class RankwiseDialogWindow : public RankwiseDialog {
 public:
  explicit RankwiseDialogWindow(wxWindow* parent) : m_parent(parent) {}
  bool Run(COrvantaDoc& doc, RankwiseAnswers& answers) override;

 private:
  wxWindow* m_parent;
};

// The modal dialog "Replications": the replications a confidence interval
// of a wanted width needs, or the width a number of replications gives
// (app/utilities/replications.h).
#pragma once

#include <wx/dialog.h>

#include "app/utilities/replications.h"

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CReplicationsCalculator : public wxDialog {
 public:
  // Control ids.
  enum : int {
    kIdEstimateReplications = 1165,
    kIdEstimateInterval = 1166,
    kIdConfidence = 1167,
    kIdRange = 1168,
    kIdSigma = 1169,
    kIdMinimum = 1170,
    kIdMaximum = 1171,
    kIdReplications = 1172,
    kIdReplicationsFound = 1173,
    kIdWidth = 1174,
    kIdWidthFound = 1175,
    kIdCalculate = 1176,
    kIdMinimumLabel = 1177,
    kIdMaximumLabel = 1178,
  };

  explicit CReplicationsCalculator(wxWindow* parent);

  // The choices and field texts as they stand.
  ReplicationsInputs Inputs() const;

 private:
  void OnEstimate();
  void OnVariation();
  void OnChangeInput();
  void OnCalculate();
  // Enter: the fields' checks, then the dialog closes.
  void OnEnter();

  wxRadioButton *m_estimateReplications, *m_estimateInterval, *m_range, *m_sigma;
  wxTextCtrl *m_confidence, *m_minimum, *m_maximum, *m_replications, *m_width;
  wxStaticText *m_replicationsFound, *m_widthFound, *m_minimumLabel, *m_maximumLabel;
  wxButton* m_calculate;
  bool m_resultShown = false;
};

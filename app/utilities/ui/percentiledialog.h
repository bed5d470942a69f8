// The modal dialog "Distribution Percentiles": any distribution with
// parameters of the user's choice, its quartiles and the point at a
// probability of the user's choice (app/utilities/percentiles.h).
#pragma once

#include <wx/dialog.h>

#include <array>

#include "app/utilities/percentiles.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

class DistPercentile : public wxDialog {
 public:
  // Control ids.
  enum : int {
    kIdDistribution = 1168,
    kIdLabel1 = 1169,  // the labels of parameters 1-4: 1169-1172
    kIdParameter1 = 1174,
    kIdParameter2 = 1175,
    kIdParameter3 = 1176,
    kIdParameter4 = 1185,
    kIdQuartile1 = 1178,
    kIdMedian = 1180,
    kIdQuartile3 = 1182,
    kIdProbability = 1186,
    kIdPoint = 1142,
  };

  explicit DistPercentile(wxWindow* parent);

  const PercentileTable& Table() const { return m_table; }
  // Field 0-3 (parameters) or 4 (the free probability).
  wxTextCtrl* Field(int field) const { return m_fields[field]; }

 private:
  void OnSelchangeDistribution();
  void ShowResults();

  PercentileTable m_table;
  wxChoice* m_distribution = nullptr;
  std::array<wxStaticText*, 4> m_labels{};
  std::array<wxTextCtrl*, 5> m_fields{};
  std::array<wxTextCtrl*, 4> m_results{};
};

// The Export Empirical dialog: the empirical distribution of a project's
// input data as a table of values and probabilities, rebuilt while the user
// edits its range, class count, kind, shape and precision, and where the
// table goes. "Direct" and the application (the link's item) are offered
// while a client holds a link on the topic "empirical".
#pragma once

#include <string>
#include <vector>

#include "app/export/empirical.h"
#include "app/export/exportfit.h"
#include "app/export/ui/exportdialog.h"

class COrvantaDoc;
class DataExchange;
class EmpiricalRows;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum ExportEmpiricalControl : int {
  kIdEmpApplicationLabel = 1147,
  kIdEmpApplication = 1148,
  kIdEmpTable = 1181,
  kIdEmpMinimum = 1183,
  kIdEmpMaximum = 1184,
  kIdEmpIntervals = 1185,
  kIdEmpContinuous = 1187,
  kIdEmpDiscrete = 1188,
  kIdEmpDensity = 1189,
  kIdEmpCumulative = 1190,
  kIdEmpClipboard = 1191,
  kIdEmpFile = 1192,
  kIdEmpDirect = 1193,
  kIdEmpPoints = 1194,
  kIdEmpPrecision = 1195,
};

class CExportEmpirical : public CExportDialog {
 public:
  CExportEmpirical(COrvantaDoc& doc, DataExchange* exchange, wxWindow* parent);

  // After OK: the table's text (the destination and the application's name
  // are the shared dialog's).
  std::string ExportText() const { return EmpiricalText(m_table); }

  const EmpiricalTable& Table() const { return m_table; }
  wxTextCtrl* Field(int id) const;
  wxRadioButton* Radio(int id) const;
  wxChoice* ApplicationList() const { return m_applicationList; }
  // Rebuilds the table from the fields (what every edit and click does).
  void Rebuild();
  // What OK does; false (nothing taken) while the table is empty.
  bool TakeOver() override;

 private:
  void OnKind();
  void OnApplication();
  void OnAdviseChanged() override;

  COrvantaDoc& m_doc;
  std::vector<double> m_data;
  double m_minimum = 0.0, m_maximum = 1.0;
  int m_projectIntervals = 1;
  bool m_minimumEdited = false, m_maximumEdited = false;
  bool m_initialising = true;
  EmpiricalTable m_table;

  wxTextCtrl* m_minimumField = nullptr;
  wxTextCtrl* m_maximumField = nullptr;
  wxTextCtrl* m_intervals = nullptr;
  wxTextCtrl* m_points = nullptr;
  wxTextCtrl* m_precision = nullptr;
  wxRadioButton* m_continuous = nullptr;
  wxRadioButton* m_discrete = nullptr;
  wxRadioButton* m_density = nullptr;
  wxRadioButton* m_cumulative = nullptr;
  wxStaticText* m_applicationLabel = nullptr;
  EmpiricalRows* m_rows = nullptr;
};

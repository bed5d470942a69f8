// The Export Empirical dialog: the empirical distribution of a project's
// input data as a table of values and probabilities, rebuilt while the user
// edits its range, class count, kind, shape and precision, and where the
// table goes. "Direct" and the application (the link's item) are offered
// while a client holds a link on the topic "empirical".
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "app/export/empirical.h"
#include "app/export/exportfit.h"

class COrvantaDoc;
class DataExchange;
class EmpiricalRows;
class wxButton;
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

class CExportEmpirical : public wxDialog {
 public:
  CExportEmpirical(COrvantaDoc& doc, DataExchange* exchange, wxWindow* parent);
  ~CExportEmpirical() override;

  // After OK: the destination, the table's text and the application's name.
  int Destination() const { return m_destination; }
  std::string ExportText() const { return EmpiricalText(m_table); }
  std::string ApplicationText() const;

  const EmpiricalTable& Table() const { return m_table; }
  wxTextCtrl* Field(int id) const;
  wxRadioButton* Radio(int id) const;
  wxChoice* ApplicationList() const { return m_applicationList; }
  wxButton* OkButton() const { return m_ok; }
  // Rebuilds the table from the fields (what every edit and click does).
  void Rebuild();
  // What OK does; false (nothing taken) while the table is empty.
  bool TakeOver();

 private:
  void OnKind();
  void OnApplication();
  void OnAdviseChanged();

  COrvantaDoc& m_doc;
  DataExchange* m_exchange;
  std::vector<double> m_data;
  double m_minimum = 0.0, m_maximum = 1.0;
  int m_projectIntervals = 1;
  bool m_minimumEdited = false, m_maximumEdited = false;
  bool m_initialising = true;
  std::vector<ExportChoice> m_applications;
  int m_application = -1;
  int m_destination = kExportClipboard;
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
  wxRadioButton* m_clipboard = nullptr;
  wxRadioButton* m_file = nullptr;
  wxRadioButton* m_direct = nullptr;
  wxStaticText* m_applicationLabel = nullptr;
  wxChoice* m_applicationList = nullptr;
  EmpiricalRows* m_rows = nullptr;
  wxButton* m_ok = nullptr;
};

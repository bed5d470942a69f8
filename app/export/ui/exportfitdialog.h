// The Export Fit dialog: one fitted distribution of a project in the syntax
// of a chosen application, previewed in four lines, and where it goes
// (clipboard, a text file, or the link of a data-exchange client). "Direct"
// is offered while a client holds a link on the topic "distribution".
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "app/export/exportfit.h"

class COrvantaDoc;
class DataExchange;
class Distribution;
class wxButton;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum ExportFitControl : int {
  kIdFitDistribution = 1154,
  kIdFitApplication = 1155,
  kIdFitApplicationLabel = 1156,
  kIdFitLine1 = 1157,
  kIdFitPrecision = 1161,
  kIdFitClipboard = 1162,
  kIdFitFile = 1163,
  kIdFitDirect = 1164,
};

class CExportFit : public wxDialog {
 public:
  // `exchange`: the data-exchange rules to watch (null: no server).
  CExportFit(COrvantaDoc& doc, DataExchange* exchange, wxWindow* parent);
  // Opened on a distribution shown outside any project (the distribution
  // viewer): it is the one distribution listed, and it is chosen.
  CExportFit(Distribution& shown, DataExchange* exchange, wxWindow* parent);
  ~CExportFit() override;

  // After OK: the destination (ExportDestination), the whole text followed
  // by CR LF, and the chosen application's name.
  int Destination() const { return m_destination; }
  std::string ExportText() const { return m_text + "\r\n"; }
  std::string ApplicationText() const;

  // For the tests and the handlers: choose by number (-1: none).
  void ChooseApplication(int number);
  void ChooseDistribution(int index);
  int ChosenApplication() const { return m_application; }
  int ChosenDistribution() const { return m_distribution; }
  const std::string& Text() const { return m_text; }
  PreviewLines Preview() const;
  wxTextCtrl* PrecisionField() const { return m_precision; }
  wxRadioButton* Radio(int id) const;
  wxButton* OkButton() const { return m_ok; }
  // What OK does: the numeric text for Direct to Palvorn or RiskyProject,
  // then the destination taken over. False (nothing taken) while OK is off.
  bool TakeOver();

 private:
  CExportFit(COrvantaDoc* doc, Distribution* shown, DataExchange* exchange, wxWindow* parent);
  void OnApplication();
  void OnDistribution();
  void BuildText(bool numeric);
  void ClearText();
  void ShowText();
  void OnAdviseChanged();
  void UpdateOk();

  COrvantaDoc* m_doc;
  Distribution* m_shown;
  DataExchange* m_exchange;
  std::vector<ExportChoice> m_applications, m_distributions;
  wxChoice* m_applicationList = nullptr;
  wxChoice* m_distributionList = nullptr;
  wxTextCtrl* m_precision = nullptr;
  wxRadioButton* m_clipboard = nullptr;
  wxRadioButton* m_file = nullptr;
  wxRadioButton* m_direct = nullptr;
  wxStaticText* m_lines[4] = {};
  wxButton* m_ok = nullptr;
  int m_application = -1;
  int m_distribution = -1;
  int m_destination = kExportClipboard;
  std::string m_text;
};

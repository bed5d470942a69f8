// The Export Fit dialog: one fitted distribution of a project in the syntax
// of a chosen application, previewed in four lines, and where it goes
// (clipboard, a text file, or the link of a data-exchange client). "Direct"
// is offered while a client holds a link on the topic "distribution".
#pragma once

#include <string>
#include <vector>

#include "app/export/exportfit.h"
#include "app/export/ui/exportdialog.h"

class COrvantaDoc;
class DataExchange;
class Distribution;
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

class CExportFit : public CExportDialog {
 public:
  // `exchange`: the data-exchange rules to watch (null: no server).
  CExportFit(COrvantaDoc& doc, DataExchange* exchange, wxWindow* parent);
  // Opened on a distribution shown outside any project (the distribution
  // viewer): it is the one distribution listed, and it is chosen.
  CExportFit(Distribution& shown, DataExchange* exchange, wxWindow* parent);

  // After OK: the whole text followed by CR LF (the destination and the
  // application's name are the shared dialog's).
  std::string ExportText() const { return m_text + "\r\n"; }

  // For the tests and the handlers: choose by number (-1: none).
  void ChooseApplication(int number);
  void ChooseDistribution(int index);
  int ChosenApplication() const { return m_application; }
  int ChosenDistribution() const { return m_distribution; }
  const std::string& Text() const { return m_text; }
  PreviewLines Preview() const;
  wxTextCtrl* PrecisionField() const { return m_precision; }
  wxRadioButton* Radio(int id) const;
  // What OK does: the numeric text for Direct to Palvorn or RiskyProject,
  // then the destination taken over. False (nothing taken) while OK is off.
  bool TakeOver() override;

 private:
  CExportFit(COrvantaDoc* doc, Distribution* shown, DataExchange* exchange, wxWindow* parent);
  void OnApplication();
  void OnDistribution();
  void BuildText(bool numeric);
  void ClearText();
  void ShowText();
  void OnAdviseChanged() override;
  void UpdateOk();

  COrvantaDoc* m_doc;
  Distribution* m_shown;
  std::vector<ExportChoice> m_distributions;
  wxChoice* m_distributionList = nullptr;
  wxTextCtrl* m_precision = nullptr;
  wxStaticText* m_lines[4] = {};
  int m_distribution = -1;
  std::string m_text;
};

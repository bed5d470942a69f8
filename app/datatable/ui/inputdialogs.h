// The dialogs of the Input commands: Generate, Repopulate, Filter, Operate,
// Transform and Options, each a modal wx dialog whose OK runs its exchange
// (app/datatable/inputcommands.h) and stays open on the failing field.
#pragma once

#include <string>

#include "app/datatable/inputcommands.h"

class wxWindow;

// The user guide's page of an Input dialog or of Edit Clear's question, by
// the dialog's caption ("input.html#generate").
const char* InputDialogHelpPage(const std::string& caption);

// Edit Clear's question ("Do you REALLY want to clear all data and
// calculations in the project?") with OK, Cancel and Help; true for OK.
bool AskClearData(wxWindow* parent);

class CInputDialogs : public InputDialogs {
 public:
  explicit CInputDialogs(wxWindow* parent) : m_parent(parent) {}

  bool Generate(GenerateChoice& choice) override;
  bool Repopulate(RepopulateChoice& choice) override;
  bool Filter(FilterChoice& choice) override;
  bool Operate(OperateChoice& choice) override;
  bool Transform(TransformChoice& choice) override;
  bool Options(OptionsChoice& choice, tallyDoc* statistics) override;

 private:
  wxWindow* m_parent;
};

// The dialogs of the Input commands: Generate, Repopulate, Filter, Operate,
// Transform and Options, each a modal wx dialog whose OK runs its exchange
// (app/datatable/inputcommands.h) and stays open on the failing field.
#pragma once

#include "app/datatable/inputcommands.h"

class wxWindow;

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

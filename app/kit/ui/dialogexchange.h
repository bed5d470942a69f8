// The wx side of the field exchange (app/kit/fieldexchange.h) that every
// dialog runs on OK: it reads the fields' texts from their controls in the
// dialog's order and, when one fails, shows the prompt (ShowMessageBox,
// caption FieldExchange::kCaption, OK with the exclamation icon) and puts
// the focus on that control with its text selected. A dialog's OK handler:
//   DialogExchange exchange;
//   exchange.Integer(m_points, choice.points, 1, 10000000);
//   ...
//   if (exchange.Finish()) EndModal(wxID_OK);
#pragma once

#include <string>
#include <vector>

#include "app/kit/fieldexchange.h"

class wxWindow;

class DialogExchange {
 public:
  // `field`: a wxTextCtrl or a wxComboBox/wxChoice (its shown text).
  bool Integer(wxWindow* field, int& value);
  bool Integer(wxWindow* field, int& value, int low, int high);
  bool Real(wxWindow* field, double& value);
  bool Real(wxWindow* field, double& value, double low, double high);
  bool Text(wxWindow* field, std::string& value, int maxLength);
  // A value read earlier, checked against a range found later.
  bool Range(wxWindow* field, int value, int low, int high);

  // True when every field passed; otherwise reports the first failure.
  bool Finish();
  const FieldExchange& Fields() const { return m_exchange; }

  // Reports the failure of an exchange run on field ids (a dialog's
  // display-free exchange): the prompt, and the focus on `field`, the
  // control of the failing field id (null: none).
  static void Report(const FieldExchange& exchange, wxWindow* field);

  // The text a control shows, in UTF-8.
  static std::string TextOf(const wxWindow* field);

 private:
  int Slot(wxWindow* field);

  FieldExchange m_exchange;
  std::vector<wxWindow*> m_fields;
};

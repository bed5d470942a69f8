/*
 * Runs a dialog's fields through a FieldExchange, which knows them only by number. Each check
 * first stores its control with Slot and passes on the index, so Finish can turn the failed number
 * back into the control to focus.
 */
#include "app/kit/ui/dialogexchange.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "platform/msgbox.h"

// The combo box test comes before the choice test because wxComboBox can derive from wxChoice,
// whose selected string would miss typed text. A null field fails each cast and gives an empty
// string.
std::string DialogExchange::TextOf(const wxWindow* field) {
  if (const auto* text = wxDynamicCast(field, wxTextCtrl)) return text->GetValue().utf8_string();
  if (const auto* combo = wxDynamicCast(field, wxComboBox)) return combo->GetValue().utf8_string();
  if (const auto* choice = wxDynamicCast(field, wxChoice)) return choice->GetStringSelection().utf8_string();
  return field != nullptr ? field->GetLabel().utf8_string() : std::string();
}

// The index is the old size: the third call answers 2. A control checked twice gets two slots,
// both leading to it.
int DialogExchange::Slot(wxWindow* field) {
  m_fields.push_back(field);
  return static_cast<int>(m_fields.size()) - 1;
}

bool DialogExchange::Integer(wxWindow* field, int& value) {
  return m_exchange.Integer(Slot(field), TextOf(field), value);
}

bool DialogExchange::Integer(wxWindow* field, int& value, int low, int high) {
  return m_exchange.Integer(Slot(field), TextOf(field), value, low, high);
}

bool DialogExchange::Real(wxWindow* field, double& value) {
  return m_exchange.Real(Slot(field), TextOf(field), value);
}

bool DialogExchange::Real(wxWindow* field, double& value, double low, double high) {
  return m_exchange.Real(Slot(field), TextOf(field), value, low, high);
}

bool DialogExchange::Text(wxWindow* field, std::string& value, int maxLength) {
  return m_exchange.Text(Slot(field), TextOf(field), value, maxLength);
}

bool DialogExchange::Range(wxWindow* field, int value, int low, int high) {
  return m_exchange.Range(Slot(field), value, low, high);
}

bool DialogExchange::Finish() {
  if (!m_exchange.Failed()) return true;
  const int slot = m_exchange.FailedField();
  // A number outside the stored slots still shows the prompt but moves no focus.
  Report(m_exchange, slot >= 0 && slot < static_cast<int>(m_fields.size()) ? m_fields[slot] : nullptr);
  return false;
}

void DialogExchange::Report(const FieldExchange& exchange, wxWindow* field) {
  if (!exchange.Failed()) return;
  ShowMessageBox(exchange.Prompt().c_str(), FieldExchange::kCaption, MB_OK | MB_ICONEXCLAMATION);
  if (field == nullptr) return;
  field->SetFocus();
  // Only a text control gets its contents selected; other controls just take the focus.
  if (auto* text = wxDynamicCast(field, wxTextCtrl)) text->SelectAll();
}

/*
 * Puts the variates command on screen: a dialog that fills a VariatesChoice and a host that lends
 * the command its windows. The chosen distribution sets the parameter labels and the kinds in
 * m_types, and OnOk needs those kinds to read the fields. ExchangeVariates then checks the texts
 * and writes them to the caller's choice. After that the host asks for a path and opens the file
 * under a wait cursor.
 */
#include "app/utilities/ui/variatesdialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/ui/savedialog.h"
#include "app/resources/strings.h"
#include "app/kit/fieldexchange.h"
#include "app/kit/parameterfields.h"
#include "app/kit/ui/dialogexchange.h"
#include "app/kit/ui/distributionfields.h"
#include "app/kit/ui/helpwindow.h"
#include "app/kit/ui/integeredit.h"
#include "distributions/catalogue.h"
#include "platform/realtext.h"
#include "platform/replacefile.h"

namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

// Keeps a reference to `choice`, which must outlive the dialog. Only the points and the stream are
// shown from it; the distribution starts at the uniform one.
UtilitiesGenerateDialog::UtilitiesGenerateDialog(wxWindow* parent, VariatesChoice& choice)
    : wxDialog(parent, 1199, "Generate Variates File"), m_choice(choice) {
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  new wxStaticBox(this, wxID_ANY, "", at(7, 3), size(112, 115));
  m_distribution = new wxChoice(this, kVariatesDistribution, at(14, 14), size(93, 14), 0, nullptr, wxCB_SORT);
  for (int k = 0; k < 4; ++k) {
    const int row = 35 + 20 * k;
    // Labels get the even ids 1152 to 1158 and fields the odd ids 1153 to 1159. The field ids must
    // match those ExchangeVariates uses, or a failing parameter could not be found by its id.
    m_labels[k] = new wxStaticText(this, 1152 + 2 * k, "", at(12, row + 2), size(40, 8), wxALIGN_RIGHT);
    m_parameters[k] = new wxTextCtrl(this, kVariatesParameter1 + 2 * k, "", at(57, row), size(50, 13));
  }
  new wxStaticBox(this, wxID_ANY, "", at(119, 3), size(97, 115));
  new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX),
                     at(158, 15), size(20, 20));
  new wxStaticText(this, 1160, "Points:", at(128, 50), size(30, 8));
  std::string points = RealText(choice.points, 15);
  if (!points.empty() && points.back() == '.') points.pop_back();  // "100", as the digits-only field takes it
  m_points = new CIntegerDoubleEdit(this, kVariatesPoints, Text(points), at(164, 47), size(44, 14));
  m_streamLabel = new wxStaticText(this, kIdStreamLabel, "Stream:", at(128, 70), size(30, 8));
  m_stream = new wxTextCtrl(this, kVariatesStream, wxString::Format("%d", choice.stream), at(164, 67),
                            size(44, 14));
  m_default = new wxRadioButton(this, kIdDefault, "Default", at(148, 87), size(47, 10), wxRB_GROUP);
  m_own = new wxRadioButton(this, kIdStream, "Stream", at(148, 100), size(48, 10));
  new wxStaticBox(this, wxID_ANY, "", at(7, 117), size(209, 29));
  new wxStaticText(this, wxID_ANY, "Generator:", at(15, 128), size(38, 8));
  m_generator = new wxChoice(this, kVariatesGenerator, at(55, 125), size(152, 14));
  auto* ok = new wxButton(this, wxID_OK, "OK", at(7, 149), size(50, 14));
  new wxButton(this, wxID_CANCEL, "Cancel", at(87, 149), size(50, 14));
  auto* help = new wxButton(this, wxID_HELP, "Help", at(166, 149), size(50, 14));
  SetClientSize(size(223, 170));
  ok->SetDefault();

  FillGeneratorList(*m_generator, 1);
  FillDistributionList(*m_distribution);
  char uniform[31] = "";
  // If the name cannot be had, the list's selection is left as it is.
  if (DistributionName(uniform, kDistUniform, sizeof uniform) != nullptr) m_distribution->SetStringSelection(uniform);
  m_default->SetValue(true);
  // Setting a radio button in code sends no event, so the state that OnStreamChoice gives for
  // "Default" is set by hand.
  m_streamLabel->Disable();
  m_stream->Disable();

  m_distribution->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDistribution(); });
  m_default->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnStreamChoice(); });
  m_own->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnStreamChoice(); });
  // The handler does not skip the event, so wxDialog's own OK handling does not close the dialog
  // before the fields have passed.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CHelpFrame::ShowGuide(this, "utilities.html#variates"); });
  // Fills the labels and m_types for the selection made above, which sent no event of its own.
  OnDistribution();
  CentreOnScreen();
}

void UtilitiesGenerateDialog::OnDistribution() {
  const int index = DistributionIndex(m_distribution->GetStringSelection().utf8_string().c_str());
  // Without a usable index the labels and kinds of the previous distribution stay, and they stay
  // in step with each other.
  if (index < 0 || index >= MaxDistributionNumber()) return;
  ShowParameterFields(index, m_labels, m_parameters, m_types);
}

void UtilitiesGenerateDialog::OnStreamChoice() {
  // "Default" supplies stream 0; "Stream" leaves the field to the user.
  const bool own = m_own->GetValue();
  // A typed stream is not remembered: after 5, "Default" shows 0 and going back to "Stream" gives
  // an empty field.
  m_stream->ChangeValue(own ? "" : "0");
  m_stream->Enable(own);
  m_streamLabel->Enable(own);
}

// The exchange writes to m_choice as it goes, so a failed OK followed by Cancel can leave it
// partly changed. The caller must use the choice only after wxID_OK, as GenerateVariatesFile does.
void UtilitiesGenerateDialog::OnOk() {
  const VariatesFields fields =
      ReadDistributionFields(*m_distribution, m_parameters, m_types, *m_stream, *m_points, *m_generator);
  FieldExchange exchange;
  if (!ExchangeVariates(fields, m_choice, exchange)) {
    // The exchange knows the failing field only by its id, and FindWindow turns that into the
    // control to report on.
    DialogExchange::Report(exchange, FindWindow(exchange.FailedField()));
    return;
  }
  // EndModal may be called only while ShowModal runs. Shown any other way, the dialog just records
  // the code and stays open.
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
  }
}

// The dialog is destroyed on return, before the save dialog opens; what was entered survives in
// `choice`.
bool WxVariatesHost::AskChoice(VariatesChoice& choice) {
  UtilitiesGenerateDialog dialog(nullptr, choice);
  return dialog.ShowModal() == wxID_OK;
}

std::optional<std::string> WxVariatesHost::AskPath() {
  return AskSavePath({"txt", "*.txt", "Text Files(*.txt)|*.txt|All files (*.*)|*.*"}, m_folder);
}

std::unique_ptr<ReplacingFile> WxVariatesHost::CreateFile(const std::string& path) {
  // The wait cursor stays while the variates are written.
  m_busy.emplace();
  return VariatesHost::CreateFile(path);
}

// The modal dialog "Generate Variates File": distribution, parameters,
// points, stream and generator of Utilities, Generate Variates File
// (app/utilities/variatesfile.h); OK runs its exchange and stays open on
// the failing field.
#pragma once

#include <wx/dialog.h>

#include <wx/utils.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "app/utilities/variatesfile.h"

class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class UtilitiesGenerateDialog : public wxDialog {
 public:
  enum : int { kIdDefault = 1164, kIdStream = 1165, kIdStreamLabel = 1162 };

  UtilitiesGenerateDialog(wxWindow* parent, VariatesChoice& choice);

 private:
  void OnDistribution();
  void OnStreamChoice();
  void OnOk();

  VariatesChoice& m_choice;
  wxChoice* m_distribution = nullptr;
  wxChoice* m_generator = nullptr;
  std::array<wxStaticText*, 4> m_labels{};
  std::array<wxTextCtrl*, 4> m_parameters{};
  std::array<int, 4> m_types{6, 6, 6, 6};
  wxTextCtrl* m_points = nullptr;
  wxTextCtrl* m_stream = nullptr;
  wxStaticText* m_streamLabel = nullptr;
  wxRadioButton* m_default = nullptr;
  wxRadioButton* m_own = nullptr;
};

// Utilities, Generate Variates File with this dialog and the save dialog.
class WxVariatesHost : public VariatesHost {
 public:
  // The save dialog opens in `folder` (the default output directory).
  explicit WxVariatesHost(std::string folder) : m_folder(std::move(folder)) {}
  bool AskChoice(VariatesChoice& choice) override;
  std::optional<std::string> AskPath() override;
  std::unique_ptr<ReplacingFile> CreateFile(const std::string& path) override;

 private:
  std::string m_folder;
  std::optional<wxBusyCursor> m_busy;
};

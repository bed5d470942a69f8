#include "app/document/ui/projectdocument.h"

#include <wx/app.h>

#include <array>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/going.h"
#include "app/shell/ui/orvantaapp.h"
#include "statistics/tallydoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CProjectDocument, wxDocument);

namespace {

std::array<CProjectDocument::WindowOpener, kWindowKinds> g_openers{};

}  // namespace

namespace {

const Profile* ApplicationProfile() {
  return &static_cast<COrvantaApp*>(wxTheApp)->GetCore()->GetProfile();
}

}  // namespace

CProjectDocument::CProjectDocument() : CProjectDocument(ApplicationProfile()) {}

CProjectDocument::CProjectDocument(const Profile* profile) : COrvantaDoc(profile) {}

CProjectDocument::~CProjectDocument() = default;

void CProjectDocument::SetModifiedFlag(bool modified) {
  COrvantaDoc::SetModifiedFlag(modified);
  wxDocument::Modify(modified);
}

void CProjectDocument::Modify(bool modified) {
  COrvantaDoc::SetModifiedFlag(modified);
  wxDocument::Modify(modified);
}

void CProjectDocument::SetWindowOpener(WindowKind kind, WindowOpener opener) {
  const int slot = static_cast<int>(kind);
  if (slot >= 0 && slot < kWindowKinds) g_openers[slot] = opener;
}

bool CProjectDocument::OpenView(WindowKind kind) {
  const int slot = static_cast<int>(kind);
  if (slot < 0 || slot >= kWindowKinds || g_openers[slot] == nullptr) return false;
  WindowOpener opener = g_openers[slot];
  if (CalculationGuard::Active()) {
    // Opened once the calculation is over.
    CalculationGuard::Post([this, opener, kind] { opener(*this, kind); });
    return true;
  }
  return opener(*this, kind);
}

void CProjectDocument::PumpPendingMessages() {
  PumpEvents();
}

void CProjectDocument::CalculateWithProgress(int code, const char* caption) {
  CGoing dialog(GetTallyDoc(), caption, nullptr);
  CGoing::RelayStatus(nullptr, &dialog);
  if (GetTallyDoc() != nullptr) GetTallyDoc()->GetStatus(CGoing::StatusCallback);
  Calculate(code);
  dialog.Close();
}

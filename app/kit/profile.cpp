/*
 * Tells the user that settings cannot be kept when a save begins.
 */
#include "app/kit/profile.h"

#include "app/resources/strings.h"
#include "platform/msgbox.h"

bool Profile::CheckUsable() const {
  if (m_usable) return true;
  ShowMessageBox(ProgramString(IDS_REGISTRY_UNUSABLE).c_str(), kProgramCaption, MB_OK);
  return false;
}

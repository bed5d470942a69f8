#include "app/document/projectview.h"

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"

#include <iterator>
#include <string>

namespace {

// The need flag of each step bit of a query, low bit first.
bool NeedFlags::*const kFlagOfBit[] = {
    &NeedFlags::descriptive, &NeedFlags::intervals, &NeedFlags::runs,
    &NeedFlags::correlation, &NeedFlags::histograms, &NeedFlags::moments,
    &NeedFlags::mle,         &NeedFlags::gof,        &NeedFlags::rankwise,
};

// The flag of a query with exactly one known step bit, else null.
bool NeedFlags::*FlagOf(unsigned query) {
  const unsigned step = query & ~kHintQuery;
  for (unsigned bit = 0; bit < std::size(kFlagOfBit); ++bit) {
    if (step == (1u << bit)) return kFlagOfBit[bit];
  }
  return nullptr;
}

}  // namespace

void NeedFlags::Answer(unsigned query) {
  if (!IsQueryHint(query)) return;
  if (bool NeedFlags::*flag = FlagOf(query)) this->*flag = true;
}

bool NeedFlags::Asked(unsigned query) const {
  bool NeedFlags::*flag = IsQueryHint(query) ? FlagOf(query) : nullptr;
  return flag != nullptr && this->*flag;
}

void ResultView::OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) {
  if (IsQueryHint(hint)) {
    if ((hint & m_queries & ~kHintQuery) != 0) needs.Answer(hint);
    return;
  }
  if (hint == kHintBusy) {
    m_busy = true;
    return;
  }
  if (hint == kHintComplete) {
    m_busy = false;
    m_afterRecalculation = true;
    return;
  }
  // A change code. After a recalculation the results this window shows must
  // be there; when they are not (a step failed or did not run) the window
  // says so and closes instead of showing what the old data gave.
  const bool checked = m_afterRecalculation;
  m_afterRecalculation = false;
  if (CloseRequested()) return;
  tallyDoc* statistics = doc.GetTallyDoc();
  if (checked && statistics != nullptr && !statistics->IsState(m_states)) {
    const std::string text = ProgramString(m_messageId);
    ShowMessageBox(text.c_str(), "MATH ERROR", MB_OK);
    RequestClose();
    return;
  }
  Rebuild(doc, hint);
}

// Fit/Rankwise's dialog met by a window test: continuous distributions with
// a lower bound, taken over as OK does.
#pragma once

#include <gtest/gtest.h>

#include <wx/radiobut.h>

#include "app/results/ui/rankwisedialog.h"
#include "tests/results/gui/expect_dialog.h"

inline ExpectDialog RankwiseContinuousWithLowerBound() {
  return ExpectDialog([](wxDialog* dialog) {
    auto* rankwise = dynamic_cast<CRankwise*>(dialog);
    EXPECT_NE(rankwise, nullptr);
    if (rankwise == nullptr) return static_cast<int>(wxID_CANCEL);
    rankwise->GetRadio(kIdContinuous)->SetValue(true);
    rankwise->GetRadio(kIdLowerBound)->SetValue(true);
    return rankwise->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
  });
}

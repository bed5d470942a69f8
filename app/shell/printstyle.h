// The Print Style sheet's values without a display: the print type, the
// header and footer groups and the print font, loaded from and stored into
// the print settings.
#pragma once

#include "app/graphwindows/fontlist.h"

class PrintSet;

struct PrintStyleValues {
  // Print Type page; exactly one of the two radios is on.
  int m_bPrintActiveWindow = 0;
  int m_bPrintActiveDocument = 0;
  int m_bHeader = 0;
  int m_bHeaderTitle = 0;
  int m_bHeaderDate = 0;
  int m_bHeaderPage = 0;
  int m_bFooter = 0;
  int m_bFooterTitle = 0;
  int m_bFooterDate = 0;
  int m_bFooterPage = 0;
  // Fonts page: face, style, size in points, weight, italic.
  FontChoice font;
};

// The sheet's values from the settings.
void LoadPrintStyle(PrintStyleValues& values, const PrintSet& settings);
// The values back into the settings (sizes and weights that are no number
// give 0).
void StorePrintStyle(const PrintStyleValues& values, PrintSet& settings);
// "Save Default": the values into the settings, then the settings saved
// (the unusable-store message when they cannot be).
void SavePrintDefault(const PrintStyleValues& values, PrintSet& settings);

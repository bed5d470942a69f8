/*
 * Converts between the print settings and the values the sheet edits. Loading splits the print
 * type and label numbers into flags and turns font numbers into text; storing reverses this. A
 * group that is off loads its parts as 0, and storing writes those zeros back.
 */
#include "app/shell/printstyle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/kit/settings.h"

namespace {

// Leaves room for the closing zero in the 32-byte name fields.
constexpr std::size_t kNameLimit = 31;

void CopyName(char* field, const std::string& text) {
  const std::size_t n = std::min(text.size(), kNameLimit);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

void LoadPrintStyle(PrintStyleValues& v, const PrintSet& s) {
  v.m_bPrintActiveWindow = s.m_nPrintType == 0 ? 1 : 0;
  v.m_bPrintActiveDocument = s.m_nPrintType == 0 ? 0 : 1;
  // Labels other than 0, 1 and 2 count as both groups: 7 would load as header and footer and be
  // stored as 3.
  const bool header = s.m_nPrintLabel != 0 && s.m_nPrintLabel != 2;
  const bool footer = s.m_nPrintLabel != 0 && s.m_nPrintLabel != 1;
  v.m_bHeader = header ? 1 : 0;
  v.m_bHeaderTitle = header ? s.m_bHeaderTitle : 0;
  v.m_bHeaderDate = header ? s.m_bHeaderDate : 0;
  v.m_bHeaderPage = header ? s.m_bHeaderPage : 0;
  v.m_bFooter = footer ? 1 : 0;
  v.m_bFooterTitle = footer ? s.m_bFooterTitle : 0;
  v.m_bFooterDate = footer ? s.m_bFooterDate : 0;
  v.m_bFooterPage = footer ? s.m_bFooterPage : 0;
  v.font.face = std::string(s.m_lfFont.lfFaceName).substr(0, kNameLimit);
  v.font.style = std::string(s.m_szStyle).substr(0, kNameLimit);
  // Whole points only: 125 tenths loads as "12" and is stored as 120.
  v.font.size = std::to_string(s.m_lfFont.lfHeight / 10);
  v.font.weight = std::to_string(s.m_lfFont.lfWeight);
  v.font.italic = s.m_lfFont.lfItalic != 0;
}

void StorePrintStyle(const PrintStyleValues& v, PrintSet& s) {
  s.m_nPrintType = v.m_bPrintActiveWindow == 1 ? 0 : 1;
  s.m_nPrintLabel = v.m_bHeader != 0 ? (v.m_bFooter != 0 ? 3 : 1) : (v.m_bFooter != 0 ? 2 : 0);
  s.m_bHeaderTitle = v.m_bHeaderTitle;
  s.m_bHeaderDate = v.m_bHeaderDate;
  s.m_bHeaderPage = v.m_bHeaderPage;
  s.m_bFooterTitle = v.m_bFooterTitle;
  s.m_bFooterDate = v.m_bFooterDate;
  s.m_bFooterPage = v.m_bFooterPage;
  CopyName(s.m_lfFont.lfFaceName, v.font.face);
  CopyName(s.m_szStyle, v.font.style);
  // Tenths of a point; a size the field cannot hold gives 0.
  const long long points = std::strtoll(v.font.size.c_str(), nullptr, 10);
  // Tested before multiplying, so the product fits 32 bits: 214748364 passes, 214748365 gives 0.
  const bool fits = points <= INT32_MAX / 10 && points >= INT32_MIN / 10;
  s.m_lfFont.lfHeight = fits ? static_cast<std::int32_t>(points * 10) : 0;
  s.m_lfFont.lfWeight = static_cast<std::int32_t>(std::strtol(v.font.weight.c_str(), nullptr, 10));
  s.m_lfFont.lfItalic = v.font.italic ? 1 : 0;
}

// The settings in memory take the values first, whatever becomes of the save.
void SavePrintDefault(const PrintStyleValues& values, PrintSet& settings) {
  StorePrintStyle(values, settings);
  settings.SaveToRegistry();
}

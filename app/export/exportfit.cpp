/*
 * Works out what the export dialogs offer and the text they export, without needing a window. The
 * lists are gathered in number order and then sorted by name, so a place in a list is not a number
 * and callers go through PlaceOf. A text is made by finding the distribution and its value range,
 * from the project's data or from the distribution's own bounds, and handing both to a translator
 * created for that one call. Missing data gives an empty list, an empty text or -1.
 */
#include "app/export/exportfit.h"

#include <algorithm>
#include <climits>

#include "app/document/orvantadoc.h"
#include "app/graphwindows/listorder.h"
#include "app/kit/settings.h"
#include "distributions/brcdist.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "shared/barray.h"
#include "shared/calculate.h"
#include "statistics/tallydoc.h"
#include "translators/brcapp.h"

namespace {

constexpr int kLongestPrecision = 15;
constexpr std::size_t kLongestPreviewLine = 127;

// The lists' order, as every list of names in the program: case-free.
void SortByName(std::vector<ExportChoice>& choices) {
  // Stable, so that names the order treats as equal stay in ascending number, the order in which
  // the callers add them.
  std::stable_sort(choices.begin(), choices.end(),
                   [](const ExportChoice& a, const ExportChoice& b) { return ListTextBefore(a.name, b.name); });
}

}  // namespace

int PlaceOf(const std::vector<ExportChoice>& choices, int number) {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].number == number) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ExportChoice> OfferedApplications() {
  std::vector<ExportChoice> choices;
  for (int i = 0; i < MaxApplicationNumber(); ++i) {
    if (!ApplicationSupported(i)) continue;
    char name[ApplicationTranslator::kNameCapacity];
    choices.push_back({i, ApplicationName(name, i, sizeof name)});
  }
  SortByName(choices);
  return choices;
}

std::vector<ExportChoice> ChosenDistributions(const COrvantaDoc& doc) {
  std::vector<ExportChoice> choices;
  const FitSet* fit = doc.GetFitSet();
  if (fit == nullptr) return choices;
  for (int i = 0; i < MaxDistributionNumber(); ++i) {
    if (!fit->m_pSelection->Test(i)) continue;
    char name[20];
    choices.push_back({i, DistributionName(name, i, sizeof name)});
  }
  SortByName(choices);
  return choices;
}

int& LastFitApplication() {
  // Returned by reference: a caller's assignment through it is what remembers the choice, and it
  // holds until the process ends.
  static int last = 0;
  return last;
}

int& LastEmpiricalApplication() {
  static int last = 0;
  return last;
}

int ValidApplication(int number) { return number >= 0 && number < MaxApplicationNumber() ? number : -1; }

int RankedDistribution(const COrvantaDoc& doc) {
  const ProjectView* ranking = doc.GetWindow(WindowKind::kRankwise);
  if (ranking == nullptr) return -1;
  const int index = ranking->GetTopDistributionIndex();
  // An index outside the catalogue's range becomes -1 as well, so callers have one value to test.
  return index >= 0 && index < MaxDistributionNumber() ? index : -1;
}

int ExportPrecision(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Held at INT_MAX after each digit, so a long row of digits cannot overflow the product.
    // "12abc" gives 12, "99999999999" stops at INT_MAX and ends as 15, and "-3" becomes 0 in the
    // clamp below.
    value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, 0, kLongestPrecision));
}

namespace {

std::string TranslateWith(Distribution& d, int application, int precision, bool numeric, double lo, double hi) {
  // Created and destroyed within the call; the text is a string of its own and outlives the
  // translator.
  ApplicationTranslator* translator = CreateApplicationTranslator(application);
  if (translator == nullptr) return {};
  std::string text = translator->TranslateWhole(&d, precision, numeric, lo, hi);
  DestroyApplicationTranslator(translator);
  return text;
}

}  // namespace

std::string TranslateFit(COrvantaDoc& doc, int application, int distribution, int precision, bool numeric) {
  tallyDoc* data = doc.GetTallyDoc();
  if (data == nullptr || application < 0 || distribution < 0) return {};
  // The two estimate lists are separate, and the translated parameters must come from the one the
  // project uses; the list itself may still be null.
  const DistributionList* list = data->MleEstimatesUsed() ? data->mleList : data->momentList;
  Distribution* fitted = list != nullptr ? list->GetDistribution(distribution) : nullptr;
  if (fitted == nullptr) return {};
  return TranslateWith(*fitted, application, precision, numeric, data->InputMinimum(), data->InputMaximum());
}

std::string TranslateShown(Distribution& shown, int application, int precision, bool numeric) {
  if (application < 0) return {};
  constexpr int kCumulative = 1;
  double lo = 0.0;
  double hi = 0.0;
  // The end points are computed under RunCalculation and come back through the captured lo and hi.
  // On any outcome but Ok one or both may still be 0, so they are dropped and no text is made.
  const CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] {
    const int bound = shown.Bound();
    lo = bound == kBoundNone ? shown.ProbToPoint(0.1, kCumulative) : shown.P1();
    hi = bound == kBoundBoth ? shown.P2() : shown.ProbToPoint(0.9, kCumulative);
  });
  if (outcome != CalcOutcome::Ok) return {};
  return TranslateWith(shown, application, precision, numeric, lo, hi);
}

ExportChoice ShownChoice(const Distribution& shown) {
  char name[20] = "";
  DistributionName(name, shown.Index(), sizeof name);
  return {shown.Index(), name};
}

bool NumericExport(int application, int destination) {
  return destination == kExportDirect && ApplicationNumericForm(application);
}

// A line always takes its first character, even one wider than the limit; otherwise nothing would
// ever be consumed. With a limit of 3 and a width of 1 per character, "abcde" gives "ab", "cd",
// "e" and an empty line, since "abc" already reaches the limit.
PreviewLines WrapPreview(const std::string& text, int limit,
                         const std::function<int(const std::string&)>& width) {
  PreviewLines lines;
  std::size_t p = 0;
  for (std::string& line : lines) {
    while (p < text.size() && line.size() < kLongestPreviewLine) {
      const std::string trial = line + text[p];
      if (width(trial) >= limit && !line.empty()) break;
      line = trial;
      ++p;
    }
  }
  return lines;
}

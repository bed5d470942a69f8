// Export Fit without a display: the lists it offers, the precision field,
// the text of one fitted distribution in an application's syntax, its
// preview lines, and the application each export dialog remembers.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class COrvantaDoc;
class Distribution;

// One entry of a choice list: a number and its display name.
struct ExportChoice {
  int number = -1;
  std::string name;
};

// The place of `number` in `choices`; -1 when it is not there.
int PlaceOf(const std::vector<ExportChoice>& choices, int number);

// The applications offered (ApplicationSupported), sorted by name.
std::vector<ExportChoice> OfferedApplications();
// The project's chosen distributions (its fit settings' selection), sorted
// by name.
std::vector<ExportChoice> ChosenDistributions(const COrvantaDoc& doc);

// The application chosen last in an Export Fit dialog, and in an Export
// Empirical dialog, for the life of the process: 0 (the program's own
// notation) at start, -1 for none.
int& LastFitApplication();
int& LastEmpiricalApplication();
// `number` when it is an application number, else -1.
int ValidApplication(int number);

// The distribution Export Fit preselects: the best-ranked one while the
// project's ranking window is open, else -1.
int RankedDistribution(const COrvantaDoc& doc);

// The precision field's text as an integer (leading blanks, a sign, the
// digits up to the first other character; no digits give 0), held to 0-15.
int ExportPrecision(const std::string& text);

// The fitted distribution `distribution` of the project (maximum-likelihood
// or moment estimates, as the project uses) written whole in the syntax of
// `application`, with `precision` digits and the data's range. The empty
// text when the project holds no such distribution or no translator is made.
std::string TranslateFit(COrvantaDoc& doc, int application, int distribution, int precision, bool numeric);

// A distribution shown outside any project (the distribution viewer)
// written whole in the syntax of `application`; its value range follows its
// bounds: the 10 % to the 90 % point without a bound, P1 to the 90 % point
// with a lower bound, P1 to P2 with both. The empty text when no translator
// is made or the range cannot be computed.
std::string TranslateShown(Distribution& shown, int application, int precision, bool numeric);
// The one choice of the distribution list for a distribution shown.
ExportChoice ShownChoice(const Distribution& shown);

// Whether OK exports the numeric form of the text: the Direct output to an
// application that has one.
bool NumericExport(int application, int destination);

// The export destinations of both dialogs.
enum ExportDestination : int { kExportClipboard = 0, kExportFile = 1, kExportDirect = 2 };

// Four preview lines of `text`: each takes characters while its width
// (`width` of the line so far) stays below `limit`, and at most 127; the
// rest of the text is not shown.
using PreviewLines = std::array<std::string, 4>;
PreviewLines WrapPreview(const std::string& text, int limit, const std::function<int(const std::string&)>& width);

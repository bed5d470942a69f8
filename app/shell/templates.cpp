#include "app/shell/templates.h"

namespace {

constexpr const char* kProjectString =
    "\nDocument\nProject\nProjects(*.ovp)\n.ovp\nOrvanta.Document\nOrvanta Document";
constexpr const char* kWindowString =
    "\nDocument\n\nProjects(*.ovp)\n.ovp\nOrvanta.Document\nOrvanta Document";

}  // namespace

const TemplateInfo kTemplates[kTemplateCount] = {
    {kTemplateProject, true, kProjectString},
    {kTemplateDataTxt, true,
     "\nDocument\n\nData Files(*.txt)\n.txt\nOrvanta.Document\nOrvanta Document"},
    {kTemplateDataDat, true,
     "\nDocument\n\nData Files(*.dat)\n.dat\nOrvanta.Document\nOrvanta Document"},
    {kTemplateStatistics, false, kWindowString},
    {kTemplateBinned, false, kWindowString},
    {kTemplateRuns, false, kWindowString},
    {kTemplateMoments, false, kWindowString},
    {kTemplateLikelihood, false, kWindowString},
    {kTemplateScatter, false, kWindowString},
    {kTemplateInputGraph, false, kWindowString},
    {kTemplateAutocorrelation, false, kWindowString},
    {kTemplateQQ, false, kWindowString},
    {kTemplatePP, false, kWindowString},
    {kTemplateDensity, false, kWindowString},
    {kTemplateDistribution, false, kWindowString},
    {kTemplateDifference, false, kWindowString},
    {kTemplateBoxPlots, false, kWindowString},
    {kTemplateViewer, true, kWindowString},
    {kTemplateGoodnessOfFit, false, kWindowString},
    {kTemplateRanking, false, kWindowString},
    {kTemplateBitmap, true, "\nBitmap\nBitmap\nBitmap  Files(*.bmp)\n.bmp\nBitmap\nBitmap"},
};

DocumentStrings SplitDocumentString(const char* text) {
  std::string* fields[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  DocumentStrings out;
  fields[0] = &out.windowTitle;
  fields[1] = &out.documentName;
  fields[2] = &out.newFileName;
  fields[3] = &out.filterName;
  fields[4] = &out.extension;
  fields[5] = &out.fileTypeId;
  fields[6] = &out.fileTypeName;
  std::size_t field = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      if (++field == 7) break;
    } else {
      *fields[field] += *p;
    }
  }
  return out;
}

FileKind FileKindOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return FileKind::kData;
  const std::string extension = path.substr(dot + 1);
  if (extension == "ovp" || extension == "OVP") return FileKind::kProject;
  if (extension == "bmp" || extension == "BMP") return FileKind::kBitmap;
  return FileKind::kData;
}

// The program's document templates by id, and how an area makes a document
// of one without knowing the application's document manager.
#pragma once

enum TemplateId : int {
  kTemplateProject = 434,
  kTemplateDataTxt = 101,
  kTemplateDataDat = 102,
  kTemplateStatistics = 109,
  kTemplateBinned = 110,
  kTemplateRuns = 111,
  kTemplateMoments = 123,
  kTemplateLikelihood = 126,
  kTemplateScatter = 127,
  kTemplateInputGraph = 108,
  kTemplateAutocorrelation = 115,
  kTemplateQQ = 116,
  kTemplatePP = 340,
  kTemplateDensity = 343,
  kTemplateDistribution = 345,
  kTemplateDifference = 351,
  kTemplateBoxPlots = 353,
  kTemplateViewer = 355,
  kTemplateGoodnessOfFit = 119,
  kTemplateRanking = 401,
  kTemplateBitmap = 436,
};

class wxDocument;

// The application's document manager as an area sees it: it makes the
// documents of a template.
class TemplateDocuments {
 public:
  virtual ~TemplateDocuments() = default;
  // Template `id` has both its window classes (an id without them makes no
  // documents yet).
  virtual bool MakesDocuments(TemplateId id) const = 0;
  // A new document of template `id` (`flags` as wxDocTemplate::CreateDocument
  // takes them); null when it makes none.
  virtual wxDocument* MakeDocument(TemplateId id, long flags) = 0;
};

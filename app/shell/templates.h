// The program's 21 document templates: the five the document manager offers
// for opening files (projects, the two data-file types, the distribution
// viewer and bitmaps) and one per further window kind of a project (its
// row's template, app/kit/windowkindinfo.h). The window classes hang on
// them by id (app/shell/ui/doctemplates).
#pragma once

#include <array>
#include <string>

#include "app/kit/windowkindinfo.h"
#include "app/kit/templateids.h"

struct TemplateInfo {
  TemplateId id;
  bool registered;  // offered by the document manager for opening files
  // The document string: window title, document name, new-file name, filter
  // name, extension, file type id and file type name, separated by '\n'.
  const char* documentString;
};

// The templates in the order start-up makes them: the five file templates
// and one per window kind but the data table (the project's own).
inline constexpr int kTemplateCount = 4 + kWindowKinds;
extern const std::array<TemplateInfo, kTemplateCount> kTemplates;

// The fields of a document string.
struct DocumentStrings {
  std::string windowTitle;
  std::string documentName;
  std::string newFileName;
  std::string filterName;
  std::string extension;  // with its point: ".ovp"
  std::string fileTypeId;
  std::string fileTypeName;
};
DocumentStrings SplitDocumentString(const char* text);

// The kind of file a path names, by the exact extension of its file name:
// "ovp" or "OVP" a project, "bmp" or "BMP" a bitmap, anything else (other
// mixes of case and no extension too) a data text file.
enum class FileKind { kProject, kBitmap, kData };
FileKind FileKindOf(const std::string& path);

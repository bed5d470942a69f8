/*
 * Builds the table of document templates from fixed rows and the window kinds' rows, and takes
 * document strings and file paths apart. The table decides the order in which the document manager
 * makes its templates, and each template's string later goes through SplitDocumentString for its
 * filter, extension and type name. FileKindOf stands apart from the table and looks only at the
 * text of a path, never at the disk.
 */
#include "app/shell/templates.h"

#include <cstddef>

namespace {

// Differs from kWindowString only in the third field, the new-file name, which is empty there. The
// leading '\n' leaves the window title empty in both.
constexpr const char* kProjectString =
    "\nDocument\nProject\nProjects(*.ovp)\n.ovp\nOrvanta.Document\nOrvanta Document";
constexpr const char* kWindowString =
    "\nDocument\n\nProjects(*.ovp)\n.ovp\nOrvanta.Document\nOrvanta Document";

// The project's and the data files' templates, the window kinds' in their
// order with the distribution viewer's before the goodness-of-fit window's,
// and the bitmap's last.
constexpr std::array<TemplateInfo, kTemplateCount> StartUpOrder() {
  // The size must match the rows written: three file rows, the viewer, the bitmap and every window
  // kind but the data table make 5 + (kWindowKinds - 1), which is kTemplateCount.
  std::array<TemplateInfo, kTemplateCount> out{};
  std::size_t n = 0;
  out[n++] = {kTemplateProject, true, kProjectString};
  out[n++] = {kTemplateDataTxt, true, "\nDocument\n\nData Files(*.txt)\n.txt\nOrvanta.Document\nOrvanta Document"};
  out[n++] = {kTemplateDataDat, true, "\nDocument\n\nData Files(*.dat)\n.dat\nOrvanta.Document\nOrvanta Document"};
  for (int k = 0; k < kWindowKinds; ++k) {
    // The result is used without a null test, so every value from 0 to kWindowKinds - 1 needs a
    // row.
    const WindowKindInfo& row = *FindWindowKind(static_cast<WindowKind>(k));
    if (row.window == WindowKind::kDataTable) continue;
    if (row.window == WindowKind::kGof) out[n++] = {kTemplateViewer, true, kWindowString};
    out[n++] = {static_cast<TemplateId>(row.templateId), false, kWindowString};
  }
  out[n++] = {kTemplateBitmap, true, "\nBitmap\nBitmap\nBitmap  Files(*.bmp)\n.bmp\nBitmap\nBitmap"};
  return out;
}

}  // namespace

const std::array<TemplateInfo, kTemplateCount> kTemplates = StartUpOrder();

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
      // A seventh '\n' ends the split before fields[7] could be reached, and any text after it is
      // dropped. Missing fields stay empty: "\nDocument\n\nProjects(*.ovp)" gives an empty title,
      // "Document", an empty new-file name and the filter name.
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
  // A point in a folder's name is no extension: in "/a.b/file" the point is at 2 and the file name
  // starts at 5, so the file is data. A file named just ".ovp" does count as a project.
  if (dot == std::string::npos || dot < start) return FileKind::kData;
  const std::string extension = path.substr(dot + 1);
  if (extension == "ovp" || extension == "OVP") return FileKind::kProject;
  if (extension == "bmp" || extension == "BMP") return FileKind::kBitmap;
  return FileKind::kData;
}

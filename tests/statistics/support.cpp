/*
 * Registers the tallydoc test environment during static initialization and copies a document's
 * values out by index.
 */
#include "support.h"

namespace {

const auto* const g_environment = AddLibraryEnvironment("tallydoc", CalculatingHandshakes());

}  // namespace

std::vector<double> DataOf(tallyDoc& doc) {
  std::vector<double> out;
  for (int i = 0; i < doc.Size(); ++i) out.push_back(doc.InputData(i));
  return out;
}

// Helpers of the statistics document tests: the libraries' handshakes, an
// owning document handle, committed data files and the error log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "statistics/tallydoc.h"

// Deletes a document through the library's destroy function.
struct DocDeleter {
  void operator()(tallyDoc* doc) const { DestroyTallyDoc(doc); }
};
using DocPtr = std::unique_ptr<tallyDoc, DocDeleter>;

// A new document (the handshakes are open for the whole test program).
DocPtr NewDoc();
// A new document holding `values` in this order.
DocPtr NewDoc(const std::vector<double>& values);

// The numbers of a committed data file (tests/statistics/data/<name>), one
// per line; lines that are not a single number are skipped.
std::vector<double> ReadNumbers(const std::string& name);
// The whole text of a committed data file.
std::string ReadText(const std::string& name);

// The messages of the error log's lines (time stamps cut off), oldest first.
std::vector<std::string> LogMessages();

// The document's data, in order.
std::vector<double> DataOf(tallyDoc& doc);

// The project's export commands after their dialog closed with OK: the
// text goes to the clipboard, a text file or the data-exchange link.
// Export Fit appends to the file (a failed write cuts it back to what it
// was, so no part of a line is left for the next export to run on from);
// Export Empirical replaces it whole (a temporary file renamed over it, so a
// failed write leaves the old file). A clipboard or file failure is
// reported.
#pragma once

#include <memory>
#include <optional>
#include <string>

class AppendingFile;
class ReplacingFile;

// What the commands need of the desktop.
class ExportHost {
 public:
  virtual ~ExportHost() = default;
  // Puts the text on the clipboard; false when it cannot reach it.
  virtual bool WriteClipboard(const std::string& text) = 0;
  // Asks for the text file; nothing when the user cancels. `replacing`:
  // the file will be replaced (the user is asked before an existing one
  // is), else appended to.
  virtual std::optional<std::string> ChooseFile(bool replacing) = 0;
  // Posts the text to the clients linked on the topic number and item.
  virtual void Post(const std::string& text, int topic, const std::string& item) = 0;
  // The whole-file writer for `path`.
  virtual std::unique_ptr<ReplacingFile> Replace(const std::string& path);
  // The writer that appends to `path`.
  virtual std::unique_ptr<AppendingFile> Append(const std::string& path);
};

// What a dialog hands over: its destination (ExportDestination), the text
// and the application that names the link's item.
struct ExportRequest {
  int destination = 0;
  std::string text;
  std::string application;
};

// Export Fit's delivery: the text appended to the file, posted on topic 1.
void DeliverFitExport(const ExportRequest& request, ExportHost& host);
// Export Empirical's delivery: the file replaced, posted on topic 2.
void DeliverEmpiricalExport(const ExportRequest& request, ExportHost& host);

/*
 * Carries out an export once its text is ready. One shared routine sends the text to the
 * clipboard, a file or the link, as the request's destination says; the two public entry points
 * differ only in the topic and in whether the file is replaced or appended to. The desktop is
 * reached through the host, whose two file writers have default versions here that a subclass may
 * override.
 */
#include "app/export/exportcommands.h"

#include <cerrno>

#include "app/export/exchange.h"
#include "app/export/exportfit.h"
#include "app/resources/strings.h"
#include "app/kit/fileerror.h"
#include "platform/appendfile.h"
#include "platform/msgbox.h"
#include "platform/replacefile.h"

namespace {

void Deliver(const ExportRequest& request, ExportHost& host, int topic, bool replacing) {
  switch (request.destination) {
    case kExportClipboard:
      if (!host.WriteClipboard(request.text)) {
        // An old clipboard pasted into a model would pass for this export.
        const std::string message = ProgramString(IDS_CLIPBOARD_FAILED);
        ShowMessageBox(message.c_str(), "EXPORT ERROR", MB_OK);
      }
      break;
    case kExportFile: {
      const std::optional<std::string> path = host.ChooseFile(replacing);
      if (!path) break;
      // Held through the common base, so that writing, committing and error reporting below are
      // the same for both writers.
      std::unique_ptr<FileWriter> file;
      if (replacing) {
        file = host.Replace(*path);
      } else {
        file = host.Append(*path);
      }
      if (!file) {
        ReportFileError(EIO);
      } else if (!file->Write(request.text.data(), request.text.size()) || !file->Commit()) {
        // A writer may fail with its error still 0; EIO then keeps the report from naming no
        // error.
        ReportFileError(file->Error() != 0 ? file->Error() : EIO);
      }
      break;
    }
    case kExportDirect: host.Post(request.text, topic, request.application); break;
    default: break;
  }
}

}  // namespace

std::unique_ptr<ReplacingFile> ExportHost::Replace(const std::string& path) {
  return std::make_unique<ReplacingFile>(path.c_str());
}

std::unique_ptr<AppendingFile> ExportHost::Append(const std::string& path) {
  return std::make_unique<AppendingFile>(path.c_str());
}

void DeliverFitExport(const ExportRequest& request, ExportHost& host) {
  Deliver(request, host, kTopicDistribution, false);
}

void DeliverEmpiricalExport(const ExportRequest& request, ExportHost& host) {
  Deliver(request, host, kTopicEmpirical, true);
}

#include "app/export/exportcommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/export/exchange.h"
#include "app/export/exportfit.h"
#include "app/resources/strings.h"
#include "app/shell/fileerror.h"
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
      int error = 0;
      if (replacing) {
        const std::unique_ptr<ReplacingFile> file = host.Replace(*path);
        if (!file->Write(request.text.data(), request.text.size()) || !file->Commit()) {
          error = file->Error() != 0 ? file->Error() : EIO;
        }
      } else {
        error = AppendToFile(*path, request.text);
      }
      if (error != 0) ReportFileError(error);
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

void DeliverFitExport(const ExportRequest& request, ExportHost& host) {
  Deliver(request, host, kTopicDistribution, false);
}

void DeliverEmpiricalExport(const ExportRequest& request, ExportHost& host) {
  Deliver(request, host, kTopicEmpirical, true);
}

int AppendToFile(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

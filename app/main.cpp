// The program's entry: the wx application object of the shell, started
// with arguments that are all text (a file name that is not valid UTF-8
// keeps its bytes, see platform/desktop/filenames.h).
#include <memory>
#include <string>

#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/filenames.h"

wxIMPLEMENT_APP_NO_MAIN(COrvantaApp);

int main(int argc, char** argv) {
  const std::unique_ptr<std::string[]> kept(new std::string[argc > 0 ? argc : 1]);
  MakeArgumentsText(argc, argv, kept.get());
  return wxEntry(argc, argv);
}

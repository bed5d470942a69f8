// The environment of a test program: the libraries' handshakes, opened once
// before the first test, an error log in a fresh folder of the program's
// own, removed after the last test, and no message box recorded when a test
// starts (the program's tests pass in any order).
//
// A test program registers it once, in any of its files:
//   const auto* const g_environment =
//       AddLibraryEnvironment("gamma_beta", CalculatingHandshakes());
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

// One library's handshake: its open function and its identifier.
struct Handshake {
  int (*open)(const GUID& id);
  const GUID* id;
};

// Registers the program's environment: before the first test the error log
// is pointed at a fresh folder /tmp/orvanta-<program>-XXXXXX and every
// handshake is opened in order (each must answer 1); after the last test the
// log is pointed back at its default folder and the folder removed.
::testing::Environment* AddLibraryEnvironment(const std::string& program,
                                              std::vector<Handshake> handshakes);

// The program's error-log folder (empty before the environment is set up).
const std::string& LogFolder();

// The messages of the error log's lines (time stamps cut off), oldest first.
std::vector<std::string> LogMessages();

// The handshakes of the libraries a fit needs: error log, numerical library,
// random numbers, distributions and the statistics document, in that order.
// Inline, so that a program that does not name them need not link them.

inline std::vector<Handshake> CalculatingHandshakes() {
  return {{&OpenBrclogInterface, &kBrclogInterfaceId},
          {&OpenBrcmathInterface, &kBrcmathInterfaceId},
          {&OpenBrcrannumInterface, &kBrcrannumInterfaceId},
          {&OpenBrcdistInterface, &kBrcdistInterfaceId},
          {&OpenTallydocInterface, &kTallydocInterfaceId}};
}

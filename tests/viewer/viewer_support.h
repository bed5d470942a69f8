// What the viewer's tests share: the libraries' handshakes, the graph
// library's among them.
#pragma once

#include <vector>

#include "graphs/brcgraph.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"

namespace viewertest {

inline std::vector<Handshake> ViewerHandshakes() {
  std::vector<Handshake> handshakes = CalculatingHandshakes();
  handshakes.push_back({&OpenBrcgraphInterface, &kBrcgraphInterfaceId});
  return handshakes;
}

}  // namespace viewertest

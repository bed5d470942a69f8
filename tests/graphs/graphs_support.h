// Shared by the graph library tests: a fixture that opens the library.
#pragma once

#include <gtest/gtest.h>

#include "graphs/brcgraph.h"

class GraphLibraryTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenBrcgraphInterface(kBrcgraphInterfaceId), 1); }
};

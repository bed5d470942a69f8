// Where a test program finds the files of the source tree and of its build
// folder: its committed data, the fuzzing corpora, the program it starts and
// the folder its screenshots go to. Only paths.cpp holds the two folders, so
// every other test object is the same in any checkout and build folder (a
// compiler cache serves them all). Every test source sees this header first
// (it is among the test programs' precompiled headers), so ORV_TEST_DATA and
// its kin, defined by the build as calls of these functions, need no include
// of their own.
#pragma once

namespace orvtest {

// `relative` under the source tree ("" answers the tree itself). The text
// stays valid for the life of the process.
const char* SourcePath(const char* relative);
// `relative` under the build folder, likewise.
const char* BuildPath(const char* relative);

}  // namespace orvtest

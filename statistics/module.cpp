// The library module: string table, handshake, factory and the status
// observer class.
#include <new>

#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "shared/floattexts.h"
#include "statistics/tallydoc.h"

namespace {

// Provides the library's entry points and its text table. A caller first passes the matching
// identifier to the handshake, which sets a flag that both factory functions test; a later call
// with another identifier clears it again. The texts are reached through the exported module
// handle, which points at the table here.
constexpr StringEntry kEntries[] = {
    {1, "An unrecoverable math error has occured! Check the data."},
    {375, "GOODNESS OF FIT: no type information for the distribution"},
    {376, "GOODNESS OF FIT: too few intervals for a good chi-squared test"},
    {401, "GOODNESS OF FIT: the anderson-darling test is inexact for discrete distributions"},
    {402, "GOODNESS OF FIT: no data point lies inside the range of the distribution for the anderson-darling test"},
    {403, "GOODNESS OF FIT: the distribution function of the fit is not a probability"},
    {404, "Describing the data..."},
    {405, "Sorting the data..."},
    ORV_FLOAT_ERROR_STRINGS,
};
// Checked at compile time, so an entry added out of id order stops the build.
static_assert(StringEntriesAscending(kEntries));

const StringTable kTable = {kEntries, sizeof(kEntries) / sizeof(kEntries[0])};

bool g_interfaceOpen = false;

}  // namespace

HINSTANCE g_hTallydocModule = &kTable;

int OpenTallydocInterface(const GUID& id) {
  g_interfaceOpen = SameGuid(id, kTallydocInterfaceId);
  return g_interfaceOpen ? 1 : 0;
}

tallyDoc* CreateTallyDoc() {
  if (!g_interfaceOpen) return nullptr;
  tallyDoc* doc = new (std::nothrow) tallyDoc();
  if (doc == nullptr) return nullptr;
  // The constructor reports a list it could not create only as a null pointer, so each one is
  // tested here and a document lacking one is not handed out.
  if (doc->momentList == nullptr || doc->mleList == nullptr || doc->gofList == nullptr) {
    delete doc;
    return nullptr;
  }
  return doc;
}

void DestroyTallyDoc(tallyDoc* doc) {
  if (!g_interfaceOpen || doc == nullptr) return;
  delete doc;
}

tallyDocStatus::tallyDocStatus() = default;
tallyDocStatus::tallyDocStatus(const tallyDocStatus&) {}
tallyDocStatus& tallyDocStatus::operator=(const tallyDocStatus&) { return *this; }
tallyDocStatus::~tallyDocStatus() = default;
void tallyDocStatus::fireStatus(char*) {}

// The data table on a project of 10^6 values: opening the table (its first
// window of rows) and moving over the data by thumb, page and End/Home.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/datatable/tablemodel.h"
#include "app/document/orvantadoc.h"
#include "app/kit/profile.h"
#include "bench_samples.h"
#include "statistics/tallydoc.h"

namespace {

using bench::OpenLibraries;

// Has static lifetime and so outlives the documents that are given its address.
const Profile g_noStore(nullptr, false);

// The values rise in steps of 0.001, from 0 to 999.999 for n = 1000000.
std::unique_ptr<COrvantaDoc> MakeProject(int n) {
  auto doc = std::make_unique<COrvantaDoc>(&g_noStore);
  for (int i = 0; i < n; ++i) doc->GetTallyDoc()->Add(0.001 * i);
  return doc;
}

// The project is built once before the loop, so the timed part is the construction, count and
// destruction of a table.
void BM_OpenTable(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  auto doc = MakeProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DataTableModel table(*doc);
    benchmark::DoNotOptimize(table.ListCount());
  }
}
BENCHMARK(BM_OpenTable)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ScrollTable(benchmark::State& state) {
  if (!OpenLibraries()) {
    state.SkipWithError("handshake failed");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  auto doc = MakeProject(n);
  DataTableModel table(*doc);
  int position = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 1000000, so the thumb reaches each position once before
    // repeating: after 997794 comes 1005713 - 1000000 = 5713.
    position = (position + 7919) % n;
    table.Scroll(TableScroll::kThumb, position);
    for (int i = 0; i < 10; ++i) table.Key(TableKey::kPageDown);
    for (int i = 0; i < 30; ++i) table.Key(TableKey::kDown);
    table.Key(TableKey::kEnd);
    table.Key(TableKey::kHome);
    benchmark::DoNotOptimize(table.TopRow());
  }
  // A plain Counter is reported as given, so the division by the iterations is done here.
  state.counters["texts"] = benchmark::Counter(static_cast<double>(table.TextsMade()) / state.iterations());
}
BENCHMARK(BM_ScrollTable)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

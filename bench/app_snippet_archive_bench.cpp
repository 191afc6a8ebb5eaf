// How long an export with a 200 MB run of zeros (a small file on disk) takes to be refused:
// the entry is skipped at the per-entry cap instead of being inflated.
#include <benchmark/benchmark.h>

#include <variant>

#include "../tests/support/temp_folder.hpp"
#include "../tests/support/zip_fixture.hpp"
#include "import/snippet_archive_import.hpp"

namespace {

void BM_ZerosArchiveStopsAtTheCap(benchmark::State& state) {
  vesk::testing::TempFolder root;
  const auto file = root / "Zeros.alfredsnippets";
  {
    vesk::testing::ZipFixture zip(file);
    zip.zeros("zeros.json", 200u << 20);
  }
  for (auto _ : state) {
    auto result = vesk::importSnippetArchive(file, root.path());
    if (!std::holds_alternative<vesk::SnippetArchiveError>(result)) state.SkipWithError("the zeros were imported");
  }
}
BENCHMARK(BM_ZerosArchiveStopsAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace

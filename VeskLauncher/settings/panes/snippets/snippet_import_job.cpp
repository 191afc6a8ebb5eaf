/*
 * Runs the import on a one-thread pool and brings its reports back as queued calls to mainThread_.
 * So running_ and both callbacks are used on the main thread only, and stop_ is the flag that the
 * two threads share.
 */
#include "settings/panes/snippets/snippet_import_job.hpp"

#include <cmath>
#include <memory>

namespace vesk {

SnippetImportJob::SnippetImportJob(std::filesystem::path temporaryFolder, Progress onProgress, Done onDone)
    : temporaryFolder_(std::move(temporaryFolder)), onProgress_(std::move(onProgress)), onDone_(std::move(onDone)) {
  worker_.setMaxThreadCount(1);
}

SnippetImportJob::~SnippetImportJob() {
  // Set before the wait, so that the worker's next progress call ends the import. The wait keeps
  // the members alive while the worker uses them.
  stop_ = true;
  worker_.waitForDone();
}

void SnippetImportJob::start(std::vector<std::filesystem::path> files) {
  if (running_ || files.empty()) return;
  running_ = true;
  onProgress_(ImportingFiles{files.front().filename().string(), 0});
  worker_.start([this, files = std::move(files)] {
    ImportingFiles shown{files.front().filename().string(), 0};
    auto progress = [&](const std::filesystem::path& file, double fraction) {
      // Rounds down: 0.375 becomes 37, and 100 appears only at the very end.
      ImportingFiles now{file.filename().string(), static_cast<int>(std::floor(fraction * 100))};
      if (now != shown) {
        shown = now;
        QMetaObject::invokeMethod(
            &mainThread_, [this, now] { onProgress_(now); }, Qt::QueuedConnection);
      }
      return !stop_;
    };
    // Shared, so that the queued call carries a pointer and not a copy of the collections.
    auto imported = std::make_shared<ImportedFiles>(importSnippetFiles(files, temporaryFolder_, {}, progress));
    QMetaObject::invokeMethod(
        &mainThread_,
        [this, imported] {
          // Cleared first, so that onDone_ can start the next import.
          running_ = false;
          onDone_(std::move(*imported));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vesk

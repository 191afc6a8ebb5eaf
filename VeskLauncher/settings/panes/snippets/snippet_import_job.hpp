#pragma once
// Runs "Import Alfred…" for the chosen files on a worker thread of its own, so that the pane
// stays responsive however large the exports are; how far it has come and what came out reach
// the main thread through the callbacks. Construct, start and destroy on the main thread;
// destroying it stops a running import, waits for the worker and drops what it would deliver.
#include <atomic>
#include <filesystem>
#include <functional>
#include <vector>

#include <QObject>
#include <QThreadPool>

#include "settings/panes/snippets/snippet_files_import.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

class SnippetImportJob {
 public:
  using Progress = std::function<void(const ImportingFiles&)>;
  using Done = std::function<void(ImportedFiles)>;

  // `onProgress` hears of every whole percent and of each new file; `onDone` gets the result.
  SnippetImportJob(std::filesystem::path temporaryFolder, Progress onProgress, Done onDone);
  ~SnippetImportJob();
  SnippetImportJob(const SnippetImportJob&) = delete;
  SnippetImportJob& operator=(const SnippetImportJob&) = delete;

  // Starts importing `files`; ignored while an import runs.
  void start(std::vector<std::filesystem::path> files);
  bool running() const { return running_; }

 private:
  std::filesystem::path temporaryFolder_;
  Progress onProgress_;
  Done onDone_;
  bool running_ = false;
  std::atomic<bool> stop_ = false;
  QThreadPool worker_;  // one thread
  QObject mainThread_;  // deliveries go through it, and are dropped once it is gone
};

}  // namespace vesk

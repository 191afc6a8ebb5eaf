// The model's side of the data folder it shares with vesk-mcp: outside writes of the two
// shared files, the workflow and clipboard-image folders, agent review and the active theme.
#include "content/theme_library.hpp"
#include "foundation/data_folder.hpp"
#include "model/app_model.hpp"

namespace vesk {

void AppModel::startDataFolderWatcher() {
  folderWatch_ = folderWatcher_.watch(dataFolder_, [this] { scheduleReload(); });
}

void AppModel::scheduleReload() {
  if (reloadWork_) scheduler_.cancel(*reloadWork_);
  reloadWork_ = later(kReloadDelay, [this] {
    reloadWork_.reset();
    reloadFromDisk();
  });
}

void AppModel::reloadFromDisk() {
  reloadShared(workflowFile_, workflows);
  reloadShared(snippetFile_, snippetCollections);
}

// A file that differs from both what this process last saved and what it holds was written
// by another program: it is taken over, merged with what is changed here and not yet saved.
template <class T>
void AppModel::reloadShared(SharedFile<T>& shared, Published<std::vector<T>>& value) {
  auto read = shared.file.read();
  noteSetAside(std::move(read.setAside));
  if (!read.value) {
    // A damaged file was moved aside and left no file behind: write what is held at once,
    // or the next vesk-mcp change would start from its examples and replace the user's.
    if (read.damaged) saveShared(shared, value, false);
    return;
  }
  if (*read.value == *shared.lastSaved || *read.value == value.get()) return;
  auto merged = shared.file.merge(*shared.lastSaved, value.get(), *read.value);
  shared.lastSaved = std::make_shared<const std::vector<T>>(std::move(*read.value));
  value.set(std::move(merged));
}

std::optional<std::filesystem::path> AppModel::privateSubfolder(const std::filesystem::path& relative) {
  auto made = Paths::createPrivateSubfolder(dataFolder_, relative);
  for (auto& setAside : made.setAside) noteSetAside(std::move(setAside));
  if (made.problem) return std::nullopt;
  return dataFolder_ / relative;
}

std::optional<std::filesystem::path> AppModel::workflowDirectory(const std::string& workflowID) {
  if (!Paths::isSafeFolderName(workflowID)) return std::nullopt;
  return privateSubfolder(std::filesystem::path("Workflows") / workflowID);
}

std::optional<std::filesystem::path> AppModel::clipboardImageDirectory() { return privateSubfolder("Clipboard"); }

std::optional<std::filesystem::path> AppModel::clipboardImageFile(const ClipboardItem& item) {
  if (!item.imageFile || !Paths::isSafeFolderName(*item.imageFile)) return std::nullopt;
  auto folder = clipboardImageDirectory();
  if (!folder) return std::nullopt;
  return *folder / *item.imageFile;
}

void AppModel::deleteImageFiles(const std::vector<ClipboardItem>& removed) {
  for (const auto& item : removed) deleteClipboardImage(item);
}

void AppModel::deleteClipboardImage(const ClipboardItem& item) {
  auto file = clipboardImageFile(item);
  if (!file) return;
  std::error_code ignored;
  std::filesystem::remove(*file, ignored);
}

void AppModel::addClipboardItem(ClipboardItem item) {
  ClipboardHistory history = clipboardHistory.get();
  auto removed = history.add(std::move(item), settings->clipboard.maxItems);
  deleteImageFiles(removed);
  clipboardHistory.set(std::move(history));
}

void AppModel::clearClipboardHistory(bool keepingPinned) {
  std::vector<ClipboardItem> removed;
  clipboardHistory.modify([&](ClipboardHistory& history) { removed = history.clear(keepingPinned); });
  deleteImageFiles(removed);
}

void AppModel::pruneClipboard() {
  ClipboardHistory history = clipboardHistory.get();
  auto removed = history.prune(settings->clipboard, scheduler_.now());
  if (removed.empty()) return;
  deleteImageFiles(removed);
  clipboardHistory.set(std::move(history));
}

int AppModel::pendingReviewCount() const {
  int count = 0;
  for (const auto& workflow : workflows.get()) count += workflow.pendingReview ? 1 : 0;
  for (const auto& collection : snippetCollections.get()) {
    for (const auto& snippet : collection.snippets) count += snippet.pendingReview ? 1 : 0;
  }
  return count;
}

void AppModel::approveWorkflow(const std::string& id) {
  if (!updateWorkflow(id, [](Workflow& workflow) { workflow.pendingReview = false; })) return;
  updateWorkflow(id, [](Workflow& workflow) { workflow.isEnabled = true; });
}

void AppModel::approveSnippet(const std::string& id) {
  if (!updateSnippet(id, [](Snippet& snippet) { snippet.pendingReview = false; })) return;
  updateSnippet(id, [](Snippet& snippet) { snippet.isEnabled = true; });
}

Theme AppModel::activeTheme() const { return ThemeLibrary{customThemes.get()}.theme(settings->themeID); }

}  // namespace vesk

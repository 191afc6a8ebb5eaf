/*
 * Loads the stores into published values, passes them to the search engine and writes later
 * changes back. The constructor fills these values before setupObservers subscribes, so loading
 * starts no save. From then on a change to settings, workflows, snippets or clipboard reaches the
 * engine at once and its store after a debounce; the two shared lists go through saveShared, which
 * merges with the file and retries while the lock is held. Destruction cancels saves still
 * waiting, so saveAll has to run before it.
 */
#include "model/app_model.hpp"

#include "content/theme_file.hpp"
#include "foundation/data_folder.hpp"
#include "model/pipeline.hpp"

namespace vesk {
namespace {

constexpr const char* kKnowledgeFileName = "knowledge.json";
constexpr const char* kClipboardFileName = "clipboard.json";
// What knowledge.json is learned from is pruned to a few thousand queries; a larger file than
// this is something else, and is set aside unread.
constexpr std::uint64_t kKnowledgeFileMaxBytes = std::uint64_t{64} << 20;

}  // namespace

AppModel::AppModel(AppModelServices services)
    : dataFolder_(std::move(services.dataFolder)),
      scheduler_(services.scheduler),
      folderWatcher_(services.folderWatcher),
      settingsStore_(kSettingsFileName, dataFolder_, kSettingsFileMaxBytes),
      themeStore_(kThemesFileName, dataFolder_, kThemesFileMaxBytes),
      knowledgeStore_(kKnowledgeFileName, dataFolder_, kKnowledgeFileMaxBytes),
      clipboardStore_(kClipboardFileName, dataFolder_),
      workflowFile_{SharedListFile<Workflow>(dataFolder_, DamagedFile::setAside), {}, std::nullopt},
      snippetFile_{SharedListFile<SnippetCollection>(dataFolder_, DamagedFile::setAside), {}, std::nullopt} {
  accessibilityTrusted.set(services.inputTrust.isTrusted());
  indexedApplicationCount.set(0);

  // A fallback is not written here: defaults, the starter collection and the example
  // workflows reach their files with the first change of their store, or at quit.
  settings.set(settingsStore_.load().value_or(AppSettings{}));
  noteSetAside(settingsStore_.lastSetAside());
  customThemes.set(themeStore_.load().value_or(std::vector<Theme>{}));
  noteSetAside(themeStore_.lastSetAside());
  auto snippets = snippetFile_.file.read();
  snippetCollections.set(std::move(snippets.value).value_or(SharedListFile<SnippetCollection>::defaults()));
  noteSetAside(std::move(snippets.setAside));
  auto storedWorkflows = workflowFile_.file.read();
  workflows.set(std::move(storedWorkflows.value).value_or(SharedListFile<Workflow>::defaults()));
  noteSetAside(std::move(storedWorkflows.setAside));
  // The merge needs a base, and saveShared dereferences it, so it is set before any save can run.
  // It is the list just published, defaults included, so only later edits count as changes made
  // here.
  workflowFile_.lastSaved = workflows.share();
  snippetFile_.lastSaved = snippetCollections.share();
  clipboardHistory.set(clipboardStore_.load().value_or(ClipboardHistory{}));
  noteSetAside(clipboardStore_.lastSetAside());
  knowledge_ = std::make_shared<KnowledgeBase>(knowledgeStore_.load().value_or(KnowledgeBase::Snapshot{}));
  noteSetAside(knowledgeStore_.lastSetAside());

  engine_ = std::make_unique<SearchEngine>(settings->search, knowledge_,
                                           [&scheduler = scheduler_] { return scheduler.now(); });
  engine_->setLearningEnabled(settings->learningEnabled);
  engine_->setSnippetKeyword(settings->snippets.launcherKeyword);
  engine_->setWorkflows(workflows.get());
  engine_->setSnippets(snippetCollections.get());
  engine_->setClipboard(settings->clipboard.enabled ? clipboardHistory->items : std::vector<ClipboardItem>{});

  setupObservers();
  startDataFolderWatcher();
  knowledge_->setOnChange([this] {
    // A running timer is not restarted: after changes at 0 s and 29 s one save at 30 s holds both,
    // and a change at 31 s starts the next wait.
    if (knowledgeSave_) return;
    knowledgeSave_ = scheduler_.after(kKnowledgeSaveDelay, [this] {
      // Cleared first, or the check above would block every later timed save.
      knowledgeSave_.reset();
      saveKnowledgeIfDirty();
    });
  });
}

AppModel::~AppModel() {
  cancellables_.clear();
  // The engine was handed this knowledge base too, and the callback captures the model, so it must
  // be detached.
  knowledge_->setOnChange({});
  // knowledgeSave_ was scheduled directly, without the guard in later, so only this cancel keeps
  // it from running on a destroyed model.
  for (auto token : {knowledgeSave_, reloadWork_, workflowFile_.retry, snippetFile_.retry}) {
    if (token) scheduler_.cancel(*token);
  }
}

Scheduler::Token AppModel::later(std::chrono::milliseconds delay, std::function<void()> work) {
  return scheduler_.after(delay, self_.guard([work = std::move(work)](AppModel&) { work(); }));
}

void AppModel::setupObservers() {
  using namespace pipeline;
  auto& add = cancellables_;

  add.push_back(clipboardHistory.subscribe(dropFirst<ClipboardHistory>([this](const ClipboardHistory& history) {
    engine_->setClipboard(settings->clipboard.enabled ? history.items : std::vector<ClipboardItem>{});
  })));
  add.push_back(clipboardHistory.subscribe(dropFirst<ClipboardHistory>(
      debounce<ClipboardHistory>(scheduler_, kClipboardSaveDelay, kLongestSaveDelay,
                                 [this](const ClipboardHistory& history) { clipboardStore_.save(history); }))));

  add.push_back(settings.subscribe(changesOf<AppSettings, bool>(
      [](const AppSettings& value) { return value.clipboard.enabled; },
      [this](const bool& enabled) {
        engine_->setClipboard(enabled ? clipboardHistory->items : std::vector<ClipboardItem>{});
        // Pruning can delete image files and publish a new history, so it is queued as separate
        // work instead of being called inside the settings notification.
        later(std::chrono::milliseconds(0), [this] { pruneClipboard(); });
      })));
  add.push_back(
      settings.subscribe(dropFirst<AppSettings>(removeDuplicates<AppSettings>([this](const AppSettings& value) {
        engine_->setSettings(value.search);
        engine_->setLearningEnabled(value.learningEnabled);
        engine_->setSnippetKeyword(value.snippets.launcherKeyword);
      }))));
  // With 400 ms of quiet, changes at 0, 300 and 600 ms give one save at 1000 ms; changes every 300
  // ms without a pause are still written at 3000 ms.
  add.push_back(settings.subscribe(dropFirst<AppSettings>(debounce<AppSettings>(
      scheduler_, kSaveDelay, kLongestSaveDelay, [this](const AppSettings& value) { settingsStore_.save(value); }))));

  add.push_back(customThemes.subscribe(dropFirst<std::vector<Theme>>(
      debounce<std::vector<Theme>>(scheduler_, kSaveDelay, kLongestSaveDelay,
                                   [this](const std::vector<Theme>& value) { themeStore_.save(value); }))));

  add.push_back(snippetCollections.subscribe(dropFirst<std::vector<SnippetCollection>>(
      [this](const std::vector<SnippetCollection>& value) { engine_->setSnippets(value); })));
  // The debounced value is ignored because saveShared reads the held list itself, also when a
  // retry runs it again.
  add.push_back(
      snippetCollections.subscribe(dropFirst<std::vector<SnippetCollection>>(debounce<std::vector<SnippetCollection>>(
          scheduler_, kSaveDelay, kLongestSaveDelay,
          [this](const std::vector<SnippetCollection>&) { saveShared(snippetFile_, snippetCollections, false); }))));

  add.push_back(workflows.subscribe(
      dropFirst<std::vector<Workflow>>([this](const std::vector<Workflow>& value) { engine_->setWorkflows(value); })));
  add.push_back(workflows.subscribe(dropFirst<std::vector<Workflow>>(debounce<std::vector<Workflow>>(
      scheduler_, kSaveDelay, kLongestSaveDelay,
      [this](const std::vector<Workflow>&) { saveShared(workflowFile_, workflows, false); }))));
}

// The shared files are written under the lock, merged with what the file gained since this
// process last saved it; a file that neither side changed is not touched. While vesk-mcp holds the lock the save is
// tried again shortly; the main thread never waits for it, except at quit.
template <class T>
void AppModel::saveShared(SharedFile<T>& shared, Published<std::vector<T>>& value, bool atQuit) {
  if (shared.retry) scheduler_.cancel(*std::exchange(shared.retry, std::nullopt));
  auto saved = shared.file.save(*shared.lastSaved, value.get(), atQuit);
  noteSetAside(std::move(saved.setAside));
  if (saved.busy) {
    // lastSaved stays as it was, so the retry merges from the same base and picks up edits made
    // during the wait.
    shared.retry = later(kLockRetryDelay, [this, &shared, &value] {
      shared.retry.reset();
      saveShared(shared, value, false);
    });
    return;
  }
  if (!saved.merged) return;
  // At quit only the base moves on; publishing would notify observers and queue another save.
  if (atQuit) {
    shared.lastSaved = std::make_shared<const std::vector<T>>(std::move(*saved.merged));
    return;
  }
  // An equal list is not published, since any assignment would queue another save. Example: base
  // A, held A and B, file A and C; the merged list has all three and is published, and the save
  // this queues starts with held list and base equal.
  if (!(*saved.merged == value.get())) value.set(std::move(*saved.merged));
  // Taken after the set, so the base is the very list now held.
  shared.lastSaved = value.share();
}

void AppModel::noteSetAside(std::optional<SetAsideFile> setAside) {
  if (setAside) setAsideFiles.modify([&](std::vector<SetAsideFile>& files) { files.push_back(std::move(*setAside)); });
}

void AppModel::saveKnowledgeIfDirty() {
  if (!knowledge_->isDirty()) return;
  knowledgeStore_.save(knowledge_->snapshot());
  knowledge_->markSaved();
}

void AppModel::saveAll() {
  settingsStore_.save(settings.get());
  clipboardStore_.save(clipboardHistory.get());
  themeStore_.save(customThemes.get());
  // With true the save may wait for the lock, as no later retry can be counted on.
  saveShared(snippetFile_, snippetCollections, true);
  saveShared(workflowFile_, workflows, true);
  saveKnowledgeIfDirty();
}

}  // namespace vesk

namespace vesk {
// The template body is seen only by this file, while reloadShared in app_model_outside.cpp calls
// it; these lines emit both versions for the linker.
template void AppModel::saveShared<Workflow>(SharedFile<Workflow>&, Published<std::vector<Workflow>>&, bool);
template void AppModel::saveShared<SnippetCollection>(SharedFile<SnippetCollection>&,
                                                      Published<std::vector<SnippetCollection>>&, bool);
}  // namespace vesk

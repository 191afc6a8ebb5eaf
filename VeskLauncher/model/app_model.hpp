#pragma once
// The application's one central model. It owns the six stores of the data folder and holds
// their contents as published state, keeps the search engine's catalogs in step with it,
// writes every store back after changes (debounced per store, the knowledge base 30 s after
// its first change not yet saved, everything at quit) and takes over what vesk-mcp writes to the two files both
// programs change. The launcher, the windows and the services read it and write through it. Main thread only; created
// once at start-up and kept until the process ends.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/shared_list_file.hpp"
#include "base/published.hpp"
#include "base/weak_self.hpp"
#include "content/clipboard_history.hpp"
#include "content/snippet.hpp"
#include "content/theme.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/set_aside.hpp"
#include "model/refused_workflow_hotkey.hpp"
#include "platform/folder_watcher.hpp"
#include "platform/hot_key_grabber.hpp"
#include "platform/input_trust.hpp"
#include "platform/scheduler.hpp"
#include "platform/session_abilities.hpp"
#include "search/app_settings.hpp"
#include "search/knowledge_base.hpp"
#include "search/search_engine.hpp"
#include "workflows/workflow.hpp"

namespace vesk {

// What the model needs of the system; all of it outlives the model.
struct AppModelServices {
  std::filesystem::path dataFolder;
  Scheduler& scheduler;
  FolderWatcher& folderWatcher;
  InputTrust& inputTrust;
};

class AppModel {
 public:
  // Saves of a changed store wait this long after the last change, and never longer than
  // kLongestSaveDelay after the first change not yet saved, however steadily changes come.
  static constexpr std::chrono::milliseconds kSaveDelay{400};
  static constexpr std::chrono::milliseconds kClipboardSaveDelay{1000};
  static constexpr std::chrono::milliseconds kLongestSaveDelay{3000};
  // The knowledge base is saved this long after its first change not yet saved: a pick comes
  // with every launch, and one write holds all the picks of a while.
  static constexpr std::chrono::milliseconds kKnowledgeSaveDelay{30'000};
  // Outside writes are read this long after the data folder last changed.
  static constexpr std::chrono::milliseconds kReloadDelay{300};
  // A shared file whose lock another process holds is tried again after this.
  static constexpr std::chrono::milliseconds kLockRetryDelay{50};

  explicit AppModel(AppModelServices services);
  ~AppModel();
  AppModel(const AppModel&) = delete;
  AppModel& operator=(const AppModel&) = delete;

  // Published state. Every assignment counts as a change, equal or not. Workflows, snippet
  // collections and custom themes are edited by id through the writers below.
  Published<AppSettings> settings;
  Published<std::vector<Theme>> customThemes;
  Published<std::vector<SnippetCollection>> snippetCollections;
  Published<std::vector<Workflow>> workflows;
  Published<ClipboardHistory> clipboardHistory;
  Published<bool> accessibilityTrusted;
  Published<int> indexedApplicationCount;
  // What holds in this session (an X11 one until the application says otherwise); the
  // application sets it at start and again as the desktop's answers come.
  Published<SessionAbilities> session;
  // The launcher's shortcut as last refused by the system (another program holds it);
  // nothing while the shortcut is registered. Set by whoever registers it.
  Published<std::optional<KeyCombo>> refusedHotkey;
  // How a desktop that binds shortcuts itself (the GlobalShortcuts portal) answered for the
  // launcher's shortcut set now: bound, with the desktop's words for its trigger, or refused
  // and why. Nothing where the desktop does not bind them and until it answers.
  Published<std::optional<DesktopBinding>> desktopHotkey;
  // The workflows' hotkeys the system refused when they were last registered, or that the
  // desktop refused since; set by the workflow executor. A hotkey that is the launcher's or
  // another enabled workflow's is not among them: the workflow's problems name that clash.
  Published<std::vector<RefusedWorkflowHotkey>> refusedWorkflowHotkeys;
  // The entries of the data folder set aside since the start because they could not be used
  // (damaged, too large, not a regular file, a link where a folder should be), in the order
  // they were found. It only grows; the application tells the user of each once.
  Published<std::vector<SetAsideFile>> setAsideFiles;

  KnowledgeBase& knowledge() { return *knowledge_; }
  // The store of knowledge.json, for a change that must reach the disk at once (a reset).
  JSONFileStore<KnowledgeBase::Snapshot>& knowledgeStore() { return knowledgeStore_; }
  SearchEngine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // Writes every store at once, whether or not it changed (quit); the knowledge base only
  // when it learned something since its last save.
  void saveAll();

  // Writers addressed by id: each finds its record when it runs and does nothing (false)
  // when the record is gone, so a reload between a click and its write cannot land the
  // write on another record. A snippet is found by its id in any collection.
  bool updateWorkflow(const std::string& id, const std::function<void(Workflow&)>& edit);
  bool removeWorkflow(const std::string& id);
  bool updateNode(const std::string& workflowID, const std::string& nodeID,
                  const std::function<void(WorkflowNode&)>& edit);
  bool removeNode(const std::string& workflowID, const std::string& nodeID);
  bool updateCollection(const std::string& id, const std::function<void(SnippetCollection&)>& edit);
  bool updateSnippet(const std::string& id, const std::function<void(Snippet&)>& edit);
  bool removeSnippet(const std::string& id);
  bool updateCustomTheme(const std::string& id, const std::function<void(Theme&)>& edit);
  bool removeCustomTheme(const std::string& id);

  // The working folder of one workflow's scripts, made on demand; nothing when the id cannot
  // be one folder name or the folder cannot be made (such a workflow has no folder and its
  // scripts do not run). A link where it or "Workflows" should be is set aside, never followed.
  std::optional<std::filesystem::path> workflowDirectory(const std::string& workflowID);
  // The folder of saved clipboard images, made on demand; a link in its place is set aside,
  // never followed. Nothing when it cannot be made.
  std::optional<std::filesystem::path> clipboardImageDirectory();
  // The saved image of an entry; nothing without one or when its name is not one file name.
  std::optional<std::filesystem::path> clipboardImageFile(const ClipboardItem& item);

  void addClipboardItem(ClipboardItem item);
  // Deletes the entry's image file; the caller removes the entry.
  void deleteClipboardImage(const ClipboardItem& item);
  void clearClipboardHistory(bool keepingPinned);
  // Drops expired entries and trims to the limit; publishes nothing when nothing went.
  void pruneClipboard();

  int pendingReviewCount() const;
  void approveWorkflow(const std::string& id);
  void approveSnippet(const std::string& id);
  Theme activeTheme() const;

  // What this process last wrote to or took over from the two shared files.
  const std::vector<Workflow>& lastSavedWorkflows() const { return *workflowFile_.lastSaved; }
  const std::vector<SnippetCollection>& lastSavedSnippets() const { return *snippetFile_.lastSaved; }
  bool isWatchingDataFolder() const { return folderWatch_ != nullptr; }

 private:
  template <class T>
  struct SharedFile {
    SharedListFile<T> file;
    std::shared_ptr<const std::vector<T>> lastSaved;  // shared with the held list until either changes
    std::optional<Scheduler::Token> retry;
  };

  void setupObservers();
  void saveKnowledgeIfDirty();
  void startDataFolderWatcher();
  void scheduleReload();
  void reloadFromDisk();
  template <class T>
  void saveShared(SharedFile<T>& shared, Published<std::vector<T>>& value, bool atQuit);
  template <class T>
  void reloadShared(SharedFile<T>& shared, Published<std::vector<T>>& value);
  void deleteImageFiles(const std::vector<ClipboardItem>& removed);
  // Adds to setAsideFiles what a store's read moved aside.
  void noteSetAside(std::optional<SetAsideFile> setAside);
  // Makes a folder below the data folder; nothing when it cannot be made.
  std::optional<std::filesystem::path> privateSubfolder(const std::filesystem::path& relative);
  // Runs `work` after `delay` unless the model is gone by then.
  Scheduler::Token later(std::chrono::milliseconds delay, std::function<void()> work);

  std::filesystem::path dataFolder_;
  Scheduler& scheduler_;
  FolderWatcher& folderWatcher_;
  WeakSelf<AppModel> self_{this};

  JSONFileStore<AppSettings> settingsStore_;
  JSONFileStore<std::vector<Theme>> themeStore_;
  JSONFileStore<KnowledgeBase::Snapshot> knowledgeStore_;
  JSONFileStore<ClipboardHistory> clipboardStore_;
  SharedFile<Workflow> workflowFile_;
  SharedFile<SnippetCollection> snippetFile_;

  std::shared_ptr<KnowledgeBase> knowledge_;
  std::unique_ptr<SearchEngine> engine_;

  std::vector<Subscription> cancellables_;
  std::optional<Scheduler::Token> knowledgeSave_;  // on its way while the knowledge base is unsaved
  std::unique_ptr<FolderWatch> folderWatch_;
  std::optional<Scheduler::Token> reloadWork_;
};

}  // namespace vesk

#pragma once
// The Snippets section of the settings window: the master switch of expansion and its
// status in the header, then three columns: the collections, the snippets of the selected
// one, and the editor of the selected snippet or collection (made afresh only when the
// selected id changes; typing updates it in place). Every change goes straight into the
// model. Main thread only; every service outlives the pane.
#include <filesystem>
#include <optional>
#include <string>

#include <QWidget>

#include "settings/lists/app_list_rows.hpp"
#include "settings/panes/snippets/expansion_tap.hpp"
#include "settings/panes/snippets/snippet_import_job.hpp"
#include "settings/panes/snippets/snippets_pane_state.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class InputTrust;
class CollectionEditor;
class CollectionsColumn;
class Confirmer;
class ExpansionStatusItem;
class SnippetEditor;
class SnippetListColumn;
class PaneHeader;
class TokenLabel;
class VeskSwitch;

struct SnippetsPaneServices {
  AppModel& model;
  ExpansionTap tap;
  InputTrust& permission;
  Confirmer& confirmer;
  AppListServices apps;                   // the excluded applications; its picker also chooses the imports
  std::filesystem::path temporaryFolder;  // where imports unpack
};

class SnippetsPane final : public QWidget {
 public:
  explicit SnippetsPane(SnippetsPaneServices services, QWidget* parent = nullptr);

  const SnippetsPaneState& state() const { return state_; }

  // The actions of the buttons, as the buttons run them. An import runs on a worker and is
  // applied when it is done; it stops when the pane goes.
  void addCollection();
  void deleteSelectedCollection();
  void importAlfredSnippets();
  bool importing() const { return importJob_.running(); }

  ExpansionStatusItem* statusItem() const { return status_; }
  // Under the header in a Wayland session: where keywords expand, where exclusions apply.
  TokenLabel* sessionNote() const { return sessionNote_; }
  PaneHeader* header() const { return header_; }
  VeskSwitch* masterSwitch() const { return master_; }
  CollectionsColumn* collections() const { return collections_; }
  SnippetListColumn* snippetList() const { return list_; }
  QWidget* placeholder() const { return placeholder_; }
  CollectionEditor* collectionEditor() const { return collectionEditor_; }
  SnippetEditor* snippetEditor() const { return snippetEditor_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* makeHeaderSwitch();
  QWidget* makePlaceholder();
  void refresh();
  void refreshStatus();
  void showEditor();
  void showImportProgress(const ImportingFiles& importing);
  void finishImport(ImportedFiles imported);

  SnippetsPaneServices services_;
  AppModel& model_;
  SnippetsPaneState state_;
  ExpansionStatusItem* status_ = nullptr;
  PaneHeader* header_ = nullptr;
  TokenLabel* sessionNote_ = nullptr;
  VeskSwitch* master_ = nullptr;
  CollectionsColumn* collections_ = nullptr;
  SnippetListColumn* list_ = nullptr;
  QWidget* editorHost_ = nullptr;
  QWidget* placeholder_ = nullptr;
  CollectionEditor* collectionEditor_ = nullptr;
  SnippetEditor* snippetEditor_ = nullptr;
  Subscription tapChanges_;
  SnippetImportJob importJob_;  // last: stopped before anything its deliveries touch is gone
};

// What the settings window is given for the Snippets section.
PaneFactory snippetsPaneFactory(SnippetsPaneServices services);

}  // namespace vesk

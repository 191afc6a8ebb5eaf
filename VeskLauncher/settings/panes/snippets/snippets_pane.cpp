/*
 * Assembles the Snippets pane and keeps its header, two list columns and editor area in line with
 * the model and with state_, the selection and import state the actions share. Button actions
 * change the model or state_, and the subscriptions made at the end of the constructor then call
 * refresh() or a narrower update. refresh() ends in showEditor(), which decides from the selected
 * ids whether a collection editor, a snippet editor or the placeholder is on screen. Imports run
 * in importJob_, whose two callbacks report progress and hand over the result.
 */
#include "settings/panes/snippets/snippets_pane.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/input_trust.hpp"
#include "settings/panes/snippets/alfred_import_action.hpp"
#include "settings/panes/snippets/collection_editor.hpp"
#include "settings/panes/snippets/collection_questions.hpp"
#include "settings/panes/snippets/collections_column.hpp"
#include "settings/panes/snippets/expansion_status_item.hpp"
#include "settings/panes/snippets/snippet_editor.hpp"
#include "settings/panes/snippets/snippet_list_column.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/pane_header.hpp"
#include "ui/separator_line.hpp"
#include "ui/session_texts.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk {

// The parameter is moved into services_, so later initialisers and the body must read services_
// instead. This relies on services_ being declared before model_ and importJob_ in the class.
SnippetsPane::SnippetsPane(SnippetsPaneServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      model_(services_.model),
      importJob_(
          services_.temporaryFolder, [this](const ImportingFiles& importing) { showImportProgress(importing); },
          [this](ImportedFiles imported) { finishImport(std::move(imported)); }) {
  setObjectName("snippetsPane");
  SymbolIcons& symbols = services_.apps.symbols;
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);

  auto* header = header_ = new PaneHeader("Snippets", QString("Expand text anywhere"), this);
  status_ = new ExpansionStatusItem(symbols, header);
  header->addAction(status_);
  header->addAction(makeHeaderSwitch());
  stack->addWidget(header);
  sessionNote_ =
      new TokenLabel(QString(), &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped, this);
  sessionNote_->setObjectName("snippetsSessionNote");
  sessionNote_->setContentsMargins(20, 0, 20, 10);
  stack->addWidget(sessionNote_);
  stack->addWidget(new SeparatorLine(Qt::Horizontal, this));

  auto* columns = new QHBoxLayout;
  columns->setSpacing(spacing::none);
  collections_ = new CollectionsColumn(model_, state_, symbols,
                                       CollectionsColumnActions{.changed = [this] { refresh(); },
                                                                .add = [this] { addCollection(); },
                                                                .remove = [this] { deleteSelectedCollection(); },
                                                                .import = [this] { importAlfredSnippets(); }},
                                       this);
  columns->addWidget(collections_);
  columns->addWidget(new SeparatorLine(Qt::Vertical, this));
  list_ = new SnippetListColumn(
      model_, state_, symbols, [this] { refresh(); }, this);
  columns->addWidget(list_);
  columns->addWidget(new SeparatorLine(Qt::Vertical, this));
  editorHost_ = new QWidget(this);
  auto* editorLayout = new QVBoxLayout(editorHost_);
  editorLayout->setContentsMargins(0, 0, 0, 0);
  placeholder_ = makePlaceholder();
  editorLayout->addWidget(placeholder_);
  // The stretch of 1 gives the editor area the width that the two list columns leave over.
  columns->addWidget(editorHost_, 1);
  stack->addLayout(columns, 1);

  // The subscriptions come after all the widgets are made, because their callbacks use them
  // without null checks; only the editors, which come and go, are checked.
  followPublished(*this, model_.snippetCollections, [this] { refresh(); });
  // A settings change leaves the lists alone and updates just the switch, the status and an open
  // snippet editor.
  followPublished(*this, model_.settings, [this] {
    master_->refresh();
    refreshStatus();
    if (snippetEditor_) snippetEditor_->refresh();
  });
  followPublished(*this, model_.accessibilityTrusted, [this] { refreshStatus(); });
  followPublished(*this, model_.session, [this] { refreshStatus(); });
  // The tap's functions may be unset, so they are tested before use. The subscription is kept in
  // tapChanges_ for as long as the pane lives.
  if (services_.tap.onChange) tapChanges_ = services_.tap.onChange([this] { refreshStatus(); });
}

QWidget* SnippetsPane::makeHeaderSwitch() {
  auto* group = new QWidget;
  group->setToolTip(
      "Master switch for expanding snippets as you type. Searching snippets in the launcher always works.");
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::roomy);
  row->addWidget(
      new TokenLabel("Expand snippets", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one), 0,
      Qt::AlignVCenter);
  master_ = new VeskSwitch(group);
  master_->setObjectName("expandSnippetsSwitch");
  master_->setAccessibleName("Expand snippets");
  master_->bind(settingsField(model_.settings, &AppSettings::snippets, &SnippetSettings::autoExpand));
  row->addWidget(master_, 0, Qt::AlignVCenter);
  return group;
}

// Made without a parent; adding it to the editor area's layout gives it one.
QWidget* SnippetsPane::makePlaceholder() {
  auto* placeholder = new QWidget;
  placeholder->setObjectName("snippetsPlaceholder");
  auto* column = new QVBoxLayout(placeholder);
  column->setSpacing(spacing::roomy);
  column->addStretch(1);
  column->addWidget(new SymbolView(services_.apps.symbols, "text.quote", 32, &SettingsTokens::fg3, QSize(40, 40)), 0,
                    Qt::AlignHCenter);
  column->addWidget(new TokenLabel("Create a collection to start adding snippets.", &SettingsTokens::fg2,
                                   kitFont(textSize::body), TokenLabel::Lines::one),
                    0, Qt::AlignHCenter);
  column->addStretch(1);
  return placeholder;
}

// The actions change the selection only together with the collections, whose change
// refreshes the pane.
void SnippetsPane::addCollection() {
  // The vesk:: prefix is needed because the member function of the same name hides the free one.
  model_.snippetCollections.modify([this](auto& collections) { vesk::addCollection(state_, collections); });
}

void SnippetsPane::deleteSelectedCollection() { confirmCollectionDeletion(services_.confirmer, model_, state_); }

void SnippetsPane::importAlfredSnippets() {
  // One import at a time: while one runs, another press is ignored before the file picker opens.
  if (importJob_.running()) return;
  importJob_.start(services_.apps.picker.choose(alfredImportRequest()));
}

void SnippetsPane::showImportProgress(const ImportingFiles& importing) {
  state_.importing = importing;
  collections_->refreshImport();
}

// The progress display is cleared first, so it is gone before any failure is presented. The
// failure step receives only the confirmer and state_, so it must follow addImportedFiles(), which
// is given state_ to update.
void SnippetsPane::finishImport(ImportedFiles imported) {
  state_.importing.reset();
  collections_->refreshImport();
  addImportedFiles(model_, state_, std::move(imported));
  presentImportFailure(services_.confirmer, state_);
}

void SnippetsPane::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The selection is settled before refresh() below, so the first showing already has a collection
  // selected when there is one.
  selectFirstWhenNone(state_, model_.snippetCollections.get());
  // The permission is read again at each showing, and published only when it differs, so that
  // followers are not notified for nothing.
  const bool trusted = services_.permission.isTrusted();
  if (trusted != model_.accessibilityTrusted.get()) model_.accessibilityTrusted.set(trusted);
  refresh();
}

void SnippetsPane::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), tokensOf(this).win); }

void SnippetsPane::refresh() {
  refreshStatus();
  master_->refresh();
  collections_->refresh();
  list_->refresh();
  showEditor();
}

void SnippetsPane::refreshStatus() {
  // A tap without an isInstalled function counts as not installed.
  const bool tap = services_.tap.isInstalled && services_.tap.isInstalled();
  const SessionAbilities& session = model_.session.get();
  status_->setStatus(
      vesk::statusItem(session, model_.accessibilityTrusted.get(), model_.settings->snippets.autoExpand, tap));
  // A Wayland session says where keywords expand, and where exclusions cannot apply.
  header_->subtitle()->setText(QString::fromStdString(snippetsSubtitle(session)));
  // Outside a Wayland session the note stays empty, which hides the label and its margins.
  std::string note;
  if (session.wayland()) {
    note = keywordsText(session);
    if (auto caveat = snippetExclusionsCaveat(session)) note += " " + *caveat;
  }
  sessionNote_->setText(QString::fromStdString(note));
  sessionNote_->setVisible(!note.empty());
}

void SnippetsPane::showEditor() {
  const auto& collections = model_.snippetCollections.get();
  const auto index = selectedCollectionIndex(collections, state_.collectionID);
  // This points into the model's own vector and must not be kept past a change to the collections;
  // the editors are given ids instead.
  const Snippet* snippet = index ? selectedSnippet(collections[*index], state_.snippetID) : nullptr;
  // At most one of the two ids below has a value. With collection "A" present and a snippet id
  // that no longer exists, snippet is null, so collectionID is "A" and the collection editor is
  // shown. If the collection itself is gone, both are empty and the placeholder appears.
  const std::optional<std::string> collectionID = index && !snippet ? state_.collectionID : std::nullopt;
  const std::optional<std::string> snippetID = snippet ? std::optional<std::string>(snippet->id) : std::nullopt;

  // An editor stays while it edits what is selected; otherwise a fresh one takes its place.
  if (collectionEditor_ && collectionEditor_->collectionID() != collectionID) {
    collectionEditor_->hide();
    // The refresh may have been set off by an edit inside this very editor, so it is deleted later
    // from the event loop. It is hidden at once because it would otherwise stay visible until
    // then, and the pointer is cleared so that nothing here uses it again.
    collectionEditor_->deleteLater();
    collectionEditor_ = nullptr;
  }
  // Both ids are compared, because the editor is tied to a snippet within a particular collection.
  if (snippetEditor_ &&
      (snippetEditor_->snippetID() != snippetID || snippetEditor_->collectionID() != state_.collectionID)) {
    snippetEditor_->hide();
    snippetEditor_->deleteLater();
    snippetEditor_ = nullptr;
  }
  if (collectionID && !collectionEditor_) {
    collectionEditor_ = new CollectionEditor(model_, *collectionID, services_.apps, editorHost_);
    editorHost_->layout()->addWidget(collectionEditor_);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    collectionEditor_->show();
  } else if (collectionEditor_) {
    collectionEditor_->refresh();
  }
  if (snippetID && !snippetEditor_) {
    // state_.collectionID has a value here: a snippet is found only after its collection was found
    // by that id.
    snippetEditor_ = new SnippetEditor(model_, *state_.collectionID, *snippetID, services_.apps.symbols, editorHost_);
    editorHost_->layout()->addWidget(snippetEditor_);
    snippetEditor_->show();
  } else if (snippetEditor_) {
    snippetEditor_->refresh();
  }
  // Depends on the lookup, not on the list being empty, so it also shows when collections exist
  // but none is selected.
  placeholder_->setVisible(!index);
}

// The factory keeps its own copy of the services and copies it again for each pane, so it can be
// called repeatedly. The references inside still lead to the same model, permission and confirmer.
PaneFactory snippetsPaneFactory(SnippetsPaneServices services) {
  return [services] { return new SnippetsPane(services); };
}

}  // namespace vesk

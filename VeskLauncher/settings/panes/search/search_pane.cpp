/*
 * Assembles the Search pane from groups whose controls are bound to single fields of the model's
 * search settings. A control writes its field through the binding; the model then publishes the
 * settings and the pane refreshes its controls from them, so changes made elsewhere show up too.
 * The indexer's application count takes a separate path and touches only the last group's
 * footnote. The groups must be built before the pane starts following the model, because the
 * handlers use the pointers set while building.
 */
#include "settings/panes/search/search_pane.hpp"

#include "foundation/key_combo.hpp"
#include "settings/panes/search/file_types_row.hpp"
#include "settings/panes/search/indexed_apps_footnote.hpp"
#include "settings/panes/search/prefix_reference.hpp"
#include "ui/follow_published.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_stepper.hpp"

namespace vesk {

SearchPane::SearchPane(SearchPaneServices services, QWidget* parent) : QWidget(parent) {
  setObjectName("searchPane");
  auto* form = SettingsForm::filling(*this);

  // Elements of a braced list are evaluated left to right, so the groups are made in the order
  // they appear on the pane. The application folders must stay last: the count handler below
  // reaches that group through groups_.back(), and it is the one made with a footnote.
  groups_ = {makeResultsGroup(services),
             makeNavigationGroup(services),
             makeFileTypesGroup(services),
             makeFolderGroup(services, "Search files in", &SearchSettings::fileScopes, "Add at least one folder.",
                             scopes_, false),
             makeFolderGroup(services, "Never show files in", &SearchSettings::excludedPaths, "Nothing excluded.",
                             excluded_, false),
             makeFolderGroup(services, "Application folders", &SearchSettings::applicationFolders,
                             "No application folders.", appFolders_, true)};
  for (SettingsGroup* group : groups_) form->add(group);
  prefixes_ = new PrefixReference;
  form->add(prefixes_);

  // A reference to the model's own value, which the handler keeps. The services parameter ends
  // with the constructor, so handlers must capture the model's members and not the parameter.
  Published<AppSettings>& settings = services.model.settings;
  followPublished(*this, settings, [this, &settings] { refresh(settings.get()); });
  // Followed separately from the settings, so a new count rewrites one footnote without refreshing
  // the controls.
  followPublished(*this, services.model.indexedApplicationCount,
                  [this, &count = services.model.indexedApplicationCount] {
                    groups_.back()->footnote()->setText(QString::fromStdString(indexedAppsFootnote(count.get())));
                  });
}

SettingsGroup* SearchPane::makeResultsGroup(SearchPaneServices& services) {
  Published<AppSettings>& settings = services.model.settings;
  auto* group = new SettingsGroup(QString("Results"), std::nullopt);
  // Takes a pointer to member, so one lambda serves every switch of the group. Rows are appended
  // to results_ in call order, which is the order resultSwitches() promises; a new switch changes
  // the indices of those after it.
  const auto addSwitch = [&](const QString& label, const std::optional<QString>& detail, bool SearchSettings::*field) {
    auto* row = new SwitchRow(label, detail, settingsField(settings, &AppSettings::search, field));
    group->addRow(row);
    results_.push_back(row);
  };
  addSwitch("Applications", std::nullopt, &SearchSettings::includeApplications);
  addSwitch("Desktop settings", std::nullopt, &SearchSettings::includeSystemSettings);
  addSwitch("System commands", QString::fromUtf8("Lock, Sleep, Empty Trash\u2026"),
            &SearchSettings::includeSystemCommands);
  addSwitch("Calculator and unit conversion", std::nullopt, &SearchSettings::includeCalculator);
  addSwitch("Files and folders in the default results", std::nullopt, &SearchSettings::includeFiles);

  // Returns the stepper rather than its row, because refresh later needs the control. The label is
  // used twice: as the row's text and for the stepper itself.
  const auto addStepper = [&](const QString& label, std::int64_t SearchSettings::*field, StepperRange range) {
    auto* row = new SettingsRow(label, std::nullopt);
    auto* stepper = new VeskStepper(label, settingsField(settings, &AppSettings::search, field), range);
    row->addTrailing(stepper);
    group->addRow(row);
    return stepper;
  };
  // The ranges differ at the low end: the list shows at least 3 results, while the files among
  // them may be set to 0.
  maxResults_ = addStepper("Show up to", &SearchSettings::maxResults, {3, 20});
  fileLimit_ = addStepper("Files in the default results", &SearchSettings::fileResultLimit, {0, 3});
  return group;
}

namespace {

// Takes the key names from keyText instead of spelling them out, so the note uses the same key
// names as other callers of it.
std::string folderNavigationNote() {
  using M = KeyCombo::Modifiers;
  return keyText(KeyCode::tab) + " or " + keyText(KeyCode::downArrow, M::command) + " opens the selected folder; " +
         keyText(KeyCode::deleteKey) + " after a slash or " + keyText(KeyCode::upArrow, M::command) +
         " goes up a level. " + keyText(KeyCode::returnKey) + " opens, " + keyText(KeyCode::returnKey, M::command) +
         " shows it in its folder.";
}

}  // namespace

SettingsGroup* SearchPane::makeNavigationGroup(SearchPaneServices& services) {
  Published<AppSettings>& settings = services.model.settings;
  auto* group = new SettingsGroup(QString("Folder navigation"), QString::fromStdString(folderNavigationNote()));
  // Kept in a member because refresh updates this switch and uses its setting to decide whether
  // the hidden-files row is enabled.
  navigation_ = new SwitchRow("Browse folders by typing / or ~", std::nullopt,
                              settingsField(settings, &AppSettings::search, &SearchSettings::fileNavigation));
  group->addRow(navigation_);
  hiddenFiles_ = new SwitchRow("Show hidden files when browsing", std::nullopt,
                               settingsField(settings, &AppSettings::search, &SearchSettings::showHiddenFiles));
  group->addRow(hiddenFiles_);
  return group;
}

// The whole category list is bound as one field; the row splits it into chips itself.
SettingsGroup* SearchPane::makeFileTypesGroup(SearchPaneServices& services) {
  auto* group = new SettingsGroup(QString("File types"), std::nullopt);
  fileTypes_ =
      new FileTypesRow(settingsField(services.model.settings, &AppSettings::search, &SearchSettings::fileCategories));
  group->addRow(fileTypes_);
  return group;
}

// The field picks which path list the group edits, and the editor argument is a reference to the
// member pointer to fill, so the caller's scopes_, excluded_ or appFolders_ is set before this
// returns. That must happen before the first refresh, which dereferences all three.
SettingsGroup* SearchPane::makeFolderGroup(SearchPaneServices& services, const QString& title,
                                           std::vector<std::string> SearchSettings::*field, const QString& emptyText,
                                           PathListEditor*& editor, bool withFootnote) {
  // The footnote's text arrives with the indexer's count.
  auto* group = new SettingsGroup(title, withFootnote ? std::optional<QString>(QString()) : std::nullopt);
  // The editor is handed the group's card instead of being added as a row here.
  editor = new PathListEditor(*group->card(), settingsField(services.model.settings, &AppSettings::search, field),
                              emptyText, services.paths);
  return group;
}

// Each control reads its own value through its binding; the argument serves only the dependency
// between the two navigation switches.
void SearchPane::refresh(const AppSettings& settings) {
  for (SwitchRow* row : results_) row->control()->refresh();
  maxResults_->refresh();
  fileLimit_->refresh();
  navigation_->control()->refresh();
  hiddenFiles_->control()->refresh();
  // Showing hidden files matters only while browsing, so the row is disabled when folder
  // navigation is off. Its stored value stays and applies again once navigation is turned back on.
  hiddenFiles_->setEnabled(settings.search.fileNavigation);
  fileTypes_->refresh();
  scopes_->refresh();
  excluded_->refresh();
  appFolders_->refresh();
}

// The factory holds its own copy of the services, so it can be called after the caller's struct is
// gone. That copy still refers to the same model, which must outlive the factory and its panes.
// Each call makes a new pane without a parent, leaving ownership to whoever calls it.
PaneFactory searchPaneFactory(SearchPaneServices services) {
  return [services] { return new SearchPane(services); };
}

}  // namespace vesk

#pragma once
// The Search section of the settings window: which kinds the launcher includes and how many
// results it shows, folder navigation, file types, the folders searched, never shown and
// watched for applications, and the prefix reference. Controls write the model's search
// settings and show whatever the model publishes; the application folders' footnote follows
// the indexer's count. Main thread only; every service outlives the pane.
#include <vector>

#include <QWidget>

#include "settings/lists/path_list_editor.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class FileTypesRow;
class PrefixReference;
class SettingsGroup;
class SwitchRow;
class VeskStepper;

struct SearchPaneServices {
  AppModel& model;
  PathListServices paths;
};

class SearchPane final : public QWidget {
 public:
  explicit SearchPane(SearchPaneServices services, QWidget* parent = nullptr);

  // Results, Folder navigation, File types, Search files in, Never show files in,
  // Application folders.
  const std::vector<SettingsGroup*>& groups() const { return groups_; }
  // Applications, Desktop settings, System commands, Calculator, Files, in that order.
  const std::vector<SwitchRow*>& resultSwitches() const { return results_; }
  VeskStepper* maxResultsStepper() const { return maxResults_; }
  VeskStepper* fileLimitStepper() const { return fileLimit_; }
  SwitchRow* navigationRow() const { return navigation_; }
  SwitchRow* hiddenFilesRow() const { return hiddenFiles_; }
  FileTypesRow* fileTypes() const { return fileTypes_; }
  PathListEditor* fileScopes() const { return scopes_; }
  PathListEditor* excludedPaths() const { return excluded_; }
  PathListEditor* applicationFolders() const { return appFolders_; }
  PrefixReference* prefixReference() const { return prefixes_; }

 private:
  SettingsGroup* makeResultsGroup(SearchPaneServices& services);
  SettingsGroup* makeNavigationGroup(SearchPaneServices& services);
  SettingsGroup* makeFileTypesGroup(SearchPaneServices& services);
  // A group holding only a folder list bound to one list of the search settings.
  SettingsGroup* makeFolderGroup(SearchPaneServices& services, const QString& title,
                                 std::vector<std::string> SearchSettings::*field, const QString& emptyText,
                                 PathListEditor*& editor, bool withFootnote);
  // Shows the settings as they are now.
  void refresh(const AppSettings& settings);

  std::vector<SettingsGroup*> groups_;
  std::vector<SwitchRow*> results_;
  VeskStepper* maxResults_ = nullptr;
  VeskStepper* fileLimit_ = nullptr;
  SwitchRow* navigation_ = nullptr;
  SwitchRow* hiddenFiles_ = nullptr;
  FileTypesRow* fileTypes_ = nullptr;
  PathListEditor* scopes_ = nullptr;
  PathListEditor* excluded_ = nullptr;
  PathListEditor* appFolders_ = nullptr;
  PrefixReference* prefixes_ = nullptr;
};

// What the settings window is given for the Search section.
PaneFactory searchPaneFactory(SearchPaneServices services);

}  // namespace vesk

/*
 * Wires the settings sections to what their panes work through. The result maps each section to a
 * factory, and each factory is handed only the services its pane needs, picked from the system's
 * seams and the application's own objects. The workflows section is built by a lambda here, while
 * the others come from a factory function of their own pane.
 */
#include "app/settings_panes.hpp"

#include <QDir>

#include "model/app_model.hpp"
#include "services/gnome_shortcut_keeper.hpp"
#include "services/hot_key_center.hpp"
#include "services/snippet_expander.hpp"
#include "services/update_controller.hpp"
#include "services/workflow_executor.hpp"
#include "settings/panes/about/about_pane.hpp"
#include "settings/panes/agents/agents_pane.hpp"
#include "settings/panes/appearance/appearance_pane.hpp"
#include "settings/panes/clipboard/clipboard_pane.hpp"
#include "settings/panes/general/general_pane.hpp"
#include "settings/panes/search/search_pane.hpp"
#include "settings/panes/snippets/snippets_pane.hpp"
#include "settings/panes/web_searches/web_search_pane.hpp"
#include "workflow_editor/inspector/inspector_factory.hpp"
#include "workflow_editor/pane/workflows_pane.hpp"

namespace vesk {

std::map<PreferencesSection, PaneFactory> settingsPanes(AppServices& s, const SettingsPaneParts& parts) {
  AppModel& model = parts.model;
  // One bundle serves the general, snippets and clipboard panes.
  const AppListServices apps{s.catalog, s.iconTheme, s.symbols, s.filePicker};
  // The arguments in this list are evaluated as the map is built, not when a pane opens: the
  // temporary folder's path, runningHelper() and claudeConfigFolder() keep the values they had at
  // this call.
  return {
      {PreferencesSection::general,
       generalPaneFactory(GeneralPaneServices{model, parts.updates, s.scheduler,
                                              ShortcutRecorderServices{parts.hotKeys, s.alerts, s.symbols}, s.confirmer,
                                              apps, DesktopShortcutServices{parts.gnomeShortcuts, s.textClipboard}})},
      {PreferencesSection::search,
       searchPaneFactory(SearchPaneServices{model, PathListServices{s.symbols, s.filePicker}})},
      {PreferencesSection::webSearches, webSearchPaneFactory(WebSearchPaneServices{model, s.symbols})},
      {PreferencesSection::snippets,
       snippetsPaneFactory(SnippetsPaneServices{model, expansionTapOf(parts.snippets), s.inputTrust, s.confirmer, apps,
                                                QDir::tempPath().toStdString()})},
      {PreferencesSection::appearance,
       appearancePaneFactory(AppearancePaneServices{model, s.symbols, s.colorPicker, parts.launcherShower})},
      {PreferencesSection::clipboard, clipboardPaneFactory(ClipboardPaneServices{model, s.confirmer, apps})},
      {PreferencesSection::agents, agentsPaneFactory(AgentsPaneServices{model, s.symbols, s.textClipboard, s.opener,
                                                                        runningHelper(), claudeConfigFolder()})},
      {PreferencesSection::about, aboutPaneFactory(AboutPaneServices{parts.updates, s.opener, model.session})},
      {PreferencesSection::workflows,
       [&model, &confirmer = s.confirmer, &symbols = s.symbols, &workflows = parts.workflows,
        recorder = ShortcutRecorderServices{parts.hotKeys, s.alerts, s.symbols}]() -> QWidget* {
         // The lambda refers to the model, confirmer, symbols and workflows themselves and not to
         // `s` or `parts`, so those objects must live as long as the factory. Each call makes a
         // new pane and passes it no parent: the caller has to give it an owner.
         return new WorkflowsPane(model, confirmer, symbols,
                                  inspectorFactory(InspectorServices{model, workflows, recorder}));
       }},
  };
}

}  // namespace vesk

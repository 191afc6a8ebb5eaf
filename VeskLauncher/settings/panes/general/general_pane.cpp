/*
 * Builds the General section's groups, binds their controls to the settings and keeps their texts
 * in step with what the model and the GNOME shortcut keeper publish. A settings change refreshes
 * every bound control, and a session change switches between the X11 and Wayland groups. The line
 * under the shortcut depends on the settings, the session, refusals and the desktop's own
 * shortcut, so all of these lead to refreshShortcutDetail, which works it out afresh.
 */
#include "settings/panes/general/general_pane.hpp"

#include "platform/input_trust.hpp"
#include "settings/panes/general/learning_reset.hpp"
#include "settings/panes/general/permission_row.hpp"
#include "settings/panes/general/position_control.hpp"
#include "settings/panes/general/query_memory_menu.hpp"
#include "settings/panes/general/updates_group.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/session_texts.hpp"
#include "ui/settings_form.hpp"
#include "ui/shortcut_offer_view.hpp"
#include "ui/shortcut_recorder.hpp"
#include "ui/token_label.hpp"

namespace vesk {

// The services parameter ends with the constructor, so the model and the keeper are held as
// references for the refresh methods.
GeneralPane::GeneralPane(GeneralPaneServices services, QWidget* parent)
    : QWidget(parent), model_(services.model), gnome_(services.desktopShortcut.gnome) {
  setObjectName("generalPane");
  auto* form = SettingsForm::filling(*this);

  // The Updates group comes inside a widget of its own that keeps it up to date.
  const auto place = [this, form](QWidget* shown, SettingsGroup* group) {
    // What goes on the form and what groups() reports can differ: for updates the form gets the
    // outer widget and the list gets the group inside it.
    form->add(shown);
    groups_.push_back(group);
  };
  // A braced list is evaluated left to right, so the groups are built and placed in the order
  // written.
  for (SettingsGroup* group :
       {makeLauncherGroup(services), makeLearningGroup(services), makeExclusionsGroup(services)}) {
    place(group, group);
  }
  updates_ = new UpdatesGroup(services.updates, services.clock);
  place(updates_, updates_->group());
  permissions_ = makePermissionsGroup(services);
  place(permissions_, permissions_);
  // Placed on the form but left out of groups_, which therefore keeps its five entries in either
  // kind of session.
  form->add(makeSessionGroup());

  // Everything the callbacks dereference has been built by now; a new control that refresh()
  // touches must be made above this point.
  followPublished(*this, services.model.settings, [this] { refresh(); });
  followPublished(*this, services.model.refusedHotkey, [this] { refreshShortcutDetail(); });
  followPublished(*this, services.model.desktopHotkey, [this] { refreshShortcutDetail(); });
  // The session affects more than the shortcut line, so it gets the wider refresh, which ends by
  // updating that line too.
  followPublished(*this, services.model.session, [this] { refreshSession(); });
  followPublished(*this, gnome_.added, [this] { refreshShortcutDetail(); });
  followPublished(*this, gnome_.failure, [this] { refreshShortcutDetail(); });
  followPublished(*this, services.model.accessibilityTrusted,
                  [this, &trusted = services.model.accessibilityTrusted] { permission_->setTrusted(trusted.get()); });
}

SettingsGroup* GeneralPane::makeLauncherGroup(GeneralPaneServices& services) {
  Published<AppSettings>& settings = services.model.settings;
  auto* group = new SettingsGroup(QString("Launcher"), std::nullopt);
  auto* shortcut = new SettingsRow("Shortcut", QString(kShortcutGrabbedDetail));
  // Kept because refreshShortcutDetail rewrites this label whenever the shortcut's state changes.
  shortcutDetail_ = shortcut->detail();
  recorder_ =
      new ShortcutRecorder(requiredValue(settingsField(settings, &AppSettings::hotkey)), false, services.recorder);
  shortcut->addTrailing(recorder_);
  // Accepting the offer only starts the keeper's work. Success or failure arrives through its
  // published added and failure values, which the constructor follows, and the view is updated
  // from there.
  offer_ = new ShortcutOfferView(services.desktopShortcut.clipboard, [this] { gnome_.add(); });
  shortcut->addBelow(offer_);
  group->addRow(shortcut);
  login_ = new SwitchRow("Launch Vesk Launcher at login", std::nullopt,
                         settingsField(settings, &AppSettings::launchAtLogin));
  group->addRow(login_);
  // The detail appears only where the desktop has no tray to show the icon in.
  menuBar_ = new SwitchRow("Show icon in the tray", QString(), settingsField(settings, &AppSettings::showMenuBarIcon));
  menuBar_->detail()->hide();
  group->addRow(menuBar_);
  auto* position = new SettingsRow("Position on screen", std::nullopt);
  position_ = new PositionControl(settingsField(settings, &AppSettings::verticalPosition));
  position->addTrailing(position_);
  group->addRow(position);
  auto* memory = new SettingsRow("Remember last query", std::nullopt);
  queryMemory_ = new QueryMemoryMenu(settingsField(settings, &AppSettings::keepQuerySeconds));
  memory->addTrailing(queryMemory_);
  group->addRow(memory);
  return group;
}

SettingsGroup* GeneralPane::makeLearningGroup(GeneralPaneServices& services) {
  auto* group =
      new SettingsGroup(QString("Learning"), QString("Vesk ranks the results you pick for a query higher the "
                                                     "next time you type it. Learning fades over about a month."));
  learning_ = new SwitchRow("Learn from the results I choose", std::nullopt,
                            settingsField(services.model.settings, &AppSettings::learningEnabled));
  group->addRow(learning_);
  auto* reset = new SettingsRow("Reset everything Vesk has learned", std::nullopt);
  reset_ = new ControlButton(QString::fromUtf8("Reset Learning\u2026"), false, true);
  reset_->setObjectName("resetLearningButton");
  QObject::connect(reset_, &QAbstractButton::clicked, this, [&model = services.model, &confirmer = services.confirmer] {
    // The knowledge base and its store are fetched from the model at the click, not when the pane
    // is built.
    resetLearning(confirmer, model.knowledge(), model.knowledgeStore());
  });
  reset->addTrailing(reset_);
  group->addRow(reset);
  return group;
}

SettingsGroup* GeneralPane::makeExclusionsGroup(GeneralPaneServices& services) {
  // The footnote says what this session skips (refreshSession).
  auto* group = new SettingsGroup(QString("Never expand snippets in"), QString(" "));
  // The footnote starts as a placeholder space and is replaced in refreshSession, which reaches
  // the group through this member.
  exclusions_ = group;
  // The list sits one level down, inside the snippets settings, so it is read and written by a
  // pair of functions. The writer replaces only this list and leaves the other snippet settings
  // alone.
  excludedApps_ = new AppListRows(
      *group->card(),
      settingsField<std::vector<std::string>>(
          services.model.settings, [](const AppSettings& all) { return all.snippets.excludedBundleIDs; },
          [](AppSettings& all, const std::vector<std::string>& ids) { all.snippets.excludedBundleIDs = ids; }),
      services.apps);
  return group;
}

SettingsGroup* GeneralPane::makePermissionsGroup(GeneralPaneServices& services) {
  auto* group = new SettingsGroup(QString("Keyboard access"), std::nullopt);
  // Shows neither state for certain until setTrusted is called, which the constructor arranges by
  // following accessibilityTrusted.
  permission_ = new PermissionRow(services.recorder.symbols);
  group->addRow(permission_);
  return group;
}

SettingsGroup* GeneralPane::makeSessionGroup() {
  sessionGroup_ = new SettingsGroup(QString("In this session"), std::nullopt);
  sessionGroup_->setObjectName("sessionGroup");
  keywords_ = new SettingsRow("Snippet keywords", QString());
  sessionGroup_->addRow(keywords_);
  return sessionGroup_;
}

void GeneralPane::refreshSession() {
  const SessionAbilities& session = model_.session.get();
  const bool noTray = session.trayHost == false;
  // Text and visibility change together, so the row has no blank line under it where a tray
  // exists.
  menuBar_->detail()->setText(noTray ? "This desktop has no tray to show it in." : "");
  menuBar_->detail()->setVisible(noTray);
  // Opposite conditions, so one of the two groups is shown and the other hidden. Both are kept
  // built, since the session can be published again with other values.
  permissions_->setVisible(!session.wayland());
  sessionGroup_->setVisible(session.wayland());
  keywords_->detail()->setText(QString::fromStdString(keywordsText(session)));
  exclusions_->footnote()->setText(QString::fromStdString(expansionSkipsText(session)));
  // Whether the session is Wayland decides which branch the shortcut line takes, so it must be
  // worked out again here.
  refreshShortcutDetail();
}

void GeneralPane::refresh() {
  recorder_->refresh();
  // The hotkey is itself a setting, and a newly recorded one can change the warning or the offer.
  refreshShortcutDetail();
  login_->control()->refresh();
  menuBar_->control()->refresh();
  position_->refresh();
  queryMemory_->refresh();
  learning_->control()->refresh();
  excludedApps_->refresh();
}

void GeneralPane::refreshShortcutDetail() {
  const KeyCombo& hotkey = model_.settings->hotkey;
  const SessionAbilities& session = model_.session.get();
  // Outside Wayland the launcher grabs the key itself, so the line shows either the message that
  // the shortcut is taken or the usual detail.
  if (!session.wayland()) {
    showShortcutState(*shortcutDetail_, shortcutTakenMessage(hotkey, model_.refusedHotkey.get()),
                      kShortcutGrabbedDetail);
    // An empty offer clears whatever an earlier Wayland state left in the view.
    offer_->showOffer({}, false, std::nullopt);
    return;
  }
  // In Wayland the answer is computed from the session, the hotkey, the keeper's command, whether
  // it has added the shortcut, and the hotkey known to the desktop. The last two are followed by
  // the constructor, so the line keeps up with them.
  const ShortcutReach reach =
      shortcutReach(session, hotkey, {gnome_.command(), gnome_.added.get(), model_.desktopHotkey.get()});
  // The second argument is the warning and the third the plain text. The same detail serves as
  // both, and reach.warning decides whether it is shown as a warning.
  showShortcutState(*shortcutDetail_, reach.warning ? std::optional(reach.detail) : std::nullopt, reach.detail);
  offer_->showOffer(reach.offer, gnome_.added.get(), gnome_.failure.get());
}

PaneFactory generalPaneFactory(GeneralPaneServices services) {
  // Copies the struct, whose references still lead to the same services, and makes a new pane
  // without a parent on each call.
  return [services] { return new GeneralPane(services); };
}

}  // namespace vesk

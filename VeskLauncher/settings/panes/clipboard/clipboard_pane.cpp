/*
 * Builds two groups of controls bound to the clipboard settings, then follows three published
 * values of the model. A control writes through its settings field; a published change comes back
 * through a refresh method that rereads the controls or rewrites a text. The settings drive the
 * switches, the menu, the excluded apps and the first footnote, the history drives the count and
 * the clear button, and the session drives the second footnote.
 */
#include "settings/panes/clipboard/clipboard_pane.hpp"

#include "settings/panes/clipboard/clipboard_history_texts.hpp"
#include "settings/panes/clipboard/history_clearing.hpp"
#include "settings/panes/clipboard/retention_choices.hpp"
#include "ui/buttons.hpp"
#include "ui/choice_menu.hpp"
#include "ui/follow_published.hpp"
#include "ui/session_texts.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {
// Also the fixed end of the footnote that refreshSession puts together.
constexpr const char* kConcealedFootnote =
    "Passwords and other concealed content are never saved, whichever app they come from.";
}  // namespace

ClipboardPane::ClipboardPane(ClipboardPaneServices services, QWidget* parent) : QWidget(parent) {
  setObjectName("clipboardPane");
  auto* form = SettingsForm::filling(*this);
  // The order matters beyond the layout: refreshSettings writes the footnote of the first group
  // and refreshSession that of the last. A group added at either end would receive the wrong text.
  groups_ = {makeHistoryGroup(services), makeExclusionsGroup(services)};
  for (SettingsGroup* group : groups_) form->add(group);

  // The callbacks dereference the rows and groups made above, so following starts only after both
  // groups exist. They capture the published objects themselves, not the services parameter, which
  // ends with the constructor.
  Published<AppSettings>& settings = services.model.settings;
  followPublished(*this, settings, [this, &settings] { refreshSettings(settings->clipboard); });
  Published<ClipboardHistory>& history = services.model.clipboardHistory;
  followPublished(*this, history, [this, &history] { refreshCount(history->items.size()); });
  Published<SessionAbilities>& session = services.model.session;
  followPublished(*this, session, [this, &session] { refreshSession(session.get()); });
}

SettingsGroup* ClipboardPane::makeHistoryGroup(ClipboardPaneServices& services) {
  Published<AppSettings>& settings = services.model.settings;
  // The footnote's text follows maxItems.
  auto* group = new SettingsGroup(QString("History"), QString());
  history_ = new SwitchRow("Keep clipboard history", std::nullopt,
                           settingsField(settings, &AppSettings::clipboard, &ClipboardSettings::enabled));
  group->addRow(history_);

  retentionRow_ = new SettingsRow("Keep items for", std::nullopt);
  // The menu works with positions in kRetentionChoices while the setting holds days; the binding
  // translates between them, so picking "1 month" at index 2 stores 30. Titles and binding must
  // use the same array.
  retention_ =
      new ChoiceMenu("Keep items for", choiceTitles(kRetentionChoices),
                     choiceBinding(settingsField(settings, &AppSettings::clipboard, &ClipboardSettings::retentionDays),
                                   kRetentionChoices, &RetentionChoice::days));
  retention_->setObjectName("retentionMenu");
  retentionRow_->addTrailing(retention_);
  group->addRow(retentionRow_);

  images_ = new SwitchRow("Include images", std::nullopt,
                          settingsField(settings, &AppSettings::clipboard, &ClipboardSettings::includeImages));
  group->addRow(images_);
  pinned_ = new SwitchRow("Keep pinned items forever", std::nullopt,
                          settingsField(settings, &AppSettings::clipboard, &ClipboardSettings::keepPinnedForever));
  group->addRow(pinned_);

  // The detail starts empty and is filled by refreshCount, hence a string here where the rows
  // above pass std::nullopt.
  clearRow_ = new SettingsRow("Clear history", QString());
  clear_ = new ControlButton(QString::fromUtf8("Clear\u2026"), false, true);
  clear_->setObjectName("clearHistoryButton");
  // The captures refer to the model and the confirmer directly, because the services struct is
  // gone by the time of a click. The result of clearHistory is not needed: a cleared history is
  // published and reaches refreshCount.
  QObject::connect(clear_, &QAbstractButton::clicked, this,
                   [&model = services.model, &confirmer = services.confirmer] { clearHistory(confirmer, model); });
  clearRow_->addTrailing(clear_);
  group->addRow(clearRow_);
  return group;
}

SettingsGroup* ClipboardPane::makeExclusionsGroup(ClipboardPaneServices& services) {
  auto* group = new SettingsGroup(QString("Never record from"), QString(kConcealedFootnote));
  excludedApps_ = new AppListRows(
      *group->card(),
      settingsField(services.model.settings, &AppSettings::clipboard, &ClipboardSettings::excludedBundleIDs),
      services.apps);
  return group;
}

void ClipboardPane::refreshSettings(const ClipboardSettings& settings) {
  // Each control rereads its own field, so a change made elsewhere shows up here as well.
  history_->control()->refresh();
  retention_->refresh();
  images_->control()->refresh();
  pinned_->control()->refresh();
  // Off, the history's own options keep their values but cannot be changed.
  for (QWidget* row : std::initializer_list<QWidget*>{retentionRow_, images_, pinned_})
    row->setEnabled(settings.enabled);
  // The limit on items has no control in this pane; it appears only in this text.
  groups_.front()->footnote()->setText(QString::fromStdString(clipboardHistoryFootnote(settings.maxItems)));
  excludedApps_->refresh();
}

void ClipboardPane::refreshSession(const SessionAbilities& session) {
  // Starts from the constant every time, so a caveat from an earlier session state is dropped
  // rather than repeated. With a caveat the text reads caveat, space, constant.
  std::string footnote = kConcealedFootnote;
  if (auto caveat = clipboardExclusionsCaveat(session)) footnote = *caveat + " " + footnote;
  groups_.back()->footnote()->setText(QString::fromStdString(footnote));
}

void ClipboardPane::refreshCount(std::size_t count) {
  clearRow_->detail()->setText(QString::fromStdString(savedItemsText(count)));
  // With nothing saved the row reads "0 items saved" and there is nothing to confirm.
  clear_->setEnabled(count > 0);
}

PaneFactory clipboardPaneFactory(ClipboardPaneServices services) {
  // The struct is copied into the factory, but its model and confirmer are references, so every
  // pane made works on the same ones. Each call makes a new pane without a parent, which the
  // caller has to place.
  return [services] { return new ClipboardPane(services); };
}

}  // namespace vesk

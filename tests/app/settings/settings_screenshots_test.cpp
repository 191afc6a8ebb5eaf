// Screenshots for review: every kit component in a gallery, and the settings window with its
// sidebar and a pane built from the kit, each in the light and the dark palette. Written to
// the build folder's screenshots/.
#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "settings/window/preferences_view.hpp"
#include "ui/buttons.hpp"
#include "ui/chip_toggle.hpp"
#include "ui/follow_published.hpp"
#include "ui/layouts.hpp"
#include "ui/list_rows.hpp"
#include "ui/pane_header.hpp"
#include "ui/settings_form.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/shortcut_recorder.hpp"
#include "ui/tag_label.hpp"
#include "ui/vesk_stepper.hpp"

namespace vesk::testing {
namespace {

// The window background behind a gallery.
class Backdrop final : public QWidget {
 protected:
  // The colour is asked for at paint time instead of being stored, so the backdrop is drawn in the
  // palette the test has forced by then.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tokensOf(this).win); }
};

// Both closures share one heap value: a write through the setter is what the getter returns next,
// and the value lives as long as either closure does. The control can therefore outlive the call
// that made its binding. Despite the name, the value can change.
Binding<bool> fixedBool(bool value) {
  auto held = std::make_shared<bool>(value);
  return {[held] { return *held; }, [held](const bool& v) { *held = v; }};
}

// A pane as the later settings panes build theirs: a form of groups bound to the settings.
QWidget* examplePane(AppModel& model, ShortcutRecorderServices services) {
  // The form is returned without a parent, so whoever calls this takes it over. The groups and
  // rows made below hang on it through addRow and add.
  auto* form = new SettingsForm;
  auto* launcher = new SettingsGroup(QString("Launcher"), QString("Press the shortcut anywhere to open the launcher."));
  auto* shortcutRow = new SettingsRow("Launcher shortcut", std::nullopt);
  // The recorder works on an optional shortcut while the hotkey setting always holds one.
  // requiredValue bridges the two, and the false turns clearing off to match.
  auto* recorder =
      new ShortcutRecorder(requiredValue(settingsField(model.settings, &AppSettings::hotkey)), false, services);
  shortcutRow->addTrailing(recorder);
  launcher->addRow(shortcutRow);
  auto* learning = new SwitchRow("Learn from my choices", QString("Results you pick often rise to the top."),
                                 settingsField(model.settings, &AppSettings::learningEnabled));
  launcher->addRow(learning);
  launcher->addRow(new SwitchRow("Show icon in the tray", std::nullopt,
                                 settingsField(model.settings, &AppSettings::showMenuBarIcon)));
  // The callback holds raw pointers to two controls inside the form, so it must not run once the
  // form is gone. It makes them read their bindings again when the settings change from elsewhere.
  followPublished(*form, model.settings, [recorder, learning] {
    recorder->refresh();
    learning->control()->refresh();
  });
  form->add(launcher);

  auto* startup = new SettingsGroup(QString("Startup"), std::nullopt);
  startup->addRow(
      new SwitchRow("Launch at login", std::nullopt, settingsField(model.settings, &AppSettings::launchAtLogin)));
  auto* reset = new SettingsRow("Learned results", QString("Forget which results you picked for each search."));
  // The second flag makes a button prominent and the third destructive, so this one is destructive
  // without being prominent, like Delete in the gallery.
  reset->addTrailing(new ControlButton("Reset…", false, true));
  startup->addRow(reset);
  form->add(startup);
  return form;
}

class SettingsKitScreenshots : public SettingsTest {
 protected:
  // The window pictures need real symbols, while the shared fixture's symbols_ only has to serve
  // tests that look at the names asked for. As a member it is still there when the widgets local
  // to a test body are destroyed.
  ProviderSymbolIcons realSymbols_;
};

// Builds the whole gallery anew for each palette, so nothing from the light pass can show in the
// dark picture. The body compares nothing with a stored image; its result is two files for a
// person to look at.
TEST_F(SettingsKitScreenshots, GalleryOfEveryComponent) {
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    Backdrop gallery;
    TokensProvider provider(gallery);
    // Forcing the palette before the children are made keeps the picture independent of the
    // desktop's own light or dark setting.
    provider.force(scheme);
    auto* column = new QVBoxLayout(&gallery);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new PaneHeader("Kit Gallery", QString("Every component of the settings kit"));
    header->addAction(new ControlButton("Import…"));
    header->addAction(new ControlButton("New Item", true));
    column->addWidget(header);
    auto* form = new SettingsForm;
    column->addWidget(form);

    auto* switches = new SettingsGroup(QString("Switches"), QString("A footnote under the card wraps onto as many "
                                                                    "lines as it needs and is never cut short, "
                                                                    "however long the sentence runs."));
    switches->addRow(new SwitchRow("Switch on", std::nullopt, fixedBool(true)));
    switches->addRow(new SwitchRow("Switch off", QString("With a detail line below the label"), fixedBool(false)));
    auto* disabled = new SwitchRow("Disabled switch", std::nullopt, fixedBool(true));
    // Only the switch is disabled, not its row. Its binding still holds true, so the picture shows
    // the disabled look of a switch that is on.
    disabled->control()->setEnabled(false);
    switches->addRow(disabled);
    form->add(switches);

    auto* buttons = new SettingsGroup(QString("Buttons and labels"), std::nullopt);
    auto* buttonRow = new SettingsRow("Control buttons", QString("Plain, destructive, prominent"));
    buttonRow->addTrailing(new ControlButton("Choose…"));
    buttonRow->addTrailing(new ControlButton("Delete", false, true));
    buttonRow->addTrailing(new ControlButton("Approve", true));
    buttons->addRow(buttonRow);
    auto* tags = new SettingsRow("Pills and badges", std::nullopt);
    // The two pills differ in their flag, so both looks appear side by side.
    tags->addTrailing(new Pill(";sig", true));
    tags->addTrailing(new Pill("Pending review", false));
    tags->addTrailing(new NavBadge("12"));
    tags->addTrailing(new NavBadge("New"));
    buttons->addRow(tags);
    auto* removable = new SettingsRow("Google", QString("https://www.google.com/search?q={query}"));
    removable->addTrailing(new RemoveButton(realSymbols_, "Remove Google"));
    buttons->addRow(removable);
    // The row needs an action, but nothing presses it here, so an empty one will do.
    buttons->addRow(new AddRow("Add Web Search", [] {}));
    form->add(buttons);

    auto* inputs = new SettingsGroup(QString("Inputs"), std::nullopt);
    auto* stepperRow = new SettingsRow("Maximum results", QString("How many rows the launcher shows"));
    std::int64_t count = 9;
    // The value 9 lies inside the range 3 to 20, so this stepper is drawn with room to move both
    // ways.
    stepperRow->addTrailing(new VeskStepper(
        "Maximum results", {[&count] { return count; }, [&count](const std::int64_t& v) { count = v; }}, {3, 20}));
    inputs->addRow(stepperRow);
    auto* atBound = new SettingsRow("At its lower bound", std::nullopt);
    // The value equals the lower end of the range 3 to 20, which gives the look of a stepper that
    // cannot go down any further.
    std::int64_t low = 3;
    atBound->addTrailing(
        new VeskStepper("Low", {[&low] { return low; }, [&low](const std::int64_t& v) { low = v; }}, {3, 20}));
    inputs->addRow(atBound);
    auto* chips = new QWidget;
    auto* flow = new SettingsFlowLayout(6, 6, chips);
    flow->setContentsMargins(14, 10, 14, 10);
    int i = 0;
    for (const char* title : {"Folders", "Documents", "Images", "PDFs", "Source code & text", "Audio & video",
                              "Archives & disk images", "Everything else"}) {
      // Two chips on, then one off: of the indexes 0 to 7, only 2 and 5 leave remainder 2, so
      // "Images" and "Audio & video" are off and the other six are on.
      flow->addWidget(new ChipToggle(title, fixedBool(i++ % 3 != 2)));
    }
    inputs->addRow(chips);
    auto* recorderRow = new SettingsRow("Hotkey", QString("Clearing allowed"));
    // The getter returns the same combination at every read and the setter drops what it is given,
    // so this recorder keeps showing a set shortcut. With clearing allowed and a value present,
    // the clear button is in the picture too.
    recorderRow->addTrailing(new ShortcutRecorder(
        Binding<std::optional<KeyCombo>>{
            [] {
              return std::optional(KeyCombo{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift});
            },
            [](const std::optional<KeyCombo>&) {}},
        true, {hotKeys_, beeper_, realSymbols_}));
    inputs->addRow(recorderRow);
    auto* emptyRecorder = new SettingsRow("No shortcut yet", std::nullopt);
    // An empty optional is the state after clearing: the button invites a recording and there is
    // no clear button, although clearing is allowed.
    emptyRecorder->addTrailing(
        new ShortcutRecorder(Binding<std::optional<KeyCombo>>{[] { return std::optional<KeyCombo>(); },
                                                              [](const std::optional<KeyCombo>&) {}},
                             true, {hotKeys_, beeper_, realSymbols_}));
    inputs->addRow(emptyRecorder);
    form->add(inputs);

    // A fixed size gives both palettes pictures of the same dimensions, which makes them easy to
    // compare.
    gallery.resize(720, 1240);
    gallery.show();
    // Showing a widget leaves layout and paint work in the event queue. It has to run before the
    // picture is taken.
    QApplication::processEvents();
    const bool dark = scheme == SettingsScheme::dark;
    // One name per palette, or the dark pass would overwrite the light picture.
    saveScreenshot(gallery, dark ? "settings-kit-gallery-dark.png" : "settings-kit-gallery-light.png");
  }
}

TEST_F(SettingsKitScreenshots, WindowWithSidebarAndAPane) {
  // Three workflows waiting for review make the sidebar's agents badge read 3. They get the ids
  // agent-0 to agent-2 to stay distinct.
  std::vector<Workflow> pending(3);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    pending[i].id = "agent-" + std::to_string(i);
    pending[i].pendingReview = true;
  }
  // Set before a view exists, so the badge is there from the first paint in both passes.
  model().workflows.set(pending);
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    std::map<PreferencesSection, PaneFactory> panes;
    // Only the general section gets a factory. It builds a new pane at each call, because the view
    // destroys a pane when it switches to another section.
    panes[PreferencesSection::general] = [this] { return examplePane(model(), {hotKeys_, beeper_, realSymbols_}); };
    PreferencesView view(model(), realSymbols_, panes);
    // The view brings its own palette provider, so unlike in the gallery the palette can only be
    // forced once the view has been built.
    view.tokens().force(scheme);
    view.resize(PreferencesView::kInitialSize);
    view.show();
    QApplication::processEvents();
    const bool dark = scheme == SettingsScheme::dark;
    saveScreenshot(view, dark ? "settings-window-dark.png" : "settings-window-light.png");
  }
}

}  // namespace
}  // namespace vesk::testing

// Screenshots of the node inspector of a script filter with a test result, and of the
// workflow inspector (also with the issues of its hotkeys), in the light and the dark palette.
#include <functional>

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/workflow_editor/inspector/inspector_fixture.hpp"
#include "launcher/icons/provider_symbol_icons.hpp"
#include "support/event_loop.hpp"
#include "ui/settings_tokens.hpp"
#include "workflow_editor/inspector/test_runner_view.hpp"

namespace vesk::testing {
namespace {

// The side panel's background under an inspector, in a forced palette.
class PanelHost final : public QWidget {
 public:
  PanelHost(QWidget* inspector, SettingsScheme scheme) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inspector);
    provider_ = new TokensProvider(*this);
    provider_->force(scheme);
    resize(290, 900);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tokensOf(this).win); }

 private:
  TokensProvider* provider_;
};

class InspectorScreenshots : public InspectorTest {
 protected:
  ProviderSymbolIcons realSymbols;
  std::string name(SettingsScheme scheme, const std::string& stem) {
    return stem + (scheme == SettingsScheme::dark ? "-dark.png" : "-light.png");
  }
  // The inspector of workflow "w" in both palettes; `check` looks at each before it is saved.
  void shootWorkflowInspector(const std::string& stem,
                              const std::function<void(WorkflowSettingsInspector&)>& check = {}) {
    for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
      auto* inspector = new WorkflowSettingsInspector(model(), "w", realSymbols);
      PanelHost host(inspector, scheme);
      host.resize(290, 620);
      host.show();
      QApplication::processEvents();
      if (check) check(*inspector);
      saveScreenshot(host, name(scheme, stem));
    }
  }
};

TEST_F(InspectorScreenshots, NodeInspectorOfAScriptFilterWithATestResult) {
  store({NodeKind::ScriptFilter{
             "tz", "Time zones", ScriptLanguage::bash,
             "printf '{\"items\":[{\"title\":\"Berlin\",\"subtitle\":\"%s\",\"arg\":\"Europe/Berlin\"},"
             "{\"title\":\"Tokyo\",\"subtitle\":\"UTC+9\"}]}' \"$1\"\necho 'tz: one zone unknown' >&2\nexit 1",
             ArgumentRequirement::optional},
         NodeKind::LargeType{"{query}"}},
        "w", "Time zones", {{"c", "n0", "out", "n1", ConnectionModifier::command}});
  for (auto scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    auto* inspector = new NodeInspector(model(), "w", "n0", executor, {hotKeys_, beeper_, realSymbols}, [] {});
    PanelHost host(inspector, scheme);
    host.resize(290, 1500);
    host.show();
    QApplication::processEvents();
    inspector->testRunner()->runTest();
    ASSERT_TRUE(runUntil([&] { return !inspector->testRunner()->state().isTesting; }, 10'000));
    QApplication::processEvents();
    ASSERT_EQ(inspector->testRunner()->resultTexts().size(), 3u);
    saveScreenshot(host, name(scheme, "node-inspector-script-filter"));
  }
}

TEST_F(InspectorScreenshots, WorkflowInspector) {
  store({NodeKind::LargeType{"{query}"}}, "w", "Time zones");
  model().updateWorkflow("w", [](Workflow& w) {
    w.summary = "Shows the time in another city.";
    w.variables = {{"city", "Berlin"}, {"format", "%H:%M"}};
  });
  shootWorkflowInspector("workflow-inspector");
}

// The issues of hotkeys that never start the workflow: one is the launcher's own shortcut, the
// other was refused by the desktop.
TEST_F(InspectorScreenshots, WorkflowInspectorWithHotkeysThatNeverStartIt) {
  const KeyCombo ctrlShiftK{KeyCode::k, KeyCombo::Modifiers::command | KeyCombo::Modifiers::shift};
  store({NodeKind::Hotkey{KeyCombo::defaultHotkey, HotkeyInput::none}, NodeKind::Hotkey{ctrlShiftK, HotkeyInput::none},
         NodeKind::LargeType{"{query}"}},
        "w", "Time zones",
        {{"c0", "n0", "out", "n2", ConnectionModifier::none}, {"c1", "n1", "out", "n2", ConnectionModifier::none}});
  model().refusedWorkflowHotkeys.set({{"w", "n1", ctrlShiftK, "the request was cancelled"}});
  shootWorkflowInspector("workflow-inspector-hotkey-issues",
                         [](WorkflowSettingsInspector& inspector) { EXPECT_EQ(inspector.issueTexts().size(), 2u); });
}

}  // namespace
}  // namespace vesk::testing

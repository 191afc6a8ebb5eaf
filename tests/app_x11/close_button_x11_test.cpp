// Windows closed by the close button openbox draws: the settings window while its shortcut
// recorder records (the recording ends, so the global shortcuts work again and keys reach
// the application's windows), and the fill-in prompt (it reports nothing, once).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/settings_window.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "platform/x11/x11_hot_key_grabber.hpp"
#include "services/hot_key_center.hpp"
#include "support/temp_folder.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"
#include "ui/shortcut_recorder.hpp"
#include "window_manager.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

const HotKeyPurpose kPurpose{"test", "A test's shortcut"};

using namespace std::chrono_literals;
using testing::run;
using testing::spinUntil;

// Aims at the middle of the widget in screen coordinates, since xdotool moves the real pointer;
// --sync has it wait for the move before it clicks. A failed assertion here only returns from this
// helper, so the calling test goes on.
void clickAt(QWidget& widget) {
  const QPoint centre = widget.mapToGlobal(widget.rect().center());
  ASSERT_EQ(
      run("xdotool", {"mousemove", "--sync", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"}), 0);
}

TEST(SettingsWindowUnderOpenbox, ItsCloseButtonEndsARecordingAndTheShortcutWorksAgain) {
  // Declared first and so destroyed last: the window below is gone before the window manager
  // stops.
  testing::RunningWindowManager manager(testing::WindowManager::openbox);
  QtScheduler scheduler;
  X11HotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler};
  int pressed = 0;
  // Key code 40 is K, command is Ctrl and option is Alt here, so this is the combination xdotool
  // presses below as ctrl+alt+k.
  const KeyCombo ctrlAltK{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::option};
  ASSERT_TRUE(hotKeys.registerHotKey(ctrlAltK, kPurpose, [&](const HotKeyPress&) { ++pressed; }));

  // The recorder reads and writes this variable through its two callbacks. It starts as the
  // registered combination, so a value written or cleared on closing would show in the comparison
  // below.
  std::optional<KeyCombo> combo = ctrlAltK;
  testing::ScriptedAlerts beeper;
  testing::RecordingSymbolIcons symbols;
  auto* content = new QWidget;
  auto* recorder =
      new ShortcutRecorder({[&] { return combo; }, [&](const std::optional<KeyCombo>& value) { combo = value; }}, false,
                           {hotKeys, beeper, symbols});
  (new QVBoxLayout(content))->addWidget(recorder);
  // The folder outlives the settings object declared after it, which may still write its file when
  // it is destroyed.
  testing::TempFolder folder;
  QSettings frames((folder / "frames.conf").string().c_str(), QSettings::IniFormat);
  SettingsWindow window(content, frames,
                        MainMenuActions{[] {}, [] {}, [](const char*) {}, [] {}, [] { return false; }, [] {}});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(spinUntil([&] { return window.isActiveWindow(); }, 5000ms));

  clickAt(*recorder->recordButton());
  ASSERT_TRUE(spinUntil([&] { return recorder->isRecording(); }));
  // Checked while recording, so that the same check turning false after the close shows a real
  // change.
  ASSERT_TRUE(hotKeys.isSuspended());

  testing::XTestClient client;
  // The click goes through a separate X connection, so the window learns of it only once the event
  // loop runs, hence the wait that follows.
  ASSERT_TRUE(testing::clickCloseButton(client.display(), window.winId())) << "openbox framed the window";
  ASSERT_TRUE(spinUntil([&] { return !window.isVisible(); }, 5000ms));
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_FALSE(hotKeys.isSuspended());
  EXPECT_EQ(combo, ctrlAltK) << "closing records nothing";

  // The shortcut works again, and typed keys reach a window instead of a recorder's filter.
  ASSERT_EQ(run("xdotool", {"key", "ctrl+alt+k"}), 0);
  // The count starts at 0 and must reach exactly 1, so it also shows that nothing fired the
  // shortcut earlier.
  EXPECT_TRUE(spinUntil([&] { return pressed == 1; }, 5000ms));
  QLineEdit field;
  field.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
  // Keys go to whichever window has the focus, so the field is clicked and its focus awaited
  // before anything is typed.
  clickAt(field);
  ASSERT_TRUE(spinUntil([&] { return field.hasFocus(); }, 5000ms));
  ASSERT_EQ(run("xdotool", {"type", "--delay", "30", "ok"}), 0);
  EXPECT_TRUE(spinUntil([&] { return field.text() == "ok"; }, 5000ms)) << field.text().toStdString();
}

TEST(FillInPromptUnderOpenbox, ItsCloseButtonReportsNothingOnce) {
  testing::RunningWindowManager manager(testing::WindowManager::openbox);
  // Keeps every report apart: an empty vector means none came yet, while one entry of nullopt
  // means the prompt reported that nothing was filled in.
  std::vector<std::optional<FillValues>> reports;
  FillInPrompt prompt("Signature", {{"Name", ""}},
                      [&](std::optional<FillValues> values) { reports.push_back(values); });
  prompt.show();
  ASSERT_TRUE(
      spinUntil([&] { return prompt.window()->isVisible() && prompt.view()->field("Name")->hasFocus(); }, 5000ms));

  testing::XTestClient client;
  ASSERT_TRUE(testing::clickCloseButton(client.display(), prompt.window()->winId())) << "openbox framed the prompt";
  ASSERT_TRUE(spinUntil([&] { return !reports.empty(); }, 5000ms));
  // Comparing the whole vector checks count and content together: one entry, without values.
  EXPECT_EQ(reports, (std::vector<std::optional<FillValues>>{std::nullopt}));
  EXPECT_FALSE(prompt.window()->isVisible());
}

}  // namespace
}  // namespace vesk

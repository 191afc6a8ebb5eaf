// The shortcut recorder under openbox, whose stock bindings hold Alt+Space (its window menu):
// recording takes the keyboard, so the binding reaches the recorder and is recorded; the
// shortcut is then said to be taken, because openbox holds it; afterwards openbox has its
// keys again.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "platform/x11/x11_hot_key_grabber.hpp"
#include "services/hot_key_center.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/shortcut_recorder.hpp"
#include "ui/token_label.hpp"
#include "window_manager.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

const HotKeyPurpose kPurpose{"test", "A test's shortcut"};

using namespace std::chrono_literals;
using testing::run;
using testing::spinUntil;

const KeyCombo ctrlSpace = KeyCombo::defaultHotkey;
const KeyCombo altSpace{KeyCode::space, KeyCombo::Modifiers::option};

// The launcher's shortcut as the application keeps it: a recorder writes it, the hot key
// centre registers it a turn later, and the line beside the recorder says when the system
// refused it.
class LauncherShortcut {
 public:
  LauncherShortcut(HotKeyCenter& hotKeys, testing::ScriptedAlerts& beeper, testing::RecordingSymbolIcons& symbols)
      : hotKeys_(hotKeys) {
    auto* layout = new QVBoxLayout(&window_);
    recorder_ = new ShortcutRecorder({[this] { return std::optional(combo_); },
                                      [this](const std::optional<KeyCombo>& value) {
                                        combo_ = *value;
                                        QTimer::singleShot(0, &window_, [this] { registerCombo(); });
                                      }},
                                     false, {hotKeys, beeper, symbols});
    layout->addWidget(recorder_);
    state_ = new TokenLabel({}, &SettingsTokens::fg2, QFont(), TokenLabel::Lines::wrapped);
    layout->addWidget(state_);
    window_.resize(420, 120);
    registerCombo();
  }

  QWidget& window() { return window_; }
  ShortcutRecorder& recorder() { return *recorder_; }
  KeyCombo combo() const { return combo_; }
  QString state() const { return state_->text(); }

 private:
  void registerCombo() {
    if (id_) hotKeys_.unregister(*id_);
    id_ = hotKeys_.registerHotKey(combo_, kPurpose, [](const HotKeyPress&) {});
    showShortcutState(*state_, shortcutTakenMessage(combo_, id_ ? std::nullopt : std::optional(combo_)),
                      "Opens the launcher.");
  }

  HotKeyCenter& hotKeys_;
  KeyCombo combo_ = ctrlSpace;
  std::optional<std::uint32_t> id_;
  QWidget window_;
  ShortcutRecorder* recorder_ = nullptr;
  TokenLabel* state_ = nullptr;
};

void clickAt(QWidget& widget) {
  const QPoint centre = widget.mapToGlobal(widget.rect().center());
  ASSERT_EQ(
      run("xdotool", {"mousemove", "--sync", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"}), 0);
}

// The launcher's shortcut in a shown, active window under openbox, its hot keys on the server.
class ShortcutRecorderUnderOpenbox : public ::testing::Test {
 protected:
  void SetUp() override {
    shortcut.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shortcut.window()));
    ASSERT_TRUE(spinUntil([&] { return shortcut.window().isActiveWindow(); }, 5000ms));
    // A first key press through XTest, outside any binding, so that openbox has its key
    // bindings again before the recording (see Openbox::settle).
    ASSERT_EQ(run("xdotool", {"key", "shift"}), 0);
    manager.settle();
  }

  testing::RunningWindowManager manager{testing::WindowManager::openbox};
  QtScheduler scheduler;
  X11HotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler};
  testing::ScriptedAlerts beeper;
  testing::RecordingSymbolIcons symbols;
  LauncherShortcut shortcut{hotKeys, beeper, symbols};
};

TEST_F(ShortcutRecorderUnderOpenbox, RecordsAltSpaceAndSaysOpenboxHoldsIt) {
  ASSERT_EQ(shortcut.state(), "Opens the launcher.");

  clickAt(*shortcut.recorder().recordButton());
  ASSERT_TRUE(spinUntil([&] { return shortcut.recorder().isRecording(); }));
  ASSERT_EQ(run("xdotool", {"key", "alt+space"}), 0);
  ASSERT_TRUE(spinUntil([&] { return !shortcut.recorder().isRecording(); }, 5000ms))
      << "openbox kept Alt+Space: " << shortcut.recorder().recordButton()->text().toStdString();
  EXPECT_EQ(shortcut.combo(), altSpace);
  EXPECT_EQ(shortcut.recorder().recordButton()->text(), "Alt+Space");
  EXPECT_TRUE(
      spinUntil([&] { return shortcut.state() == "Another program uses Alt+Space. Choose another shortcut."; }, 5000ms))
      << shortcut.state().toStdString();
  EXPECT_TRUE(shortcut.window().isActiveWindow()) << "no window menu took the focus";

  // The keyboard went back: Ctrl+Space, recorded again, is ours and nothing is said.
  clickAt(*shortcut.recorder().recordButton());
  ASSERT_TRUE(spinUntil([&] { return shortcut.recorder().isRecording(); }));
  ASSERT_EQ(run("xdotool", {"key", "ctrl+space"}), 0);
  ASSERT_TRUE(spinUntil([&] { return shortcut.combo() == ctrlSpace; }, 5000ms));
  EXPECT_TRUE(spinUntil([&] { return shortcut.state() == "Opens the launcher."; }, 5000ms))
      << shortcut.state().toStdString();
}

TEST_F(ShortcutRecorderUnderOpenbox, TheKeyboardGoesBackWhenTheRecordingEnds) {
  // A second client sees whether the keyboard is free: its grab fails while ours holds.
  testing::XTestClient client;
  const auto keyboardFree = [&] {
    const int status = XGrabKeyboard(client.display(), client.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(client.display(), CurrentTime);
    XSync(client.display(), False);
    return status == GrabSuccess;
  };
  clickAt(*shortcut.recorder().recordButton());
  ASSERT_TRUE(spinUntil([&] { return shortcut.recorder().isRecording(); }));
  EXPECT_FALSE(keyboardFree()) << "recording holds the keyboard";
  ASSERT_EQ(run("xdotool", {"key", "Escape"}), 0);
  ASSERT_TRUE(spinUntil([&] { return !shortcut.recorder().isRecording(); }, 5000ms));
  EXPECT_TRUE(spinUntil(keyboardFree, 5000ms));
  EXPECT_EQ(shortcut.combo(), ctrlSpace);
}

}  // namespace
}  // namespace vesk

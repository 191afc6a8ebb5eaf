// The shortcut recorder: key events in stored terms, the key rules, and the control in a
// window, with the global hot keys suspended exactly while it records.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "platform/x11/x11_key_events.hpp"
#include "platform/x11/x11_key_table.hpp"
#include "support/key_names.hpp"
#include "ui/binding.hpp"
#include "ui/buttons.hpp"
#include "ui/recorder_key_rules.hpp"
#include "ui/shortcut_recorder.hpp"

namespace vesk::testing {
namespace {

// These are stored key codes, neither X keycodes nor Qt keys. Forward delete is a different key
// from KeyCode::deleteKey, which is what Backspace turns into.
constexpr std::uint32_t kW = 13, kForwardDelete = 117;

// pressedKey takes the Qt key, the Qt modifiers and the scan code, where a scan code of 0 means
// there is none and the Qt key decides. X keycodes lie 8 above evdev codes, hence 65 for evdev 57.
TEST(ShortcutRecorderKeys, QtKeyEventsBecomeStoredKeysFromTheScanCodeOrElseTheQtKey) {
  // X keycode 65 is the space bar (evdev 57); the scan code wins over the Qt key.
  EXPECT_EQ(x11::pressedKey(Qt::Key_Space, Qt::AltModifier, 65), (x11::PressedKey{KeyCode::space, option}));
  // Keycode 38 is evdev 30, the place of A on a US keyboard. A layout that types Q there still
  // stores A.
  EXPECT_EQ(x11::pressedKey(Qt::Key_Q, Qt::NoModifier, 38), (x11::PressedKey{kA, {}}))
      << "the key's place, not its letter";
  // Without a scan code the Qt key is used. The modifiers change names on the way: Ctrl becomes
  // command, Meta becomes control, Alt becomes option, and Shift stays shift.
  EXPECT_EQ(x11::pressedKey(Qt::Key_A, Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier, 0),
            (x11::PressedKey{kA, command | control | shift}));
  // Keypad and group switch say how a key was reached and are not part of a shortcut, so they are
  // dropped and a plain 5 is left.
  EXPECT_EQ(x11::pressedKey(Qt::Key_5, Qt::KeypadModifier | Qt::GroupSwitchModifier, 0), (x11::PressedKey{23, {}}));
  // A key with no stored code gives an empty key but keeps its modifiers. The recorder's rules
  // then refuse it, even with Ctrl held.
  EXPECT_EQ(x11::pressedKey(Qt::Key_VolumeUp, Qt::ControlModifier, 0), (x11::PressedKey{std::nullopt, command}));
  EXPECT_TRUE(x11::isModifierKey(Qt::Key_Shift));
  EXPECT_TRUE(x11::isModifierKey(Qt::Key_Super_L));
  EXPECT_FALSE(x11::isModifierKey(Qt::Key_Escape));

  // Every stored key comes back from its own scan code, and the Qt table agrees with it.
  for (std::uint32_t code = 0; code < 128; ++code) {
    // Codes without an evdev counterpart are skipped. For the rest, the way there and back must
    // end at the same code, which also proves that no two stored codes share one evdev code.
    if (auto evdev = x11::evdevCode(code)) {
      EXPECT_EQ(x11::keyCodeForEvdev(*evdev), code) << code;
    }
  }
  for (int key : {int(Qt::Key_A), int(Qt::Key_W), int(Qt::Key_Space), int(Qt::Key_F5), int(Qt::Key_Escape),
                  int(Qt::Key_Delete), int(Qt::Key_Backspace), int(Qt::Key_F20), int(Qt::Key_Left)}) {
    auto code = x11::keyCodeForQtKey(key);
    // The assertion has to stop the test here, because the next line reads the optional.
    ASSERT_TRUE(code) << key;
    EXPECT_TRUE(x11::evdevCode(*code)) << key;
  }
}

// The rules are a plain function of the key, its modifiers and whether clearing is allowed, so
// they can be checked without a window. The tests further down run the same rules through the
// control.
TEST(ShortcutRecorderKeys, RulesForEachKindOfPress) {
  using Kind = RecorderOutcome::Kind;
  struct Case {
    const char* name;
    x11::PressedKey key;
    bool allowsClearing;
    // A combination is present only when the kind is record. The other three kinds carry none.
    RecorderOutcome outcome;
  };
  // Shift is enough to make a letter a shortcut: A alone is refused, shift-A is recorded. Function
  // keys need no modifier. Escape and the two delete keys have their special meaning only when
  // pressed alone; with command held they are recorded like other keys. Where clearing is off, a
  // bare delete ends the recording just as escape does.
  const Case cases[] = {
      {"option-space", {KeyCode::space, option}, false, {Kind::record, KeyCombo{49, option}}},
      {"A alone", {kA, {}}, true, {Kind::refuse, std::nullopt}},
      {"shift-A", {kA, shift}, false, {Kind::record, KeyCombo{kA, shift}}},
      {"F5 alone", {kF5, {}}, false, {Kind::record, KeyCombo{kF5, {}}}},
      {"command-F5", {kF5, command}, false, {Kind::record, KeyCombo{kF5, command}}},
      {"escape", {KeyCode::escape, {}}, true, {Kind::finish, std::nullopt}},
      {"command-escape", {KeyCode::escape, command}, false, {Kind::record, KeyCombo{KeyCode::escape, command}}},
      {"delete, clearing", {KeyCode::deleteKey, {}}, true, {Kind::clear, std::nullopt}},
      {"forward delete, clearing", {kForwardDelete, {}}, true, {Kind::clear, std::nullopt}},
      {"delete, no clearing", {KeyCode::deleteKey, {}}, false, {Kind::finish, std::nullopt}},
      {"command-delete", {KeyCode::deleteKey, command}, true, {Kind::record, KeyCombo{KeyCode::deleteKey, command}}},
      {"an unknown key", {std::nullopt, command}, true, {Kind::refuse, std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(recorderOutcome(c.key, c.allowsClearing), c.outcome) << c.name;
}

// A window holding one recorder, with Ctrl+W closing the window as a real window's would.
class ShortcutRecorderTest : public SettingsTest {
 protected:
  void make(Binding<std::optional<KeyCombo>> binding, bool allowsClearing) {
    // The window deletes itself when closed, so a Ctrl+W that gets past the recorder leaves
    // window_ null.
    window_ = new QWidget;
    window_->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window_);
    recorder_ = new ShortcutRecorder(std::move(binding), allowsClearing, {hotKeys_, beeper_, symbols_});
    layout->addWidget(recorder_);
    auto* close = new QAction(window_);
    close->setShortcut(QKeySequence("Ctrl+W"));
    QObject::connect(close, &QAction::triggered, window_, &QWidget::close);
    window_->addAction(close);
    window_->show();
    window_->activateWindow();
    // The window must be active before a test goes on: its Ctrl+W works only in the active window,
    // and a recording ends when another window becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }
  // Binds the recorder to combo_, so a test can read there what was recorded or cleared.
  void make(bool allowsClearing) {
    make({[this] { return combo_; }, [this](const std::optional<KeyCombo>& value) { combo_ = value; }}, allowsClearing);
  }
  // Deleting the window takes the recorder with it while the fixture's services still exist. If
  // the window has already deleted itself, the pointer is null and this does nothing.
  void TearDown() override { delete window_; }

  void click() { QTest::mouseClick(recorder_->recordButton(), Qt::LeftButton); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the window and not to the record button, so a recording passes only if it catches
    // keys wherever in the window they arrive.
    QTest::keyClick(window_, key, modifiers);
  }
  QString label() const { return recorder_->recordButton()->text(); }
  // isHidden reads the button's own flag, so the answer does not depend on whether the window is
  // on screen.
  bool clearShown() const { return !recorder_->clearButton()->isHidden(); }

  // Starts as Ctrl+F5, which differs from the launcher's default of Ctrl+Space, so the two cannot
  // be mixed up in an expectation.
  std::optional<KeyCombo> combo_ = KeyCombo{kF5, command};
  QPointer<QWidget> window_;
  // Owned by the window through its layout. The pointer is good only until the window goes, and
  // the next make sets it again.
  ShortcutRecorder* recorder_ = nullptr;
};

TEST_F(ShortcutRecorderTest, RecordsOptionSpaceWhileTheLauncherShortcutIsSuspended) {
  make(false);
  EXPECT_EQ(label(), "Ctrl+F5");
  click();
  EXPECT_EQ(label(), "Type shortcut…");
  EXPECT_FALSE(hotKeysActive());
  // Plays the launcher's own shortcut during the recording. It must not open the launcher, which
  // the count of 0 at the end confirms.
  grabber_.press(KeyCombo::defaultHotkey);
  press(Qt::Key_Space, Qt::AltModifier);
  // Runs what was scheduled for the next 10 ms, so an opening that comes slightly late would be
  // counted as well.
  scheduler_.advance(std::chrono::milliseconds(10));
  EXPECT_EQ(combo_, (KeyCombo{49, option}));
  EXPECT_EQ(label(), "Alt+Space");
  EXPECT_TRUE(hotKeysActive());
  EXPECT_EQ(launcherOpened_, 0);
}

// From the keyboard alone: Tab reaches the record button, Space starts the recording, and a
// Space pressed while recording is a key of the shortcut, not a second press of the button.
TEST_F(ShortcutRecorderTest, TheKeyboardAloneRecordsAShortcut) {
  make(false);
  // Focus starts on the window itself, so that a single Tab has to land on the record button.
  window_->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(window_, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), recorder_->recordButton());
  QTest::keyClick(recorder_->recordButton(), Qt::Key_Space);
  EXPECT_TRUE(recorder_->isRecording());
  // Sent straight to the button, where a Space would normally be a click. The recording has to
  // take the key first.
  QTest::keyClick(recorder_->recordButton(), Qt::Key_Space, Qt::AltModifier);
  EXPECT_EQ(combo_, (KeyCombo{49, option}));
  EXPECT_FALSE(recorder_->isRecording());
}

TEST_F(ShortcutRecorderTest, ARefusedKeyBeepsAndKeepsRecordingUntilAnAcceptedOne) {
  make(false);
  click();
  press(Qt::Key_A);
  press(Qt::Key_Shift);  // a modifier on its own is neither refused nor recorded
  // Two keys were pressed but only the bare A beeped. A beep for Shift would make it impossible to
  // type Shift+A in peace.
  EXPECT_EQ(beeper_.beeps, 1);
  EXPECT_EQ(label(), "Type shortcut…");
  EXPECT_TRUE(recorder_->isRecording());
  EXPECT_FALSE(hotKeysActive());
  press(Qt::Key_A, Qt::ShiftModifier);
  EXPECT_EQ(combo_, (KeyCombo{kA, shift}));
  EXPECT_TRUE(hotKeysActive());
}

TEST_F(ShortcutRecorderTest, FunctionKeysAloneAndModifiedSpecialKeysAreRecorded) {
  make(false);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyCombo expected;
  };
  // The order matters: combo_ starts as Ctrl+F5, so F5 alone comes first and changes it. Only then
  // does finding Ctrl+F5 in the second case prove that it was recorded.
  const Case cases[] = {
      {Qt::Key_F5, Qt::NoModifier, {kF5, {}}},
      {Qt::Key_F5, Qt::ControlModifier, {kF5, command}},
      {Qt::Key_Escape, Qt::ControlModifier, {KeyCode::escape, command}},
      {Qt::Key_Backspace, Qt::ControlModifier, {KeyCode::deleteKey, command}},
  };
  for (const Case& c : cases) {
    // An accepted key ends the recording, so each case has to start a new one.
    click();
    press(c.key, c.modifiers);
    EXPECT_EQ(combo_, c.expected) << c.key;
    EXPECT_FALSE(recorder_->isRecording());
  }
}

TEST_F(ShortcutRecorderTest, CtrlWIsRecordedAndTheWindowStaysOpen) {
  make(false);
  click();
  // The window's action wants the same keys. The recorder must claim them before Qt treats them as
  // a shortcut.
  press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(combo_, (KeyCombo{kW, command}));
  // Had the window closed, it could already be deleted and the pointer null, so this is asserted
  // before the window is used.
  ASSERT_TRUE(window_);
  EXPECT_TRUE(window_->isVisible());
  // Not recording, the same keys close the window: the shortcut is real.
  press(Qt::Key_W, Qt::ControlModifier);
  // Deletion on close may be carried out later, so the window counts as closed whether it is
  // already gone or merely hidden.
  EXPECT_FALSE(window_ && window_->isVisible());
}

TEST_F(ShortcutRecorderTest, EscapeAndRefusedDeleteKeepTheShortcutAndDeleteClearsWhereAllowed) {
  make(false);
  // Backspace and Delete reach the rules as two different stored keys. Both only end the recording
  // here, since clearing is off.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete}) {
    click();
    press(key);
    EXPECT_EQ(combo_, (KeyCombo{kF5, command})) << key;
    EXPECT_FALSE(recorder_->isRecording()) << key;
  }
  // make overwrites window_, so the first window has to go before the second is built.
  delete window_;

  make(true);
  // combo_ still holds Ctrl+F5 from the first half. The clear button needs both a shortcut to
  // remove and permission to clear.
  EXPECT_TRUE(clearShown());
  click();
  EXPECT_FALSE(clearShown()) << "no clear button while recording";
  press(Qt::Key_Backspace);
  EXPECT_EQ(combo_, std::nullopt);
  EXPECT_EQ(label(), "Record Shortcut");
  EXPECT_FALSE(clearShown());
}

TEST_F(ShortcutRecorderTest, TheClearButtonRemovesTheShortcutAtOnce) {
  make(true);
  ASSERT_TRUE(clearShown());
  EXPECT_EQ(recorder_->clearButton()->toolTip(), "Remove shortcut");
  // Works without a recording, so the hot keys are not suspended for it.
  QTest::mouseClick(recorder_->clearButton(), Qt::LeftButton);
  EXPECT_EQ(combo_, std::nullopt);
  EXPECT_FALSE(clearShown());
  EXPECT_TRUE(hotKeysActive());
}

TEST_F(ShortcutRecorderTest, EveryWayOutOfARecordingResumesTheHotKeysOnce) {
  struct Way {
    const char* name;
    std::function<void()> end;
  };
  // Each way ends a running recording by itself. The closures read window_ and recorder_ when
  // called, so they act on the pair that make built for that pass.
  const Way ways[] = {
      {"an accepted key", [this] { press(Qt::Key_K, Qt::ControlModifier); }},
      {"escape", [this] { press(Qt::Key_Escape); }},
      {"a second click", [this] { click(); }},
      {"the recorder going away", [this] { delete recorder_; }},
      // A settings window only hides when closed; a pane that is left hides its controls.
      {"its window closed",
       [this] {
         // Keeps the window alive after closing, so that hiding alone has to end the recording.
         // With deletion left on, the recorder's destruction could do it instead.
         window_->setAttribute(Qt::WA_DeleteOnClose, false);
         window_->close();
       }},
      {"the recorder hidden", [this] { recorder_->hide(); }},
      {"another window activated",
       [this] {
         auto* other = new QWidget;
         other->setAttribute(Qt::WA_DeleteOnClose);
         // Ties the second window to the first: deleting window_ at the end of the pass closes
         // this one, which then deletes itself.
         QObject::connect(window_, &QObject::destroyed, other, &QWidget::close);
         other->show();
         other->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(other));
       }},
  };
  for (const Way& way : ways) {
    make(false);
    EXPECT_TRUE(hotKeysActive()) << way.name;
    click();
    // Suspending is checked from both sides: the hot keys report it, and the grabber holds no grab
    // that could swallow a key meant for the recording.
    EXPECT_TRUE(hotKeys_.isSuspended()) << way.name;
    EXPECT_TRUE(grabber_.grabs().empty()) << way.name;
    EXPECT_EQ(grabber_.keyboardFor(), window_->winId()) << way.name << ": the keyboard is taken for its window";
    way.end();
    EXPECT_TRUE(hotKeysActive()) << way.name;
    EXPECT_EQ(grabber_.keyboardFor(), std::nullopt) << way.name;
    // No key filter of the recording is left behind: keys reach the application's fields.
    QLineEdit field;
    // The field belongs to no recorder window. Only a filter left on the whole application could
    // keep the letter from it.
    QTest::keyClick(&field, Qt::Key_A);
    EXPECT_EQ(field.text(), "a") << way.name;
    // Needed in each pass before make builds the next window. It also removes the recorder in the
    // passes that left it alive.
    delete window_;
  }
  // Suspending again after all that still works: nothing was left half-suspended.
  hotKeys_.setSuspended(true);
  // If a way out had resumed twice and suspensions were counted, this one would not be enough to
  // empty the grabs.
  EXPECT_TRUE(grabber_.grabs().empty());
}

TEST_F(ShortcutRecorderTest, TheLauncherShortcutThroughItsDerivedBindingIgnoresNone) {
  // Clearing is allowed on purpose, so Backspace really sends an empty value and the derived
  // binding has to be the one that ignores it.
  make(requiredValue(settingsField(model().settings, &AppSettings::hotkey)), true);
  recorder_->refresh();
  click();
  press(Qt::Key_Backspace);  // would clear an optional shortcut
  EXPECT_EQ(model().settings->hotkey, KeyCombo::defaultHotkey);
  EXPECT_EQ(label(), "Ctrl+Space");
  // A click during a recording would end it, so this one starts a new recording only because
  // Backspace ended the last.
  click();
  press(Qt::Key_Space, Qt::AltModifier);
  EXPECT_EQ(model().settings->hotkey, (KeyCombo{KeyCode::space, option}));
  EXPECT_EQ(label(), "Alt+Space");
}

}  // namespace
}  // namespace vesk::testing

// The first-run window as the user meets it: the steps and their caption, capturing a new
// launcher shortcut with the global hot keys suspended, the permission poll, start at login,
// "Get Started" and Return, and the practice field with its examples.
#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "app/onboarding/onboarding_fixture.hpp"
#include "onboarding/example_button.hpp"
#include "onboarding/interpretation_row.hpp"
#include "onboarding/onboarding_button.hpp"
#include "onboarding/practice_card.hpp"
#include "onboarding/practice_section.hpp"
#include "onboarding/section_header.hpp"
#include "onboarding/shortcut_key_cap.hpp"
#include "onboarding/step_badge.hpp"
#include "onboarding/step_card.hpp"
#include "support/key_names.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk::testing {
namespace {

// Suite for the window as a whole. The helpers look widgets up through view_ at each call, so
// open() has to run first and none of them may be used after view_.reset(). Steps are numbered as
// the cards stand in the window: 0 is the shortcut, 1 the typing permission, 2 start at login.
class OnboardingWindow : public OnboardingTest {
 protected:
  QString caption() const { return view_->stepsHeader()->caption(); }
  // The result follows the order of the cards, so {true, false, false} means that the shortcut
  // step alone is done.
  std::vector<bool> badgesDone() const {
    std::vector<bool> done;
    for (StepCard* step : view_->stepCards()) done.push_back(step->badge()->isDone());
    return done;
  }
  QString detail(int step) const { return view_->stepCards()[step]->detailLabel()->text(); }
  QString keyCap() const { return view_->keyCap()->text(); }
  void clickKeyCap() { QTest::mouseClick(view_->keyCap(), Qt::LeftButton); }
  // The key goes to the window itself, not to whichever child has the focus. That is where a
  // recording listens, and where Return finishes the window.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view_.get(), key, modifiers);
  }
  QLineEdit* field() const { return view_->practice()->card()->field(); }
  const PracticeInterpretation& interpretation() const {
    return view_->practice()->card()->interpretationRow()->interpretation();
  }
  QString triedCaption() const { return view_->practice()->header()->caption(); }
  // On a screen tall enough, once laid out: every row shown, nothing to scroll.
  bool showsWhole() const {
    // Layout changes are posted as events, so the sizes below would be stale until the queue has
    // run.
    QApplication::processEvents();
    const QScrollArea* scroll = view_->scrollArea();
    // Equal heights mean that the content fills the viewport exactly. A taller content would be
    // cut off or need scrolling.
    return !scroll->verticalScrollBar()->isVisible() && scroll->widget()->height() == scroll->viewport()->height();
  }

  // Counts every publish of a model value from now on.
  template <class T>
  std::shared_ptr<int> countWrites(Published<T>& value) {
    // The counter is shared between the callback and the test, so it stays valid whichever of the
    // two goes first.
    auto writes = std::make_shared<int>(0);
    subscriptions_.push_back(value.subscribe([writes](const T&) { ++*writes; }));
    *writes = 0;  // a new subscriber hears the current value at once
    return writes;
  }

  // Keeps the handles that subscribe() returns for the length of a test. As a member of this
  // derived class it is destroyed before anything the base fixture holds, so the callbacks'
  // handles go before the base's state does.
  std::vector<Subscription> subscriptions_;
};

TEST_F(OnboardingWindow, AFirstRunShowsNothingDoneWithNumberedBadges) {
  open();
  EXPECT_EQ(caption(), "0 of 3 done");
  EXPECT_EQ(badgesDone(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(keyCap(), "Ctrl+Space");
  EXPECT_EQ(detail(0), "Press it anywhere to open Vesk Launcher.");
  // This is the wording while the permission reads as not trusted. The poll test further down sees
  // it replaced and then come back.
  EXPECT_EQ(detail(1),
            "Keywords cannot expand: this X server lets no program read the keys typed or type them (it lacks RECORD "
            "or XTEST). Snippets can still be inserted from the panel.");
  EXPECT_EQ(detail(2), "Keep Vesk ready whenever you log in.");
  // findChildren searches the whole subtree, so a button nested deep inside the card would be
  // found too.
  EXPECT_TRUE(view_->stepCards()[1]->findChildren<QAbstractButton*>().isEmpty()) << "no button that does nothing";
  EXPECT_EQ(interpretation().title, "Type to see what Vesk would do");
  EXPECT_TRUE(interpretation().idle);
  EXPECT_EQ(triedCaption(), "0 of 6 tried");
  // As tall as its content: the last row, above the notice's place, ends at the bottom
  // margin, with no empty band.
  EXPECT_EQ(view_->width(), 600);
  // QLayoutItem::layout() returns null when the item is a widget. The assertion then stops the
  // test before the null is used.
  QLayout* stack = view_->layout()->itemAt(0)->layout();
  ASSERT_NE(stack, nullptr);
  const QWidget* last = stack->itemAt(stack->count() - 1)->widget();
  ASSERT_NE(last, nullptr);
  // QRect::bottom() is the last row of pixels inside the rectangle, hence the extra 1. In a window
  // 700 high whose last row has bottom() 679, 700 - 679 - 1 leaves 20 pixels below, and that must
  // equal the margin.
  EXPECT_EQ(view_->height() - last->geometry().bottom() - 1, stack->contentsMargins().bottom());
  EXPECT_TRUE(hotKeysActive());
}

TEST_F(OnboardingWindow, WhatWasSetAsideIsNamedUnderTheWelcomeAndTheWindowStillFits) {
  open();
  auto* notice = view_->findChild<TokenLabel*>("setAsideNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisible());
  // Plain files take the names that the model wants for its directories, so it cannot use those
  // places until the files are moved out of the way.
  for (const char* name : {"Clipboard", "Workflows"}) put(file(name), "in the way");
  // These two calls are made for their side effect, and what they return is dropped. Asking for a
  // directory is what makes the model set the blocking file aside and add an entry to
  // setAsideFiles. The window is already open, so the notice has to appear by itself.
  model().clipboardImageDirectory();
  model().workflowDirectory("ID");
  QApplication::processEvents();
  ASSERT_TRUE(notice->isVisible());
  // One line for each file, in the order of the model's list.
  EXPECT_EQ(notice->text().toStdString(),
            model().setAsideFiles->at(0).message() + "\n" + model().setAsideFiles->at(1).message());
  // The button's lower edge, in window coordinates, must stay within 740 pixels even with the two
  // extra lines of the notice.
  EXPECT_LE(view_->getStartedButton()->mapTo(view_.get(), QPoint(0, view_->getStartedButton()->height())).y(), 740);
  EXPECT_TRUE(showsWhole()) << "the window grew for the notice";
}

TEST_F(OnboardingWindow, AShortcutChangedBeforeOpeningCountsFromTheStart) {
  // The change comes before open(), so no recording has taken place. The step counts as done
  // because the stored shortcut differs from the default.
  model().settings.modify([](AppSettings& s) { s.hotkey = KeyCombo{KeyCode::space, KeyCombo::Modifiers::option}; });
  open();
  EXPECT_TRUE(view_->shortcutConfirmed());
  EXPECT_EQ(caption(), "1 of 3 done");
  EXPECT_EQ(badgesDone(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(keyCap(), "Alt+Space");
}

TEST_F(OnboardingWindow, EscapeKeepsTheShortcutConfirmsTheStepAndSuspendsOnce) {
  open();
  clickKeyCap();
  EXPECT_TRUE(view_->isRecording());
  EXPECT_EQ(keyCap(), "Recording…");
  EXPECT_EQ(detail(0), "Press the keys you want…");
  EXPECT_FALSE(hotKeysActive());
  // The grab names the native id of the top-level window. It becomes nullopt again once the
  // recording ends.
  EXPECT_EQ(grabber_.inner.keyboardFor(), view_->window()->winId()) << "the keyboard is taken for the window";
  press(Qt::Key_Escape);
  EXPECT_FALSE(view_->isRecording());
  EXPECT_EQ(grabber_.inner.keyboardFor(), std::nullopt);
  // Escape without modifiers cancels: it is not stored as a shortcut. The step still becomes done,
  // because the user has looked at the shortcut and kept it.
  EXPECT_EQ(model().settings->hotkey, KeyCombo::defaultHotkey);
  EXPECT_EQ(caption(), "1 of 3 done");
  EXPECT_EQ(keyCap(), "Ctrl+Space");
  EXPECT_EQ(detail(0), "Press it anywhere to open Vesk Launcher.");
  // Suspending and resuming must stay paired. An extra suspension would leave the launcher's hot
  // keys dead after the window is gone.
  EXPECT_EQ(suspensions(), 1);
  EXPECT_EQ(resumptions(), 1);
  EXPECT_TRUE(hotKeysActive());
}

// A shortcut another program holds: the step says so in plain words, is not done, and the
// key cap beside it records another; the message goes once a free shortcut is set.
TEST_F(OnboardingWindow, AShortcutAnotherProgramHoldsIsNamedAndNotCountedDone) {
  const KeyCombo altSpace{KeyCode::space, KeyCombo::Modifiers::option};
  model().settings.modify([&](AppSettings& s) { s.hotkey = altSpace; });
  // The refusal is in place before the window opens, so the first text shown must already be the
  // warning. A changed shortcut would count as done by itself, as in the test above, but a refusal
  // of that same shortcut overrides this.
  model().refusedHotkey.set(altSpace);
  open();
  EXPECT_EQ(detail(0), "Another program uses Alt+Space. Choose another shortcut.");
  EXPECT_TRUE(showsWhole()) << "the window grows for the longer line";
  EXPECT_EQ(view_->stepCards()[0]->detailLabel()->shownColour(), SettingsTokens::warning());
  EXPECT_EQ(keyCap(), "Alt+Space");
  EXPECT_EQ(caption(), "0 of 3 done");
  EXPECT_EQ(badgesDone(), (std::vector<bool>{false, false, false}));

  clickKeyCap();
  // While recording, the prompt replaces the warning, although the refused shortcut is still the
  // one stored.
  EXPECT_EQ(detail(0), "Press the keys you want…");
  press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  // The Control key of Qt is stored as the `command` modifier, and shown to the user as Ctrl.
  EXPECT_EQ(model().settings->hotkey, (KeyCombo{KeyCode::k, command | shift}));
  // The test leaves refusedHotkey at Alt+Space here. The warning goes because the stored shortcut
  // no longer equals the refused one.
  EXPECT_EQ(detail(0), "Press it anywhere to open Vesk Launcher.");
  EXPECT_NE(view_->stepCards()[0]->detailLabel()->shownColour(), SettingsTokens::warning());
  EXPECT_EQ(caption(), "1 of 3 done");

  // The application registers the new one and finds it held as well.
  model().refusedHotkey.set(KeyCombo{KeyCode::k, command | shift});
  // The setting is unchanged this time; the refusal alone brings the warning back and takes the
  // step's mark away.
  EXPECT_EQ(detail(0), "Another program uses Ctrl+Shift+K. Choose another shortcut.");
  EXPECT_EQ(caption(), "0 of 3 done");
  EXPECT_TRUE(showsWhole()) << "and again while shown";
}

using ShortcutCapture = OnboardingWindow;

TEST_F(ShortcutCapture, APlainKeyBeepsAndKeepsRecordingAModifierAloneDoesNothing) {
  open();
  clickKeyCap();
  press(Qt::Key_A);
  // A letter without modifiers would make that letter unusable for typing everywhere, so it is
  // refused with a beep and the recording goes on.
  EXPECT_EQ(beeper_.beeps, 1);
  press(Qt::Key_Shift);
  EXPECT_EQ(beeper_.beeps, 1) << "a modifier on its own is neither refused nor recorded";
  EXPECT_TRUE(view_->isRecording());
  EXPECT_EQ(keyCap(), "Recording…");
  EXPECT_FALSE(view_->shortcutConfirmed());
  EXPECT_FALSE(hotKeysActive());
  EXPECT_EQ(suspensions(), 1);
  // Nothing has ended the recording yet, so the hot keys are still suspended when the checks
  // finish.
  EXPECT_EQ(resumptions(), 0);
}

TEST_F(ShortcutCapture, AcceptedCombinationsAreStoredWholeAndShownAsTheKeysRead) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyCombo stored;
    const char* shown;
  };
  // The key code of A is 0, so zero has to be accepted as a real key and not be taken for "no
  // key". F5 is allowed without a modifier, unlike the plain A above. Escape with Shift is
  // recorded, while Escape alone cancels.
  const Case cases[] = {
      {"super-alt-A", Qt::Key_A, Qt::MetaModifier | Qt::AltModifier, {0, KeyCombo::Modifiers{6}}, "Alt+Super+A"},
      {"F5", Qt::Key_F5, Qt::NoModifier, {96, {}}, "F5"},
      {"shift-escape", Qt::Key_Escape, Qt::ShiftModifier, {KeyCode::escape, shift}, "Shift+Esc"},
  };
  open();
  // Each pass records over the shortcut that the one before stored, in the same window. That gives
  // three suspensions and three resumptions in all, while the step still counts once.
  for (const Case& c : cases) {
    clickKeyCap();
    press(c.key, c.modifiers);
    EXPECT_EQ(model().settings->hotkey, c.stored) << c.name;
    EXPECT_EQ(keyCap(), c.shown) << c.name;
    EXPECT_FALSE(view_->isRecording()) << c.name;
    EXPECT_TRUE(hotKeysActive()) << c.name;
  }
  EXPECT_EQ(caption(), "1 of 3 done");
  EXPECT_EQ(suspensions(), 3);
  EXPECT_EQ(resumptions(), 3);
}

TEST_F(ShortcutCapture, CapsLockMakesNoDifference) {
  open();
  std::vector<KeyCombo> recorded;
  // X keycode 45 is K; Lock is bit 2 of the native state, Control bit 4.
  for (auto [text, state] : {std::pair{"k", 0x4u}, std::pair{"K", 0x4u | 0x2u}}) {
    clickKeyCap();
    // The event is built by hand because the native scan code and state matter here, and
    // QTest::keyClick has no parameters for them.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, 45, 0, state, text);
    // sendEvent returns after the event has been handled, so the setting can be read on the next
    // line.
    QApplication::sendEvent(view_.get(), &event);
    recorded.push_back(model().settings->hotkey);
  }
  EXPECT_EQ(recorded, (std::vector<KeyCombo>{{40, command}, {40, command}}));
}

TEST_F(ShortcutCapture, TheNewShortcutIsStoredBeforeTheHotKeysResumeAndRecordingEnds) {
  open();
  std::vector<std::pair<bool, bool>> atWrite;  // (recording, suspended) when the settings change
  // The callback samples both states at the very moment of the write, which checks made afterwards
  // could not do. It tests view_ first because a write may also arrive when there is no window.
  subscriptions_.push_back(model().settings.subscribe(
      [&](const AppSettings&) { atWrite.emplace_back(view_ && view_->isRecording(), hotKeys_.isSuspended()); }));
  // Drops the entry made when the subscription was set up, so that what remains comes from the
  // recording.
  atWrite.clear();
  clickKeyCap();
  grabber_.inner.press(KeyCombo::defaultHotkey);  // not held system-wide while recording
  press(Qt::Key_Space, Qt::ControlModifier);      // the launcher's own shortcut is recorded, not run
  // Lets work that was put off for a moment run, so a late second write or a launcher opening
  // would be noticed below.
  scheduler_.advance(10ms);
  // There is exactly one write, made while still recording and still suspended. If the hot keys
  // resumed first, the keys being pressed could set off the launcher.
  EXPECT_EQ(atWrite, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(model().settings->hotkey, KeyCombo::defaultHotkey);
  EXPECT_TRUE(view_->shortcutConfirmed()) << "recording the default still confirms the step";
  EXPECT_EQ(launcherOpened_, 0);
}

TEST_F(ShortcutCapture, TwoClicksChangeNothingAndClosingWhileRecordingResumesOnce) {
  open();
  auto settingsWrites = countWrites(model().settings);
  clickKeyCap();
  // A second click on the key cap abandons the recording. Unlike Escape, it does not confirm the
  // step.
  clickKeyCap();
  EXPECT_FALSE(view_->isRecording());
  EXPECT_FALSE(view_->shortcutConfirmed());
  EXPECT_EQ(caption(), "0 of 3 done");
  EXPECT_EQ(keyCap(), "Ctrl+Space");
  EXPECT_EQ(suspensions(), 1);
  EXPECT_EQ(resumptions(), 1);

  clickKeyCap();
  // Destroying the window in the middle of a recording must resume the hot keys, since nobody is
  // left to do it later.
  view_.reset();
  // One pair comes from the two clicks and one from the destroyed window.
  EXPECT_EQ(suspensions(), 2);
  EXPECT_EQ(resumptions(), 2);
  EXPECT_TRUE(hotKeysActive());
  EXPECT_EQ(*settingsWrites, 0);
  EXPECT_EQ(beeper_.beeps, 0);
}

TEST_F(ShortcutCapture, HidingTheWindowEndsTheRecordingWithoutAReport) {
  open();
  clickKeyCap();
  // Hiding counts as leaving, not as keeping the shortcut: the step stays unconfirmed, where
  // Escape would have confirmed it.
  view_->hide();
  EXPECT_FALSE(view_->isRecording());
  EXPECT_TRUE(hotKeysActive());
  EXPECT_FALSE(view_->shortcutConfirmed());
  EXPECT_EQ(resumptions(), 1);
}

TEST_F(OnboardingWindow, APermissionGrantedShowsWithinOneTickAndAnUnchangedAnswerWritesNothing) {
  open();
  // Counting starts after open(), so what the window writes while opening is not included.
  auto writes = countWrites(model().accessibilityTrusted);
  scheduler_.advance(3s);
  EXPECT_EQ(*writes, 0) << "the poll writes only a change";

  permission_.trusted = true;
  // One poll interval is the longest that a change may go unnoticed while the window is shown.
  scheduler_.advance(OnboardingView::kPermissionPoll);
  EXPECT_EQ(*writes, 1);
  EXPECT_TRUE(model().accessibilityTrusted.get());
  EXPECT_EQ(detail(1), "Keywords expand as you type, in any app: X11 needs no permission for it.");
  EXPECT_EQ(caption(), "1 of 3 done");

  permission_.trusted = false;  // the extension went away
  // The step is not latched: when the permission is lost, its text and the count go back.
  scheduler_.advance(OnboardingView::kPermissionPoll);
  EXPECT_EQ(*writes, 2);
  EXPECT_EQ(detail(1),
            "Keywords cannot expand: this X server lets no program read the keys typed or type them (it lacks RECORD "
            "or XTEST). Snippets can still be inserted from the panel.");
  EXPECT_EQ(caption(), "0 of 3 done");

  view_->hide();
  // The answer changes only after the window is hidden, so a poll that was still running would
  // make a third write.
  permission_.trusted = true;
  scheduler_.advance(5s);
  EXPECT_EQ(*writes, 2) << "no poll while the window is hidden";
}

TEST_F(OnboardingWindow, TheLoginSwitchWritesTheSettingAndTheStepFollowsAtOnce) {
  open();
  QTest::mouseClick(view_->loginSwitch(), Qt::LeftButton);
  EXPECT_TRUE(model().settings->launchAtLogin);
  EXPECT_EQ(caption(), "1 of 3 done");
  EXPECT_EQ(badgesDone(), (std::vector<bool>{false, false, true}));
  // The opposite direction: a change made in the model, not by a click, must move the switch and
  // the count.
  model().settings.modify([](AppSettings& s) { s.launchAtLogin = false; });
  EXPECT_FALSE(view_->loginSwitch()->isChecked());
  EXPECT_EQ(caption(), "0 of 3 done");
}

TEST_F(OnboardingWindow, GetStartedFinishesAndReturnDoesSoOnlyOutsideThePracticeField) {
  open();
  QTest::mouseClick(view_->getStartedButton(), Qt::LeftButton);
  EXPECT_EQ(finished_, 1);

  field()->setFocus();
  ASSERT_TRUE(view_->practiceFocused());
  // The key is sent to the field itself. If it travelled on to the window, finished_ would become
  // 2 here.
  QTest::keyClick(field(), Qt::Key_Return);
  EXPECT_EQ(finished_, 1);

  // Takes the focus out of the practice field, since Return is judged by where the focus is.
  view_->getStartedButton()->setFocus();
  ASSERT_FALSE(view_->practiceFocused());
  QTest::keyClick(view_.get(), Qt::Key_Return);
  EXPECT_EQ(finished_, 2);
  EXPECT_EQ(model().settings->hasCompletedOnboarding, false) << "finishing is the caller's business";
}

using OnboardingPractice = OnboardingWindow;

TEST_F(OnboardingPractice, TypingTheApplicationLetterByLetterMarksTheFirstExampleAtItsThirdLetter) {
  open();
  EXPECT_EQ(view_->practice()->exampleButtons()[0]->example().query, "fir") << "the default browser";
  field()->setFocus();
  std::vector<QString> captions;
  // The caption is read after each letter. "f" and "fi" are too short to count as the example, and
  // "fir" is the first text that does.
  for (const char* letter : {"f", "i", "r"}) {
    QTest::keyClicks(field(), letter);
    captions.push_back(triedCaption());
  }
  EXPECT_EQ(captions, (std::vector<QString>{"0 of 6 tried", "0 of 6 tried", "1 of 6 tried"}));
  EXPECT_EQ(interpretation().title, "Firefox ESR");
  // Three deletions empty the field, so the row goes idle while the example keeps its check.
  for (int i = 0; i < 3; ++i) QTest::keyClick(field(), Qt::Key_Backspace);
  EXPECT_TRUE(view_->practice()->exampleButtons()[0]->isDone()) << "deleting leaves it checked";
  EXPECT_TRUE(interpretation().idle);
}

TEST_F(OnboardingPractice, ClickingAnExampleFillsAndFocusesTheFieldOnce) {
  open();
  // Puts the focus elsewhere first, so that the focus found in the field later must come from the
  // click.
  view_->getStartedButton()->setFocus();
  ExampleButton* calculate = view_->practice()->exampleButtons()[2];
  ASSERT_EQ(calculate->example().query, "12*7");
  EXPECT_EQ(calculate->toolTip(), "Try “12*7”: calculates; Enter copies it");
  QTest::mouseClick(calculate, Qt::LeftButton);
  EXPECT_EQ(field()->text(), "12*7");
  EXPECT_TRUE(view_->practiceFocused());
  EXPECT_TRUE(calculate->isDone());
  EXPECT_EQ(triedCaption(), "1 of 6 tried");
  EXPECT_EQ(interpretation().title, "84");
  EXPECT_EQ(interpretation().subtitle, "Enter copies it");

  QTest::mouseClick(calculate, Qt::LeftButton);
  // The tried examples form a set keyed by their query, so a second click on the same one adds
  // nothing.
  EXPECT_EQ(view_->tried(), (std::set<std::string>{"12*7"}));
  EXPECT_EQ(triedCaption(), "1 of 6 tried");
  EXPECT_EQ(finished_, 0);
}

TEST_F(OnboardingPractice, TheRowReadsTheModelsClipboardAndSearch) {
  open();
  // QLineEdit::setText emits textChanged but not textEdited, so the row must also follow text that
  // nobody typed.
  field()->setText("CLIPBOARD");
  EXPECT_EQ(interpretation().subtitle, "Everything you copy, newest first");
  ClipboardItem copied;
  copied.id = "one";
  copied.text = "hello";
  // The text in the field stays the same. The row has to change because the model did.
  model().addClipboardItem(copied);
  EXPECT_EQ(interpretation().subtitle, "1 recent items, newest first") << "a new entry shows at once";

  // The launcher answers an unknown word with its web-search fallbacks: the first is shown.
  field()->setText("zzqx");
  // The straight quotes belong to the launcher's own result title. The window's own sentence,
  // further down, uses curly ones, which tells the two sources apart.
  EXPECT_EQ(interpretation().title, "Search Google for 'zzqx'");
  EXPECT_EQ(interpretation().subtitle, "https://www.google.com/search?q=zzqx");
  // Without fallbacks the launcher has no row at all, and the window says what is left.
  model().settings.modify([](AppSettings& s) { s.search.showFallbacks = false; });
  // The text is untouched here as well: switching the fallbacks off in the settings is enough to
  // renew the row.
  EXPECT_EQ(interpretation().title, "Search Google for “zzqx”");
  EXPECT_EQ(interpretation().subtitle, "Fallback when nothing else matches");
  EXPECT_EQ(interpretation().symbol, "globe");
  EXPECT_FALSE(interpretation().idle);
}
}  // namespace
}  // namespace vesk::testing

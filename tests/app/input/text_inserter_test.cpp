// Text insertion and reading the selection over an in-memory clipboard, a recording key
// poster, a settable active application and a hand-moved clock.
#include <gtest/gtest.h>

#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "services/text_inserter.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::PostedKey;
using testing::ctrlV;
using testing::ctrlC;
using testing::shiftInsert;

// Comes last in a text that is to be replaced again, and in the earlier content once it is put
// back. An ordinary copy left for the user lacks it, and comparing the whole content is how the
// tests tell the two apart.
const ClipboardFormat transientMarker{"org.nspasteboard.TransientType", {}};

// The last field decides the paste key: ordinary gets Ctrl+V, terminal and unknown get
// Shift+Insert. The number is the window id, by which a test asks for a window to be activated.
ActiveApplication editor{7, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary};
ActiveApplication terminal{9, "org.gnome.Terminal", "Terminal", PasteTarget::terminal};
ActiveApplication launcher{3, "VeskLauncher", "Vesk Launcher", PasteTarget::ordinary};
// A terminal that neither a desktop entry nor the class list knows (Debian's weston-terminal).
ActiveApplication unnamed{11, "", "weston-terminal", PasteTarget::unknown};

// Pairs each element of the first list with each of the second, the first list varying slowest.
// Two applications and four cases make eight runs.
template <class A, class B>
std::vector<std::pair<A, B>> everyPair(const std::vector<A>& as, const std::vector<B>& bs) {
  std::vector<std::pair<A, B>> out;
  for (const A& a : as)
    for (const B& b : bs) out.emplace_back(a, b);
  return out;
}

class TextInserterTest : public ::testing::Test {
 protected:
  // Each test starts with the user's copy on the clipboard and the editor in front. The primary
  // selection is left unset, so tests that need one set it themselves.
  TextInserterTest() {
    clipboard.copyFromOutside(userContent);
    applications.setActive(editor);
  }

  // A case of a table begins: nothing counted, `app` in front, the user's copy and selection.
  void startOver(const std::optional<ActiveApplication>& app) {
    // Clears what the case before left in the shared fakes. The switches of the clipboard, such as
    // readAtOnce and holdReads, are not touched here; a test that changes them sets them back
    // itself where a later case depends on it.
    completions = 0;
    outcomes.clear();
    notifications.clear();
    keys.posted.clear();
    applications.setActive(app);
    clipboard.copyFromOutside(userContent);
    clipboard.selectFromOutside("user words");
  }

  // Two formats, so that a restore which kept the text alone would show. The image starts with a
  // byte that is not valid UTF-8 and is given with its length of 9 bytes, so it has to come back
  // as raw bytes.
  ClipboardSnapshot userContent{{"text/plain", "user text"}, {"image/png", QByteArray("\x89PNG fake", 9)}};
  testing::MemoryClipboard clipboard;
  testing::RecordingKeyPoster keys;
  testing::FakeActiveApplicationTracker applications;
  testing::FakeScheduler scheduler;
  testing::RecordingNotifications notifications;
  // Built from the five fakes above, so it is declared after them and destroyed before them.
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler, notifications}};
  int completions = 0;
  std::vector<Insertion> outcomes;  // what each completion was told
  std::function<void(Insertion)> complete = [this](Insertion outcome) {
    ++completions;
    outcomes.push_back(outcome);
  };
};

TEST_F(TextInserterTest, APasteWithRestoreGivesBackEveryFormatMarkedTransient) {
  inserter.insert("Hello", true, complete);
  // The key goes out inside insert() itself: the editor is already in front, the key can reach it,
  // and the earlier content is read at once, so there is nothing to wait for.
  EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlV});
  EXPECT_EQ(clipboard.text(), "Hello");
  EXPECT_EQ(clipboard.content().back(), transientMarker);  // the pasted text is not history
  // One second covers both of the inserter's own writes, the text now and the restore 350 ms
  // later, so neither is taken for a copy by the user.
  EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), scheduler.now().adding(1.0));

  // 349 ms and then 1 ms pin the restore to exactly 350 ms. The completion comes with the restore,
  // not with the paste key.
  scheduler.advance(349ms);
  EXPECT_EQ(clipboard.text(), "Hello");
  EXPECT_EQ(completions, 0);
  scheduler.advance(1ms);
  ClipboardSnapshot expected = userContent;
  expected.push_back(transientMarker);
  EXPECT_EQ(clipboard.content(), expected);
  EXPECT_EQ(completions, 1);
}

const std::string pressCtrlV = "Copied — press Ctrl+V to paste";
const std::string pressEitherKey = "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere";

// The application in front, the key that pastes there, and what the user is told to press when
// the text waits for them: Ctrl+V only where the application is known not to be a terminal.
struct Target {
  const char* what;
  std::optional<ActiveApplication> app;
  PostedKey key;
  std::string told;
};
const std::vector<Target> targets = {
    {"an editor", editor, ctrlV, pressCtrlV},
    {"a terminal", terminal, shiftInsert, pressEitherKey},
    {"an application neither an entry nor the class list names", unnamed, shiftInsert, pressEitherKey},
    {"an application the desktop does not name", std::nullopt, shiftInsert, pressEitherKey},
};

TEST_F(TextInserterTest, WhereNoKeyReachesTheWindowTheTextStaysOnTheClipboardAndTheUserIsTold) {
  keys.reachable = false;
  for (const Target& target : targets) {
    for (bool restore : {true, false}) {
      SCOPED_TRACE(std::string(target.what) + (restore ? ", with restore" : ", without restore"));
      completions = 0;
      notifications.clear();
      applications.setActive(target.app);
      clipboard.copyFromOutside(userContent);
      inserter.insert("Hello", restore, complete);
      // Longer than any wait in the insertion, so a late key or a restore would have shown by now.
      scheduler.advance(5s);
      EXPECT_TRUE(keys.posted.empty());
      // An ordinary copy, never restored: the user pastes it.
      EXPECT_EQ(clipboard.content(), (ClipboardSnapshot{{"text/plain", "Hello"}}));
      EXPECT_EQ(completions, 1);
      EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{{target.told, ""}}));
    }
  }
}

TEST_F(TextInserterTest, TextNothingReadsAfterThePasteKeyStaysForTheUserAndNothingIsRestored) {
  // The fake window now leaves the text unread when the paste key arrives. This holds for the
  // whole table, so the inserter runs into the end of its wait each time.
  clipboard.readAtOnce = false;
  for (const Target& target : targets) {
    for (bool restore : {true, false}) {
      SCOPED_TRACE(std::string(target.what) + (restore ? ", with restore" : ", without restore"));
      startOver(target.app);
      inserter.insert("Hello", restore, complete);
      EXPECT_EQ(keys.posted, std::vector<PostedKey>{target.key});
      // One millisecond before the end of the wait the inserter must still be silent, as the
      // window may yet read the text.
      scheduler.advance(TextInserter::readWait - 1ms);
      EXPECT_TRUE(notifications.posted().empty());
      EXPECT_EQ(completions, 0);
      scheduler.advance(1ms);
      EXPECT_EQ(clipboard.content(), (ClipboardSnapshot{{"text/plain", "Hello"}}));
      // For the editor the text went to the clipboard alone, so the user's selection is untouched.
      // The other targets get Shift+Insert, which may paste from the primary selection, so the
      // text was put there too and stays there.
      EXPECT_EQ(clipboard.selectedText(), target.app == editor ? "user words" : "Hello");
      EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{{target.told, ""}}));
      EXPECT_EQ(completions, 1);
      scheduler.advance(5s);
      EXPECT_EQ(clipboard.text(), "Hello") << "nothing is restored later either";
    }
  }
}

TEST_F(TextInserterTest, ACopyMadeWhileThePasteWentUnreadStaysAndNothingIsSaid) {
  clipboard.readAtOnce = false;
  inserter.insert("Hello", true, complete);
  scheduler.advance(1s);
  // The clipboard no longer holds the inserted text. Restoring would destroy the newer copy, and
  // advice to paste would have the user paste the wrong thing, so the insertion just completes.
  clipboard.copyFromOutside({{"text/plain", "copied meanwhile"}});
  scheduler.advance(TextInserter::readWait);
  EXPECT_EQ(clipboard.text(), "copied meanwhile");
  EXPECT_TRUE(notifications.posted().empty());
  EXPECT_EQ(completions, 1);
}

// GNOME's mutter reads each new copy at once, to keep it: a read that came before the paste key
// or right after it must not pass for the paste's.
TEST_F(TextInserterTest, TheDesktopsOwnReadOfEachCopyIsNotAPaste) {
  clipboard.readAtOnce = false;
  clipboard.setDesktopReadsEachCopy(true);
  applications.setActive(std::nullopt);
  struct Case {
    const char* what;
    // Unset means that the desktop never reads. The key then goes out when desktopReadWait is
    // over, so a silent desktop delays a paste but does not stop it.
    std::optional<std::chrono::milliseconds> desktopReadsAfter;  // of the write
    std::chrono::milliseconds keyAfter;
    bool applicationPastes;
    std::optional<std::string> afterwards;
    std::size_t told;
  };
  // The key is held back until the desktop has read the text, so that a read after the key can be
  // put down to the application. In the second case the desktop's read is the only one, so the
  // text stays and the user is told.
  const std::vector<Case> cases = {
      {"the desktop reads at once, the application pastes", 0ms, 20ms, true, "user text", 0},
      {"the desktop reads at once, the key pastes nothing", 0ms, 20ms, false, "Hello", 1},
      {"the desktop reads late, the application pastes", 90ms, 100ms, true, "user text", 0},
      {"the desktop never reads", std::nullopt, TextInserter::desktopReadWait, true, "user text", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    notifications.clear();
    clipboard.copyFromOutside(userContent);
    // Plays the desktop reading at the moment of the write. It looks for "Hello" so that it does
    // not read the restored content as well, and the subscription has to live until the case ends.
    auto desktop = clipboard.onChange([&] {
      if (c.desktopReadsAfter == 0ms && clipboard.text() == "Hello") clipboard.readFromOutside();
    });
    // Plays the window reading the text as soon as the key reaches it, which is after the
    // desktop's read in each of these cases.
    keys.onKey = [&](const PostedKey&) {
      if (c.applicationPastes) clipboard.readFromOutside();
    };
    inserter.insert("Hello", true, complete);
    if (c.desktopReadsAfter && *c.desktopReadsAfter > 0ms) {
      scheduler.advance(*c.desktopReadsAfter);
      clipboard.readFromOutside();
    }
    // Stops one millisecond before the key is due, counted from the desktop's read. In the third
    // case that is 100 - 90 - 1 = 9 ms after it, and the key follows at 100 ms.
    scheduler.advance(c.keyAfter - c.desktopReadsAfter.value_or(0ms) - 1ms);
    EXPECT_TRUE(keys.posted.empty());
    scheduler.advance(1ms);
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{shiftInsert});
    scheduler.advance(TextInserter::readWait);
    EXPECT_EQ(clipboard.text(), c.afterwards);
    EXPECT_EQ(notifications.posted().size(), c.told);
  }
}

// The clipboard's and the selection's earlier content is read before the text is offered; an
// owner that answers late holds the paste back until it has (earlierReadWait at most), and one
// that never answers costs the earlier content, which the user is told of once the window has
// read the text after the paste key, while the text still goes in. Where the key pasted nothing,
// the user is told to paste the text, never that it went in.
TEST_F(TextInserterTest, AnOwnerThatDoesNotAnswerCostsTheEarlierContentAndTheUserIsTold) {
  struct Case {
    const char* what;
    std::optional<ActiveApplication> app;
    // What the silent owner does one millisecond before the wait is over. It is run after the
    // insertion has asked for the earlier content and before any key has gone.
    std::function<void(testing::MemoryClipboard&)> owner;  // once the reads are under way
    ClipboardSnapshot clipboardAfter;
    std::string selectionAfter;
    std::vector<std::pair<std::string, std::string>> told;
    bool read = true;  // the window reads the text at the paste key
  };
  ClipboardSnapshot restored = userContent;
  restored.push_back(transientMarker);
  const ClipboardSnapshot inserted{{"text/plain", "Hello"}};  // an ordinary copy: clipboard managers keep it
  // The owner handed over its text and then stopped, so the text comes back and the image is lost.
  // A partial restore is marked transient like a full one.
  ClipboardSnapshot partly{userContent[0], transientMarker};
  auto answers = [](testing::MemoryClipboard& owner) { owner.answerHeldReads(); };
  auto hangs = [](testing::MemoryClipboard& owner) { owner.giveUpHeldReads(); };
  auto stopsAfterItsText = [](testing::MemoryClipboard& owner) { owner.giveUpHeldReads(1); };
  const std::vector<std::pair<std::string, std::string>> lost{{kEarlierClipboardLost, kEarlierClipboardLostWhy}};
  const std::vector<std::pair<std::string, std::string>> partlyLost{
      {kEarlierClipboardPartlyLost, kEarlierClipboardPartlyLostWhy}};
  // Where nothing came back there is nothing to restore, so the inserted text stays as an ordinary
  // copy. In a terminal it stays in the primary selection too, in place of the words whose owner
  // never answered.
  const std::vector<Case> cases = {
      {"answered late, in an editor", editor, answers, restored, "user words", {}},
      {"answered late, in a terminal", terminal, answers, restored, "user words", {}},
      {"never answered, in an editor", editor, hangs, inserted, "user words", lost},
      {"never answered, in a terminal", terminal, hangs, inserted, "Hello", lost},
      {"stopped after its text, in an editor", editor, stopsAfterItsText, partly, "user words", partlyLost},
      {"never answered, and the key pasted nothing", editor, hangs, inserted, "user words", {{pressCtrlV, ""}}, false},
      // Last: its reads stay held.
      {"still silent when the wait ends, in a terminal", terminal,
       [&](testing::MemoryClipboard&) { scheduler.advance(1ms); }, inserted, "Hello", lost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver(c.app);
    clipboard.holdReads = true;
    inserter.insert("Hello", true, complete);
    scheduler.advance(TextInserter::earlierReadWait - 1ms);
    EXPECT_TRUE(keys.posted.empty()) << "nothing goes before the earlier content is read";
    EXPECT_TRUE(notifications.posted().empty());
    // Asked together, the two owners share a single earlierReadWait. One after the other, two
    // silent owners would hold the paste back twice as long.
    EXPECT_EQ(clipboard.heldReads(), 2u) << "the clipboard and the selection are read at once";
    // Has to be set before the owner acts: its answer, or its giving up, sends the paste key at
    // once, and the fake window decides at that moment whether it reads.
    clipboard.readAtOnce = c.read;
    c.owner(clipboard);
    clipboard.holdReads = false;
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{c.app == editor ? ctrlV : shiftInsert});
    EXPECT_TRUE(notifications.posted().empty()) << "nothing is said before the window reads the text";
    scheduler.advance(TextInserter::readWait);
    clipboard.readAtOnce = true;
    EXPECT_EQ(notifications.posted(), c.told);
    EXPECT_EQ(clipboard.content(), c.clipboardAfter);
    EXPECT_EQ(clipboard.selectedText(), c.selectionAfter);
    EXPECT_EQ(completions, 1);
  }
}

// The paste key went, but the window was busy: the user is told to paste, and the advice is taken
// back as soon as the window reads the text after all, so that the text does not come twice.
TEST_F(TextInserterTest, TheAdviceToPasteIsTakenBackWhenTheWindowReadsTheTextLate) {
  clipboard.readAtOnce = false;
  const std::vector<std::pair<std::string, std::string>> advice{{pressCtrlV, ""}};
  const std::vector<std::pair<std::string, std::string>> none;
  struct Case {
    const char* what;
    bool desktopReadsEachCopy;
    // Counted from the moment the advice appears, not from the paste key.
    std::optional<std::chrono::milliseconds> readAfterAdvice;
    bool copiedMeanwhile;
    bool withdrawn;
  };
  // The advice is withdrawn while the text is still on the clipboard and the watch is running. A
  // read after lateReadWait, or after another copy took the place of the text, changes nothing.
  const std::vector<Case> cases = {
      {"read two seconds later", false, 2s, false, true},
      {"read at the last look", false, PasteAdvice::lateReadWait, false, true},
      {"read where the desktop reads each copy", true, 2s, false, true},
      {"never read", false, std::nullopt, false, false},
      {"read after the watch ended", false, PasteAdvice::lateReadWait + 1s, false, false},
      {"read once another copy took its place", false, 2s, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notifications.clear();
    clipboard.setDesktopReadsEachCopy(c.desktopReadsEachCopy);
    clipboard.copyFromOutside(userContent);
    // Where the desktop reads each copy it reads the text left as the user's own copy too, a
    // moment after it is written.
    auto desktop = clipboard.onChange([&] {
      // Matches the exact content without the transient mark, which is the text as left for the
      // user and not as offered for the paste. This read comes 100 ms later and must not be
      // mistaken for the window's, so the advice has to survive it.
      if (c.desktopReadsEachCopy && clipboard.content() == ClipboardSnapshot{{"text/plain", "Hello"}})
        scheduler.after(100ms, [&] { clipboard.readFromOutside(); });
    });
    inserter.insert("Hello", true, complete);
    // The time until the advice appears. Where the desktop reads each copy but has not read this
    // one, the key itself waits for desktopReadWait first, and readWait starts after it.
    scheduler.advance((c.desktopReadsEachCopy ? TextInserter::desktopReadWait : 0ms) + TextInserter::readWait);
    EXPECT_EQ(notifications.posted(), advice);
    if (c.copiedMeanwhile) clipboard.copyFromOutside({{"text/plain", "copied meanwhile"}});
    if (c.readAfterAdvice) {
      // Stops one look short of the chosen moment and then lets the window read, so that the next
      // look, at exactly readAfterAdvice, is the one that finds the read.
      scheduler.advance(*c.readAfterAdvice - PasteAdvice::lookEvery);
      EXPECT_EQ(notifications.withdrawn(), none);
      clipboard.readFromOutside();
    }
    scheduler.advance(PasteAdvice::lookEvery);
    EXPECT_EQ(notifications.withdrawn(), c.withdrawn ? advice : none);
    // Lets the watch of this case run out, so that it cannot withdraw anything while the next case
    // is under way.
    scheduler.advance(PasteAdvice::lateReadWait + 1s);
    clipboard.setDesktopReadsEachCopy(false);
  }
}

TEST_F(TextInserterTest, ACopyMadeBeforeTheRestoreStays) {
  inserter.insert("Hello", true, complete);
  scheduler.advance(100ms);
  clipboard.copyFromOutside({{"text/plain", "copied meanwhile"}});
  // 100 + 250 ms reach the moment of the restore. It finds a copy that is not the inserted text
  // and leaves it alone, but the completion is still due.
  scheduler.advance(250ms);
  EXPECT_EQ(clipboard.text(), "copied meanwhile");
  EXPECT_EQ(completions, 1);
}

TEST_F(TextInserterTest, AnApplicationThatReadsThePasteLateStillGetsTheText) {
  clipboard.readAtOnce = false;
  struct Case {
    const char* what;
    std::optional<std::chrono::milliseconds> readAfter;
    std::chrono::milliseconds restoredAfter;
  };
  // The text is kept well past the usual 350 ms while nobody has read it. A read at 1000 ms brings
  // the restore at 1010 ms, and one at 2990 ms is still in time for the end at 3000 ms.
  for (const Case& c : {Case{"read after a second", 1000ms, 1010ms}, Case{"read at the last moment", 2990ms, 3000ms}}) {
    SCOPED_TRACE(c.what);
    completions = 0;
    clipboard.copyFromOutside(userContent);
    inserter.insert("Hello", true, complete);
    if (c.readAfter) {
      scheduler.advance(*c.readAfter);
      clipboard.readFromOutside();
    }
    // Counted from the read: 1010 - 1000 - 1 = 9 ms later the text is still there, and one more
    // millisecond brings the restore and the completion.
    scheduler.advance(c.restoredAfter - c.readAfter.value_or(0ms) - 1ms);
    EXPECT_EQ(clipboard.text(), "Hello");
    EXPECT_EQ(completions, 0);
    scheduler.advance(1ms);
    EXPECT_EQ(clipboard.text(), "user text");
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TextInserterTest, WithoutRestoreTheTextStaysAsAnOrdinaryCopy) {
  inserter.insert("Hello", false, complete);
  // There is one write to cover and no restore to follow, so 0.2 seconds are enough here, against
  // 1.0 with a restore. A copy the user makes soon after is then noticed.
  EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), scheduler.now().adding(0.2));
  scheduler.advance(1s);
  EXPECT_EQ(clipboard.content(), (ClipboardSnapshot{{"text/plain", "Hello"}}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TextInserterTest, AnEmptyClipboardComesBackEmpty) {
  clipboard.copyFromOutside({});
  inserter.insert("Hello", true, complete);
  scheduler.advance(350ms);
  // Nothing was there, so nothing is written back, not even the transient mark that a restored
  // copy carries.
  EXPECT_TRUE(clipboard.content().empty());
}

TEST_F(TextInserterTest, ATerminalOrAnUnknownApplicationGetsShiftInsertWithTheTextInBothSelectionsAndBothComeBack) {
  struct Case {
    const char* what;
    bool restore;
    // Runs between the paste and the restore, as the user or another program might.
    std::function<void()> meanwhile;
    std::optional<std::string> text;
    std::string selection;
  };
  // The clipboard and the primary selection are judged apart. Newer words in one stay, while the
  // other, still holding the inserted text, gets its earlier content back.
  const std::vector<Case> cases = {
      {"restored", true, [] {}, "user text", "user words"},
      {"selected meanwhile", true, [&] { clipboard.selectFromOutside("newer words"); }, "user text", "newer words"},
      {"copied meanwhile", true,
       [&] {
         clipboard.copyFromOutside({{"text/plain", "newer copy"}});
       },
       "newer copy", "user words"},
      {"not restored", false, [] {}, "ls -l", "ls -l"},
  };
  for (const auto& [app, c] : everyPair(std::vector<std::optional<ActiveApplication>>{terminal, std::nullopt}, cases)) {
    SCOPED_TRACE(std::string(c.what) + (app ? " in a terminal" : " where the application is unknown"));
    applications.setActive(app);
    clipboard.copyFromOutside(userContent);
    clipboard.selectFromOutside("user words");
    keys.posted.clear();
    inserter.insert("ls -l", c.restore, complete);
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{shiftInsert});
    EXPECT_EQ(clipboard.text(), "ls -l");
    EXPECT_EQ(clipboard.selectedText(), "ls -l");
    c.meanwhile();
    scheduler.advance(TextInserter::restoreDelay);
    EXPECT_EQ(clipboard.text(), c.text);
    EXPECT_EQ(clipboard.selectedText(), c.selection);
  }
  // Two applications times four cases, each insertion having completed once, with or without a
  // restore.
  EXPECT_EQ(completions, 8);
}

TEST_F(TextInserterTest, TheTargetWindowIsActivatedBeforeThePaste) {
  // Tells the fake which application is in front once a window id has been activated.
  applications.windows = {{editor.window, editor}, {terminal.window, terminal}};
  struct Case {
    ActiveApplication target;
    bool refuses;
    std::chrono::milliseconds pastedAfter;
    PostedKey key;
  };
  // An activation that works is followed by the paste after 20 ms. One that is refused is waited
  // for until 300 ms, and then the paste goes to the window in front, which is still the launcher.
  for (const Case& c :
       {Case{editor, false, 20ms, ctrlV}, Case{terminal, false, 20ms, shiftInsert}, Case{editor, true, 300ms, ctrlV}}) {
    SCOPED_TRACE(c.target.name + (c.refuses ? " refusing" : ""));
    applications.setActive(launcher);
    applications.refuseActivation = c.refuses;
    applications.activations.clear();
    keys.posted.clear();
    std::optional<WindowId> activeAtPaste;
    // Notes the window in front at the instant of the key, since what matters is where the key
    // lands and not what is active afterwards.
    keys.onKey = [&](const PostedKey&) { activeAtPaste = applications.current()->window; };

    auto start = scheduler.elapsed();
    inserter.insert("text", true, complete, c.target.window);
    EXPECT_EQ(applications.activations, std::vector<WindowId>{c.target.window});
    scheduler.advance(c.pastedAfter - 1ms);
    EXPECT_TRUE(keys.posted.empty());
    scheduler.advance(1ms);
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{c.key});
    EXPECT_EQ(scheduler.elapsed() - start, c.pastedAfter);
    EXPECT_EQ(activeAtPaste, c.refuses ? launcher.window : c.target.window);
    // Lets the restore at 350 ms finish, so that it does not fall into the next case.
    scheduler.advance(1s);
  }
  EXPECT_EQ(completions, 3);
}

TEST_F(TextInserterTest, TheTriggerIsErasedRightBeforeThePasteAndOnlyWithIt) {
  applications.windows = {{editor.window, editor}};
  const PostedKey backspace{51, 0};
  for (bool copiedMeanwhile : {false, true}) {
    SCOPED_TRACE(copiedMeanwhile ? "another program copied while the window came back" : "the paste follows");
    applications.setActive(launcher);
    keys.posted.clear();
    completions = 0;
    // The last argument is how many characters of the trigger to erase, and three backspaces are
    // expected for it. They must not go out yet: the launcher is still in front and would receive
    // them.
    inserter.insert("text", true, complete, editor.window, 3);
    EXPECT_TRUE(keys.posted.empty());
    // The clipboard no longer holds the text, so the key would paste something else. The trigger
    // then stays as well, since erasing it would leave the user with neither, and the insertion
    // completes at once.
    if (copiedMeanwhile) clipboard.copyFromOutside({{"text/plain", "newer copy"}});
    scheduler.advance(20ms);
    EXPECT_EQ(keys.posted, copiedMeanwhile ? std::vector<PostedKey>{}
                                           : (std::vector<PostedKey>{backspace, backspace, backspace, ctrlV}));
    EXPECT_EQ(completions, copiedMeanwhile ? 1 : 0);
    scheduler.advance(TextInserter::restoreDelay);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clipboard.text(), copiedMeanwhile ? "newer copy" : "user text");
  }
}

TEST_F(TextInserterTest, TheSelectionIsThePrimarySelectionWhenItHoldsText) {
  clipboard.selectFromOutside("selected words");
  auto count = clipboard.changeCount();
  std::optional<std::string> result;
  inserter.selectedText([&](std::string text) { result = text; });
  scheduler.advance(0ms);
  EXPECT_EQ(result, "selected words");
  EXPECT_TRUE(keys.posted.empty());
  // Reading the primary selection leaves the clipboard alone: no key is posted and nothing is
  // written.
  EXPECT_EQ(clipboard.changeCount(), count);
}

TEST_F(TextInserterTest, ATerminalIsNeverSentCtrlCNorAnApplicationThatMayBeOne) {
  for (const std::optional<ActiveApplication>& app : {std::optional(terminal), std::optional<ActiveApplication>()}) {
    SCOPED_TRACE(app ? "a terminal" : "an application the desktop does not name");
    // No primary selection was set, so copying with a key would be the one way left. In a terminal
    // Ctrl+C interrupts the running program, so the answer is an empty text instead; the optional
    // tells that answer from none at all.
    applications.setActive(app);
    std::optional<std::string> result;
    inserter.selectedText([&](std::string text) { result = text; });
    scheduler.advance(1s);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(keys.posted.empty());
  }
}

TEST_F(TextInserterTest, WithoutPrimaryTheSelectionIsCopiedAndTheClipboardPutBack) {
  ClipboardSnapshot restored = userContent;
  restored.push_back(transientMarker);
  for (bool copies : {true, false}) {
    SCOPED_TRACE(copies ? "the application copies" : "nothing is copied");
    clipboard.copyFromOutside(userContent);
    keys.posted.clear();
    // Plays the application that answers Ctrl+C with a copy of its own, or one that ignores the
    // key.
    keys.onKey = [&](const PostedKey&) {
      if (copies) clipboard.copyFromOutside({{"text/plain", "from the app"}});
    };
    std::optional<std::string> result;
    inserter.selectedText([&](std::string text) { result = text; });
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlC});
    EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), scheduler.now().adding(1.0));
    // The application has 200 ms to copy. When they are over the result is given and the user's
    // content is back, marked transient, even if nothing was copied in between.
    scheduler.advance(199ms);
    EXPECT_FALSE(result);
    scheduler.advance(1ms);
    EXPECT_EQ(result, copies ? "from the app" : "");
    EXPECT_EQ(clipboard.content(), restored);
  }
}

TEST_F(TextInserterTest, TheSelectionIsNotCopiedOverAClipboardThatCannotBeRead) {
  clipboard.holdReads = true;
  std::optional<std::string> result;
  inserter.selectedText([&](std::string text) { result = text; });
  // The reads come one after the other here, unlike those of an insertion: the clipboard is asked
  // for once the primary selection has turned out empty, since it matters only if Ctrl+C is to be
  // sent.
  clipboard.answerHeldReads();  // PRIMARY is empty
  EXPECT_EQ(clipboard.heldReads(), 1u) << "the clipboard is read before Ctrl+C";
  // Ctrl+C would overwrite content that could not be put back afterwards. The key is therefore not
  // sent, the clipboard stays as it was, and the caller gets an empty text while the user is told
  // why.
  clipboard.giveUpHeldReads();
  EXPECT_EQ(result, "");
  EXPECT_TRUE(keys.posted.empty());
  EXPECT_EQ(clipboard.content(), userContent);
  EXPECT_EQ(notifications.posted(),
            (std::vector<std::pair<std::string, std::string>>{{kSelectionNotCopied, kSelectionNotCopiedWhy}}));
}

}  // namespace
}  // namespace vesk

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

const PostedKey ctrlV{9, EventFlags::command};
const PostedKey shiftInsert{114, EventFlags::shift};
const PostedKey ctrlC{8, EventFlags::command};
const ClipboardFormat transientMarker{"org.nspasteboard.TransientType", {}};

ActiveApplication editor{7, "org.gnome.TextEditor", "Text Editor", false};
ActiveApplication terminal{9, "org.gnome.Terminal", "Terminal", true};
ActiveApplication launcher{3, "VeskLauncher", "Vesk Launcher", false};

class TextInserterTest : public ::testing::Test {
 protected:
  TextInserterTest() {
    clipboard.copyFromOutside(userContent);
    applications.setActive(editor);
  }

  ClipboardSnapshot userContent{{"text/plain", "user text"}, {"image/png", QByteArray("\x89PNG fake", 9)}};
  testing::MemoryClipboard clipboard;
  testing::RecordingKeyPoster keys;
  testing::FakeActiveApplicationTracker applications;
  testing::FakeScheduler scheduler;
  testing::RecordingNotifications notifications;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler, notifications}};
  int completions = 0;
  std::function<void()> complete = [this] { ++completions; };
};

TEST_F(TextInserterTest, APasteWithRestoreGivesBackEveryFormatMarkedTransient) {
  inserter.insert("Hello", true, complete);
  EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlV});
  EXPECT_EQ(clipboard.text(), "Hello");
  EXPECT_EQ(clipboard.content().back(), transientMarker);  // the pasted text is not history
  EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), scheduler.now().adding(1.0));

  scheduler.advance(349ms);
  EXPECT_EQ(clipboard.text(), "Hello");
  EXPECT_EQ(completions, 0);
  scheduler.advance(1ms);
  ClipboardSnapshot expected = userContent;
  expected.push_back(transientMarker);
  EXPECT_EQ(clipboard.content(), expected);
  EXPECT_EQ(completions, 1);
}

TEST_F(TextInserterTest, WhereNoKeyReachesTheWindowTheTextStaysOnTheClipboardAndTheUserIsTold) {
  keys.reachable = false;
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "with restore" : "without restore");
    completions = 0;
    clipboard.copyFromOutside(userContent);
    inserter.insert("Hello", restore, complete);
    scheduler.advance(5s);
    EXPECT_TRUE(keys.posted.empty());
    // An ordinary copy, never restored: the user pastes it.
    EXPECT_EQ(clipboard.content(), (ClipboardSnapshot{{"text/plain", "Hello"}}));
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(notifications.posted(),
            (std::vector<std::pair<std::string, std::string>>(2, {"Copied — press Ctrl+V to paste", ""})));
}

TEST_F(TextInserterTest, ACopyMadeBeforeTheRestoreStays) {
  inserter.insert("Hello", true, complete);
  scheduler.advance(100ms);
  clipboard.copyFromOutside({{"text/plain", "copied meanwhile"}});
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
  for (const Case& c : {Case{"read after a second", 1000ms, 1010ms}, Case{"never read", std::nullopt, 3000ms}}) {
    SCOPED_TRACE(c.what);
    completions = 0;
    clipboard.copyFromOutside(userContent);
    inserter.insert("Hello", true, complete);
    if (c.readAfter) {
      scheduler.advance(*c.readAfter);
      clipboard.readFromOutside();
    }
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
  EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), scheduler.now().adding(0.2));
  scheduler.advance(1s);
  EXPECT_EQ(clipboard.content(), (ClipboardSnapshot{{"text/plain", "Hello"}}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TextInserterTest, AnEmptyClipboardComesBackEmpty) {
  clipboard.copyFromOutside({});
  inserter.insert("Hello", true, complete);
  scheduler.advance(350ms);
  EXPECT_TRUE(clipboard.content().empty());
}

TEST_F(TextInserterTest, ATerminalGetsShiftInsertWithTheTextInBothSelectionsAndBothComeBack) {
  applications.setActive(terminal);
  struct Case {
    const char* what;
    bool restore;
    std::function<void()> meanwhile;
    std::optional<std::string> text;
    std::string selection;
  };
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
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
  EXPECT_EQ(completions, 4);
}

TEST_F(TextInserterTest, TheTargetWindowIsActivatedBeforeThePaste) {
  applications.windows = {{editor.window, editor}, {terminal.window, terminal}};
  struct Case {
    ActiveApplication target;
    bool refuses;
    std::chrono::milliseconds pastedAfter;
    PostedKey key;
  };
  for (const Case& c :
       {Case{editor, false, 20ms, ctrlV}, Case{terminal, false, 20ms, shiftInsert}, Case{editor, true, 300ms, ctrlV}}) {
    SCOPED_TRACE(c.target.name + (c.refuses ? " refusing" : ""));
    applications.setActive(launcher);
    applications.refuseActivation = c.refuses;
    applications.activations.clear();
    keys.posted.clear();
    std::optional<WindowId> activeAtPaste;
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
    inserter.insert("text", true, complete, editor.window, 3);
    EXPECT_TRUE(keys.posted.empty());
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
  EXPECT_EQ(clipboard.changeCount(), count);
}

TEST_F(TextInserterTest, ATerminalIsNeverSentCtrlC) {
  applications.setActive(terminal);
  std::optional<std::string> result;
  inserter.selectedText([&](std::string text) { result = text; });
  scheduler.advance(1s);
  EXPECT_EQ(result, "");
  EXPECT_TRUE(keys.posted.empty());
}

TEST_F(TextInserterTest, WithoutPrimaryTheSelectionIsCopiedAndTheClipboardPutBack) {
  ClipboardSnapshot restored = userContent;
  restored.push_back(transientMarker);
  for (bool copies : {true, false}) {
    SCOPED_TRACE(copies ? "the application copies" : "nothing is copied");
    clipboard.copyFromOutside(userContent);
    keys.posted.clear();
    keys.onKey = [&](const PostedKey&) {
      if (copies) clipboard.copyFromOutside({{"text/plain", "from the app"}});
    };
    std::optional<std::string> result;
    inserter.selectedText([&](std::string text) { result = text; });
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlC});
    EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), scheduler.now().adding(1.0));
    scheduler.advance(199ms);
    EXPECT_FALSE(result);
    scheduler.advance(1ms);
    EXPECT_EQ(result, copies ? "from the app" : "");
    EXPECT_EQ(clipboard.content(), restored);
  }
}

}  // namespace
}  // namespace vesk

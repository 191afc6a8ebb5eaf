// The snippet expander over a key tap the test types into, a recording key poster, an
// in-memory clipboard, a settable active application and a hand-moved clock: what resets
// the typed characters, what a trigger posts and pastes, the fill-in prompt, the launcher's
// pastes and when the tap exists at all.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/model_fixture.hpp"
#include "foundation/text.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_key_tap.hpp"
#include "platform/testing/fake_secure_fields.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "services/snippet_expander.hpp"
#include "support/snippets.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace vesk {
namespace {

// The prompt the expander has open, as the window the application shows.
FillInPrompt* openPrompt(SnippetExpander& expander) { return static_cast<FillInPrompt*>(expander.prompt()); }

using namespace std::chrono_literals;
using testing::PostedKey;
using testing::ctrlV;

const PostedKey backspace{51, 0};
const PostedKey leftArrow{123, 0};
const ActiveApplication editor{5, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary};

TapEvent key(std::string characters, std::optional<std::uint16_t> keyCode = 0, std::uint64_t flags = 0) {
  TapEvent event;
  event.keyCode = keyCode;
  event.characters = std::move(characters);
  event.flags = flags;
  return event;
}

TapEvent click() {
  TapEvent event;
  event.type = TapEvent::Type::mouseDown;
  return event;
}

TapEvent holdBegan() {
  TapEvent event;
  event.type = TapEvent::Type::holdBegan;
  return event;
}

class SnippetExpanderTest : public testing::ModelTest {
 protected:
  SnippetExpanderTest() {
    SnippetCollection collection;
    collection.prefix = ";";
    collection.snippets = {
        testing::makeSnippet("sig", "Best regards,\nAda", "Signature"),
        testing::makeSnippet("cafe\xCC\x81", "coffee"),                      // ends in e + combining acute
        testing::makeSnippet("ok\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "okay"),  // ends in thumbs up + skin tone
        testing::makeSnippet("dear", "Dear Ada{cursor}!!"),
        testing::makeSnippet("hi", "Hi {fill:Name}, from {fill:Company=ACME}", "Greeting"),
        testing::makeSnippet("clip", "[{clipboard}]"),
        testing::makeSnippet("long", std::string(SnippetExpander::typedLengthLimit + 1, 'x')),
    };
    model().snippetCollections.set({collection});
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    applications.setActive(editor);
  }

  SnippetExpander& expander() {
    if (!expander_) {
      expander_ = std::make_unique<SnippetExpander>(SnippetExpanderServices{model(), tap, keys, clipboard, applications,
                                                                            trust_, inserter, scheduler_, prompter,
                                                                            secureFields, notifications});
    }
    return *expander_;
  }
  // Types `typed` one Unicode scalar per key, as xdotool does.
  void type(const std::string& typed) {
    expander();
    for (char32_t scalar : text::scalars(typed)) tap.send(key(text::fromScalar(scalar)));
  }
  void send(const TapEvent& event) {
    expander();
    tap.send(event);
  }
  void setSnippetSettings(const std::function<void(SnippetSettings&)>& edit) {
    AppSettings settings = model().settings.get();
    edit(settings.snippets);
    model().settings.set(settings);
    scheduler_.advance(0ms);
  }
  bool expanded() const { return std::find(keys.posted.begin(), keys.posted.end(), ctrlV) != keys.posted.end(); }
  std::size_t count(const PostedKey& wanted) const {
    return std::count(keys.posted.begin(), keys.posted.end(), wanted);
  }

  testing::FakeKeyTap tap;
  testing::FakeSecureFields secureFields;
  testing::RecordingKeyPoster keys;
  testing::MemoryClipboard clipboard;
  testing::FakeActiveApplicationTracker applications;
  testing::RecordingNotifications notifications;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler_, notifications}};
  WindowFillInPrompter prompter;
  std::unique_ptr<SnippetExpander> expander_;
};

// The characters of the snippets that may be typed as keys go to the poster to be kept bound,
// when the expander starts and whenever the snippets or the settings change: not those of a
// snippet with several lines or too long to type, and none while keywords do not expand.
TEST_F(SnippetExpanderTest, TheCharactersOfSnippetsTypedAsKeysAreKeptBound) {
  expander();
  ASSERT_FALSE(keys.kept.empty());
  EXPECT_NE(keys.kept.back().find(U'f'), std::u32string::npos);  // coffee
  EXPECT_EQ(keys.kept.back().find(U'g'), std::u32string::npos) << "the signature has several lines";
  EXPECT_EQ(keys.kept.back().find(U'x'), std::u32string::npos) << "too long to type";

  SnippetCollection collection = model().snippetCollections.get().front();
  collection.snippets.push_back(testing::makeSnippet("eur", "5 \u20AC"));
  model().snippetCollections.set({collection});
  scheduler_.advance(0ms);
  EXPECT_NE(keys.kept.back().find(U'\u20AC'), std::u32string::npos);

  setSnippetSettings([](SnippetSettings& snippets) { snippets.autoExpand = false; });
  scheduler_.advance(0ms);
  EXPECT_TRUE(keys.kept.back().empty());
}

TEST_F(SnippetExpanderTest, ATypedTriggerIsDeletedCharacterByCharacterAndTheTextPasted) {
  struct Case {
    const char* typed;
    std::size_t backspaces;  // user-perceived characters of the trigger
    const char* pasted;
  };
  const std::vector<Case> cases = {
      {"x;sig", 4, "Best regards,\nAda"},
      {";cafe\xCC\x81", 5, "coffee"},
      {";ok\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4, "okay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    keys.posted.clear();
    type(c.typed);
    EXPECT_TRUE(expander().isExpanding());
    EXPECT_TRUE(keys.posted.empty()) << "nothing happens inside the key's handling";
    scheduler_.advance(0ms);
    std::vector<PostedKey> expected(c.backspaces, backspace);
    expected.push_back(ctrlV);
    EXPECT_EQ(keys.posted, expected);
    EXPECT_EQ(clipboard.text(), c.pasted);
    scheduler_.advance(349ms);
    EXPECT_TRUE(expander().isExpanding());
    scheduler_.advance(1ms);
    EXPECT_FALSE(expander().isExpanding());
    EXPECT_EQ(clipboard.text(), "user text");  // restoreClipboard is on by default
  }
}

TEST_F(SnippetExpanderTest, TheCaretMovesToTheCursorMarkAfterThePaste) {
  type(";dear");
  scheduler_.advance(0ms);
  EXPECT_EQ(clipboard.text(), "Dear Ada!!");
  EXPECT_EQ(count(leftArrow), 0u);
  scheduler_.advance(119ms);
  EXPECT_EQ(count(leftArrow), 0u);
  scheduler_.advance(1ms);
  EXPECT_EQ(count(leftArrow), 2u);
  EXPECT_EQ(keys.posted.back(), leftArrow);
}

TEST_F(SnippetExpanderTest, TheClipboardPlaceholderIsWhatWasCopiedBeforeThePaste) {
  type(";clip");
  scheduler_.advance(0ms);
  EXPECT_EQ(clipboard.text(), "[user text]");
}

TEST_F(SnippetExpanderTest, KeysTypedUntilThePasteIsCompleteAreNotFed) {
  type(";sig");
  scheduler_.advance(0ms);
  type(";sig");
  scheduler_.advance(349ms);
  EXPECT_EQ(count(ctrlV), 1u);
  scheduler_.advance(1ms);
  type("ig");  // the first half of the second trigger was not kept either
  scheduler_.advance(0ms);
  EXPECT_EQ(count(ctrlV), 1u);
  type(";sig");
  scheduler_.advance(0ms);
  EXPECT_EQ(count(ctrlV), 2u);
}

TEST_F(SnippetExpanderTest, WhatHappensBetweenTheKeysOfATriggerDecidesWhetherItExpands) {
  ActiveApplication other{8, "org.gnome.Calculator", "Calculator", PasteTarget::ordinary};
  TapEvent secureShift = key("", 56);
  secureShift.secureInput = true;
  struct Case {
    const char* what;
    std::function<void()> between;
    bool expands;
  };
  std::vector<Case> cases = {
      {"nothing", [] {}, true},
      {"a click", [&] { send(click()); }, false},
      {"Ctrl held", [&] { send(key("\x01", 0, EventFlags::command)); }, false},
      {"Super held", [&] { send(key("a", 0, EventFlags::control)); }, false},
      {"a key in a password prompt", [&] { send(secureShift); }, false},
      {"another application",
       [&] {
         applications.setActive(other);
         applications.setActive(editor);
       },
       false},
      {"a key that types nothing", [&] { send(key("", 56, EventFlags::shift)); }, true},
      {"Backspace after a wrong key",
       [&] {
         type("x");
         send(key("\b", 51));
       },
       true},
  };
  for (std::uint16_t code : resetKeyCodes) {
    cases.push_back({"a reset key", [this, code] { send(key("", code)); }, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    type(";s");
    c.between();
    type("ig");
    scheduler_.advance(400ms);
    EXPECT_EQ(expanded(), c.expands);
    type("  ");  // what was typed is no part of the next case's trigger
  }
}

// Where the route holds the typed keys, the expansion waits for the tap to tell where the hold
// began: a key or a click told before that reached the window after the keyword, and the
// expansion is given up, the keys given back. Keys held are given back once the paste is done.
TEST_F(SnippetExpanderTest, KeysTypedAfterAKeywordAreHeldUntilThePasteIsInElseItIsGivenUp) {
  keys.canHold = true;
  int releasesAtPaste = -1;
  keys.onKey = [&](const PostedKey& posted) {
    if (posted == ctrlV) releasesAtPaste = keys.releases;
  };
  const struct {
    const char* what;
    std::function<void()> afterKeyword;
    bool expands;
  } cases[] = {
      {"the hold began, then keys",
       [&] {
         send(holdBegan());
         type(" and more");
       },
       true},
      {"a key before the hold began",
       [&] {
         type(" ");
         send(holdBegan());
       },
       false},
      {"a click before the hold began",
       [&] {
         send(click());
         send(holdBegan());
       },
       false},
      {"the hold's start never told", [&] { scheduler_.advance(SnippetExpander::holdStartWait); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    const int holds = keys.holds, releases = keys.releases;
    type(";sig");
    EXPECT_EQ(keys.holds, holds + 1);
    c.afterKeyword();
    scheduler_.advance(0ms);
    if (c.expands) {
      EXPECT_TRUE(keys.holding) << "held until the paste is in";
    }
    scheduler_.advance(1s);
    EXPECT_EQ(expanded(), c.expands);
    EXPECT_EQ(count(backspace), c.expands ? 4u : 0u);
    EXPECT_EQ(notifications.posted().size(), c.expands ? 0u : 1u) << "a keyword left as typed is said";
    notifications.clear();
    if (c.expands) {
      EXPECT_EQ(releasesAtPaste, releases) << "the held keys came back after the paste";
    }
    EXPECT_FALSE(keys.holding);
    EXPECT_EQ(keys.releases, releases + 1);
    EXPECT_FALSE(expander().isExpanding());
    type("  ");
  }
}

// The hold's clock gives the held keys back whatever the main thread does; an expansion whose
// Backspaces had not gone by then is given up, as they would delete the keys given back.
TEST_F(SnippetExpanderTest, AHoldItsClockEndedGivesTheExpansionUpBeforeItsFirstBackspace) {
  keys.canHold = true;
  keys.canType = true;
  const struct {
    const char* what;
    const char* keyword;
    std::function<void()> prepare;
    std::function<void()> beforeTheBackspaces;
  } cases[] = {
      {"a paste waiting for the desktop's read", ";sig", [&] { clipboard.setDesktopReadsEachCopy(true); },
       [&] { scheduler_.advance(0ms); }},
      {"a typed text waiting for the clipboard's owner", ";clip",
       [&] {
         clipboard.copyFromOutside({{"text/plain", "user text"}});  // another program's, read from it
         clipboard.holdReads = true;
       },
       [&] { clipboard.answerHeldReads(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    keys.posted.clear();
    type(c.keyword);
    send(holdBegan());
    ASSERT_TRUE(keys.holding);
    keys.lapse();
    c.beforeTheBackspaces();
    scheduler_.advance(5s);
    EXPECT_EQ(count(backspace), 0u);
    EXPECT_FALSE(expanded());
    EXPECT_TRUE(keys.typed.empty());
    EXPECT_EQ(keys.refused, 0) << "nothing was even tried";
    EXPECT_FALSE(keys.lapsed) << "the expander saw the hold end";
    EXPECT_FALSE(expander().isExpanding());
    clipboard.setDesktopReadsEachCopy(false);
    clipboard.holdReads = false;
    type("  ");
  }
}

// The Backspaces and the paste key go in one go: the hold's clock ends before all of them or
// after, never between (a keyword half deleted, nothing pasted). Ended before, the keyword
// stays, the clipboard comes back and the user is told once.
TEST_F(SnippetExpanderTest, ThePastesBackspacesAndKeyGoTogetherOrNotAtAll) {
  keys.canHold = true;
  const struct {
    const char* what;
    std::function<void()> arrange;
    bool pasted;
  } cases[] = {
      {"the clock ends as the first Backspace goes",
       [&] {
         keys.onKey = [&](const PostedKey& posted) {
           if (posted == backspace && keys.holding) keys.lapse();
         };
       },
       true},
      {"the clock ends just before the keys go", [&] { keys.beforePosting = [&] { keys.lapse(); }; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    notifications.clear();
    keys.onKey = nullptr;
    keys.beforePosting = nullptr;
    c.arrange();
    type(";sig");
    send(holdBegan());
    scheduler_.advance(5s);
    std::vector<PostedKey> whole(4, backspace);
    whole.push_back(ctrlV);
    EXPECT_EQ(keys.posted, c.pasted ? whole : std::vector<PostedKey>{});
    EXPECT_EQ(keys.refused, c.pasted ? 0 : 5);
    EXPECT_EQ(clipboard.text(), "user text");
    EXPECT_FALSE(keys.lapsed) << "the expander saw the hold end";
    EXPECT_FALSE(expander().isExpanding());
    if (c.pasted) {
      EXPECT_TRUE(notifications.posted().empty());
    } else {
      ASSERT_EQ(notifications.posted().size(), 1u);
      EXPECT_EQ(notifications.posted()[0].first, "“Signature” was not inserted");
      EXPECT_NE(notifications.posted()[0].second.find("the keyword stays as typed"), std::string::npos);
    }
    keys.refused = 0;
    type("  ");
  }
}

// A paste starts only with pasteMargin left on the hold's clock, for the window to ask for the
// text before the held keys go back to it: with less, it is given up before the snippet's text
// is put on the clipboard, and the user told once.
TEST_F(SnippetExpanderTest, APasteStartsOnlyWithTimeLeftOnTheHoldsClock) {
  keys.canHold = true;
  const auto latest = KeyPoster::holdLimit - SnippetExpander::pasteMargin;
  for (const auto answered : {latest, latest + 1ms}) {
    const bool goes = answered == latest;
    SCOPED_TRACE(goes ? "answered in time" : "answered too late");
    keys.posted.clear();
    notifications.clear();
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    clipboard.holdReads = true;  // the owner takes its time to hand over what it holds
    const std::int64_t before = clipboard.changeCount();
    type(";sig");
    send(holdBegan());
    scheduler_.advance(answered);
    ASSERT_TRUE(keys.holding);
    clipboard.answerHeldReads();
    EXPECT_EQ(expanded(), goes);
    EXPECT_EQ(count(backspace), goes ? 4u : 0u);
    if (!goes) {
      EXPECT_EQ(clipboard.changeCount(), before) << "the clipboard was never written";
      EXPECT_FALSE(keys.holding);
      ASSERT_EQ(notifications.posted().size(), 1u);
      EXPECT_NE(notifications.posted()[0].second.find("the keyword stays as typed"), std::string::npos);
    }
    scheduler_.advance(5s);
    EXPECT_EQ(clipboard.text(), "user text");
    EXPECT_EQ(notifications.posted().size(), goes ? 0u : 1u);
    EXPECT_FALSE(expander().isExpanding());
    clipboard.holdReads = false;
    type("  ");
  }
}

// However the reads of the clipboard's earlier content end after the time for a paste has
// passed (answered late, given up by their owner, never ended), the keyword stays, the
// clipboard is as it was, and the user is told once, nothing more when a late answer comes.
TEST_F(SnippetExpanderTest, AnExpansionGivenUpAfterASlowReadIsSaidOnceAndLeavesTheClipboardAsItWas) {
  keys.canHold = true;
  const struct {
    const char* what;
    std::function<void()> whileReading;
  } cases[] = {
      {"answered after the hold's clock ended",
       [&] {
         scheduler_.advance(KeyPoster::holdLimit);
         keys.lapse();
         scheduler_.advance(100ms);
         clipboard.answerHeldReads();
       }},
      {"given up by the read's own bound",
       [&] {
         scheduler_.advance(600ms);
         clipboard.giveUpHeldReads();
       }},
      {"never ended", [&] { scheduler_.advance(TextInserter::earlierReadWait); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    notifications.clear();
    clipboard.copyFromOutside({{"text/plain", "user text"}, {"text/html", "<b>user</b> text"}});
    const std::int64_t before = clipboard.changeCount();
    clipboard.holdReads = true;
    type(";sig");
    send(holdBegan());
    c.whileReading();
    EXPECT_FALSE(keys.holding);
    EXPECT_FALSE(expander().isExpanding());
    clipboard.answerHeldReads();  // too late, if still waiting: nothing comes of it
    scheduler_.advance(5s);
    EXPECT_TRUE(keys.posted.empty());
    EXPECT_EQ(clipboard.changeCount(), before);
    ASSERT_EQ(notifications.posted().size(), 1u);
    EXPECT_EQ(notifications.posted()[0].first, "“Signature” was not inserted");
    EXPECT_EQ(notifications.posted()[0].second.find("clipboard's earlier content"), std::string::npos)
        << "the clipboard was never changed";
    clipboard.holdReads = false;
    type("  ");
  }
}

// The hold's clock may move on between the look at it before the snippet's text is written and
// the one right before the keys. Where the clipboard's earlier content came, the later look
// still counts: nothing goes and the copy is put back. Where its owner did not hand it over,
// the text has taken that copy's place for good: the paste it was written for goes, for giving
// it up would leave the keyword as typed, the owner's copy gone and the snippet's text in its place.
TEST_F(SnippetExpanderTest, APasteOverACopyThatCannotBePutBackGoesOnceItsTextIsWritten) {
  keys.canHold = true;
  keys.onKey = [&](const PostedKey& posted) {
    if (posted == ctrlV) clipboard.readFromOutside();
  };
  const struct {
    const char* what;
    std::function<void()> endRead;
    bool goes;
  } cases[] = {
      {"the owner handed its copy over", [&] { clipboard.answerHeldReads(); }, false},
      {"the owner did not", [&] { clipboard.giveUpHeldReads(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    notifications.clear();
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    clipboard.holdReads = true;
    type(";sig");
    send(holdBegan());
    // The paste is decided with pasteMargin left to the hold's clock, which moves on as the text
    // is written.
    scheduler_.advance(KeyPoster::holdLimit - SnippetExpander::pasteMargin);
    bool written = false;
    Subscription moving = clipboard.onChange([&] {
      if (!std::exchange(written, true)) scheduler_.advance(1ms);
    });
    c.endRead();
    moving.reset();
    ASSERT_TRUE(written) << "the paste was decided before the text was written";
    EXPECT_EQ(expanded(), c.goes);
    EXPECT_EQ(count(backspace), c.goes ? 4u : 0u);
    scheduler_.advance(5s);
    EXPECT_FALSE(expander().isExpanding());
    EXPECT_EQ(clipboard.text(), c.goes ? "Best regards,\nAda" : "user text");
    ASSERT_EQ(notifications.posted().size(), 1u);
    if (c.goes) {
      EXPECT_EQ(notifications.posted()[0].first, kEarlierClipboardLost);
    } else {
      EXPECT_EQ(notifications.posted()[0].first, "“Signature” was not inserted");
      EXPECT_EQ(notifications.posted()[0].second.find("clipboard's earlier content"), std::string::npos);
    }
    clipboard.holdReads = false;
    type("  ");
  }
}

// A copy the clipboard monitor read whole is taken from there, for the placeholder and to be
// put back: its owner is not asked again while the keys wait. Once the clipboard has changed
// since, that read is of another copy and is not used.
TEST_F(SnippetExpanderTest, ACopyTheMonitorReadWholeIsNotAskedForAgain) {
  keys.canHold = true;
  clipboard.copyFromOutside({{"text/plain", "user text"}});
  clipboard.rememberCopyRead(CopyRead{clipboard.changeCount(), {"UTF8_STRING", "text/plain"}, "user text"});
  clipboard.holdReads = true;
  type(";clip");
  send(holdBegan());
  EXPECT_EQ(clipboard.heldReads(), 1u) << "the selection alone is read";
  clipboard.answerHeldReads();
  EXPECT_EQ(clipboard.text(), "[user text]");
  EXPECT_TRUE(expanded());
  scheduler_.advance(1s);
  EXPECT_EQ(clipboard.content(),
            (ClipboardSnapshot{{"text/plain", "user text"}, {"org.nspasteboard.TransientType", {}}}));

  type("  ");
  keys.posted.clear();
  clipboard.copyFromOutside({{"text/plain", "newer copy"}});
  type(";clip");
  send(holdBegan());
  EXPECT_EQ(clipboard.heldReads(), 1u) << "the placeholder's text is read from its owner";
  clipboard.answerHeldReads();
  clipboard.answerHeldReads();
  EXPECT_EQ(clipboard.text(), "[newer copy]");
  scheduler_.advance(1s);
  EXPECT_EQ(clipboard.text(), "newer copy");
}

// Ctrl, Alt or Super held down when the text would be typed (a chord the user starts) would
// make chords of it: nothing is typed, the keyword stays, and the held keys go back.
TEST_F(SnippetExpanderTest, AChordsModifierHeldKeepsTheKeywordAsTyped) {
  keys.canHold = true;
  keys.canType = true;
  keys.chordHeld = true;
  type(";cafe\xCC\x81");
  send(holdBegan());
  scheduler_.advance(5s);
  EXPECT_TRUE(keys.typed.empty());
  EXPECT_EQ(count(backspace), 0u);
  EXPECT_FALSE(keys.holding) << "the held keys are given back";
  EXPECT_FALSE(expander().isExpanding());

  keys.chordHeld = false;
  type(" ;cafe\xCC\x81");
  send(holdBegan());
  EXPECT_EQ(keys.typed, std::vector<std::string>{"coffee"}) << "the next keyword expands as ever";
}

// A click or a key that types no text ends the hold at once (its keys, this one among them, do
// what they would have done) and the expansion whose Backspaces have not gone with it; Shift
// and letters stay held.
TEST_F(SnippetExpanderTest, AClickOrAKeyThatTypesNoTextEndsTheHoldAtOnce) {
  keys.canHold = true;
  clipboard.setDesktopReadsEachCopy(true);  // the Backspaces wait for the desktop's read first
  const struct {
    const char* what;
    TapEvent event;
    bool endsHold;
  } cases[] = {
      {"a click", click(), true},
      {"Escape", key("\x1b", 53), true},
      {"Alt+Tab", key("\t", 48, EventFlags::option), true},
      {"Ctrl+S", key("s", 1, EventFlags::command), true},
      {"F5", key("", 96), true},
      {"Left", key("", 123), true},
      {"Shift alone", key("", std::nullopt, 0), false},
      {"a capital", key("A", 0, EventFlags::shift), false},
      {"Backspace", key("", 51), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    type(";sig");
    send(holdBegan());
    scheduler_.advance(0ms);
    ASSERT_TRUE(keys.holding);
    send(c.event);
    EXPECT_EQ(keys.holding, !c.endsHold);
    scheduler_.advance(5s);
    EXPECT_EQ(expanded(), !c.endsHold);
    EXPECT_EQ(count(backspace), c.endsHold ? 0u : 4u);
    EXPECT_FALSE(keys.holding);
    EXPECT_FALSE(expander().isExpanding());
    type("  ");
  }
}

// The clipboard is read only for a template that shows it, through the bounded read: an owner
// that does not answer within clipboardWait costs the expansion, never a wait, and the user is
// told.
TEST_F(SnippetExpanderTest, TheClipboardIsReadOnlyForItsPlaceholderAndAnOwnerThatDoesNotAnswerIsSaid) {
  keys.canHold = true;
  keys.canType = true;
  clipboard.holdReads = true;
  type(";cafe\xCC\x81");
  send(holdBegan());
  EXPECT_EQ(clipboard.heldReads(), 0u);
  EXPECT_EQ(keys.typed, std::vector<std::string>{"coffee"});

  type(" ;clip");
  send(holdBegan());
  EXPECT_EQ(clipboard.heldReads(), 1u);
  scheduler_.advance(SnippetExpander::clipboardWait - 1ms);
  EXPECT_TRUE(keys.holding) << "the keys typed meanwhile wait with the expansion";
  clipboard.answerHeldReads();
  EXPECT_EQ(keys.typed.back(), "[user text]");
  EXPECT_FALSE(keys.holding);
  EXPECT_TRUE(notifications.posted().empty());

  keys.posted.clear();
  type(" ;clip");
  send(holdBegan());
  scheduler_.advance(SnippetExpander::clipboardWait);
  EXPECT_FALSE(keys.holding);
  EXPECT_FALSE(expander().isExpanding());
  clipboard.answerHeldReads();  // too late: nothing comes of it
  scheduler_.advance(5s);
  EXPECT_EQ(keys.typed.size(), 2u);
  EXPECT_TRUE(keys.posted.empty());
  ASSERT_EQ(notifications.posted().size(), 1u);
  EXPECT_EQ(notifications.posted()[0].first, "“Snippet” was not inserted");
  EXPECT_NE(notifications.posted()[0].second.find("did not hand over its text in time"), std::string::npos);
}

// One short line of printable text is typed with its Backspaces; more lines, a longer text, a
// cursor mark and the launcher's own snippets are pasted, as everything is where the route
// cannot type.
TEST_F(SnippetExpanderTest, AShortLineIsTypedAndEverythingElsePasted) {
  const struct {
    const char* what;
    std::function<void()> insert;
    bool canType;
    bool typed;
    std::size_t backspaces;
  } cases[] = {
      {"one short line", [&] { type(";cafe\xCC\x81"); }, true, true, 5},
      {"one line with characters beyond ASCII", [&] { type(";clip"); }, true, true, 5},
      {"two lines", [&] { type(";sig"); }, true, false, 4},
      {"a line too long", [&] { type(";long"); }, true, false, 5},
      {"a cursor mark", [&] { type(";dear"); }, true, false, 5},
      {"the launcher's snippet", [&] { expander().pasteSnippet("coffee", "Coffee"); }, true, false, 0},
      {"a route that cannot type", [&] { type(";cafe\xCC\x81"); }, false, false, 5},
  };
  clipboard.copyFromOutside({{"text/plain", "\xC2\xAF\\_(\xE3\x83\x84)_/\xC2\xAF"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.canType = c.canType;
    keys.posted.clear();
    keys.typed.clear();
    c.insert();
    scheduler_.advance(1s);
    EXPECT_EQ(keys.typed.size(), c.typed ? 1u : 0u);
    EXPECT_EQ(expanded(), !c.typed);
    EXPECT_EQ(count(backspace), c.backspaces);
    EXPECT_FALSE(expander().isExpanding());
    type("  ");
  }
}

// Where no route holds keys, the Backspaces go only while nothing came after the keyword: a
// key or a click before them leaves the text as typed and the clipboard as it was.
TEST_F(SnippetExpanderTest, WithoutAHoldAKeyTypedBeforeTheBackspacesGivesTheExpansionUp) {
  clipboard.setDesktopReadsEachCopy(true);  // the Backspaces wait for the desktop's read first
  const struct {
    const char* what;
    std::function<void()> afterKeyword;
    bool expands;
  } cases[] = {
      {"nothing", [] {}, true},
      {"a key", [&] { type("x"); }, false},
      {"a click", [&] { send(click()); }, false},
      {"Shift alone", [&] { send(key("", 56, EventFlags::shift)); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keys.posted.clear();
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    type(";sig");
    scheduler_.advance(0ms);
    ASSERT_TRUE(expander().isExpanding());
    c.afterKeyword();
    scheduler_.advance(5s);
    EXPECT_EQ(expanded(), c.expands);
    EXPECT_EQ(count(backspace), c.expands ? 4u : 0u);
    if (!c.expands) {
      EXPECT_EQ(clipboard.text(), "user text");
    }
    EXPECT_FALSE(expander().isExpanding());
    type("  ");
  }
}

TEST_F(SnippetExpanderTest, CharactersTypedWithShiftOrOptionStillCount) {
  type(";s");
  send(key("i", 34, EventFlags::option));
  send(key("g", 5, EventFlags::shift));
  scheduler_.advance(0ms);
  EXPECT_TRUE(expanded());
}

TEST_F(SnippetExpanderTest, NothingIsFedInExcludedApplicationsOrTheLauncher) {
  applications.setActive(
      ActiveApplication{9, "org.keepassxc.KeePassXC", "KeePassXC", PasteTarget::ordinary});  // a default, by alias
  type(";sig");
  applications.setActive(editor);
  bool launcherVisible = true;
  expander().setIsOwnWindowKey([&] { return launcherVisible; });
  type(";sig");
  scheduler_.advance(400ms);
  EXPECT_TRUE(keys.posted.empty());

  launcherVisible = false;
  setSnippetSettings([](SnippetSettings& s) { s.excludedBundleIDs = {"org.gnome.TextEditor"}; });
  type(";sig");
  scheduler_.advance(400ms);
  EXPECT_TRUE(keys.posted.empty());
}

// Where the focused field says it is a password field, nothing typed there expands or stays
// in the matcher: not the trigger typed whole, nor a part of it finished in another field.
TEST_F(SnippetExpanderTest, NothingTypedIntoAPasswordFieldIsFedOrKept) {
  using Focus = SecureFieldWatch::Focus;
  struct Case {
    const char* what;
    std::function<void()> steps;
    bool expands;
  };
  const std::vector<Case> cases = {
      {"a plain field", [&] { type(";sig"); }, true},
      {"the whole trigger in a password field",
       [&] {
         secureFields.focusOn(Focus::password);
         type(";sig");
       },
       false},
      {"begun in a password field, ended in a plain one",
       [&] {
         secureFields.focusOn(Focus::password);
         type(";si");
         secureFields.focusOn(Focus::plain);
         type("g");
       },
       false},
      {"begun in a plain field, ended after a visit to a password field",
       [&] {
         type(";si");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::password);
         secureFields.focusOn(Focus::plain);
         type("g");
       },
       false},
      {"a password field that takes the focus before the expansion's turn",
       [&] {
         type(";sig");
         secureFields.focusOn(Focus::password);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expander();
    secureFields.focusOn(Focus::plain);
    keys.posted.clear();
    c.steps();
    scheduler_.advance(400ms);
    EXPECT_EQ(expanded(), c.expands);
    EXPECT_FALSE(expander().isExpanding());
  }
  // The password prompts known by their windows are skipped the same way.
  TapEvent secure = key("g");
  secure.secureInput = true;
  type(";si");
  send(secure);
  type("g");
  scheduler_.advance(400ms);
  EXPECT_EQ(expanded(), false);
}

// Between a focus change and the answer to where it went, keys wait: a plain field gets them
// all, in order, and a password field none.
TEST_F(SnippetExpanderTest, KeysTypedBeforeTheFocusIsSettledWaitForIt) {
  using Focus = SecureFieldWatch::Focus;
  expander();
  secureFields.focusOn(Focus::unsettled);
  type(";sig");
  scheduler_.advance(400ms);
  EXPECT_TRUE(keys.posted.empty());
  secureFields.focusOn(Focus::plain);
  scheduler_.advance(0ms);
  EXPECT_EQ(count(backspace), 4u);
  EXPECT_TRUE(expanded());
  scheduler_.advance(400ms);

  keys.posted.clear();
  secureFields.focusOn(Focus::unsettled);
  type(";si");
  secureFields.focusOn(Focus::password);
  secureFields.focusOn(Focus::unsettled);
  secureFields.focusOn(Focus::plain);
  type("g");
  scheduler_.advance(400ms);
  EXPECT_TRUE(keys.posted.empty()) << "what waited for a password field was dropped";

  // A focus that does not settle holds no more keys than the limit: the key beyond it is
  // dropped with all that waited, so a trigger begun there never completes.
  keys.posted.clear();
  secureFields.focusOn(Focus::unsettled);
  type(std::string(SnippetExpander::heldKeyLimit, 'x'));
  type(";sig");
  secureFields.focusOn(Focus::plain);
  scheduler_.advance(400ms);
  EXPECT_TRUE(keys.posted.empty());
  type(";sig");  // and the next one expands as ever
  scheduler_.advance(0ms);
  EXPECT_TRUE(expanded());
}

// A keyword expands only where it was typed and only while it is the last thing typed there:
// its Backspaces never delete a key typed after it, and it never lands in a field the focus
// moved to. The focus answered late (keys held meanwhile) is where this went wrong.
TEST_F(SnippetExpanderTest, AKeywordExpandsOnlyWhileNothingCameAfterItAndTheFocusStayed) {
  using Focus = SecureFieldWatch::Focus;
  const ActiveApplication other{8, "org.gnome.Calculator", "Calculator", PasteTarget::ordinary};
  struct Case {
    const char* what;
    std::function<void()> steps;
    bool expands;
  };
  const std::vector<Case> cases = {
      {"the role answered late, keys typed after the keyword",
       [&] {
         secureFields.focusOn(Focus::unsettled);
         type(";sig and more");
         secureFields.focusOn(Focus::plain);
       },
       false},
      {"the role answered late, the keyword the last held key",
       [&] {
         secureFields.focusOn(Focus::unsettled);
         type("so ;sig");
         secureFields.focusOn(Focus::plain);
       },
       true},
      {"the role answered late, a click after the keyword",
       [&] {
         secureFields.focusOn(Focus::unsettled);
         type(";sig");
         send(click());
         secureFields.focusOn(Focus::plain);
       },
       false},
      {"the focus moved again before the role was answered",
       [&] {
         secureFields.focusOn(Focus::unsettled);
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::plain);
       },
       false},
      {"the role answered late, a key typed after the answer",
       [&] {
         secureFields.focusOn(Focus::unsettled);
         type(";sig");
         secureFields.focusOn(Focus::plain);
         type("x");
       },
       false},
      {"a key typed after the keyword before its turn", [&] { type(";sigx"); }, false},
      {"the focus moved after the keyword, to a plain field",
       [&] {
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::plain);
       },
       false},
      {"the focus moved after the keyword, to a password field",
       [&] {
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::password);
       },
       false},
      {"a Tab before the keyword, its move of the focus told after it",
       [&] {
         send(key("\t", 48));
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::plain);
       },
       true},
      {"a Tab before held keys, its move told after them",
       [&] {
         secureFields.focusOn(Focus::unsettled);
         send(key("\t", 48));
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::plain);
       },
       true},
      {"a click before the keyword, and two moves after it",
       [&] {
         send(click());
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::plain);
       },
       false},
      {"a Tab before the keyword, its move told after it to a password field",
       [&] {
         send(key("\t", 48));
         type(";sig");
         secureFields.focusOn(Focus::unsettled);
         secureFields.focusOn(Focus::password);
       },
       false},
      {"another window became active after the keyword",
       [&] {
         type(";sig");
         applications.setActive(other);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expander();
    secureFields.focusOn(Focus::unsettled);  // a field of its own, whatever came before
    secureFields.focusOn(Focus::plain);
    applications.setActive(editor);
    keys.posted.clear();
    c.steps();
    scheduler_.advance(400ms);
    EXPECT_EQ(expanded(), c.expands);
    EXPECT_EQ(count(backspace), c.expands ? 4u : 0u) << "no key typed after the keyword is deleted";
    EXPECT_FALSE(expander().isExpanding());
    type(" ");  // what was typed is no part of the next case's keyword
    scheduler_.advance(0ms);
  }
}

TEST_F(SnippetExpanderTest, AFillInTemplateAsksAfterDeletingTheTriggerAndPastesWhatIsFilledIn) {
  type(";hi");
  scheduler_.advance(0ms);
  EXPECT_EQ(keys.posted, std::vector<PostedKey>(3, backspace));
  ASSERT_NE(expander().prompt(), nullptr);
  EXPECT_EQ(openPrompt(expander())->view()->titleText(), "Greeting");
  openPrompt(expander())->view()->field("Name")->setText("Ada");
  openPrompt(expander())->view()->insertButton()->click();
  EXPECT_EQ(expander().prompt(), nullptr);
  EXPECT_EQ(applications.activations, std::vector<WindowId>{editor.window});  // the editor gets the focus back
  scheduler_.advance(119ms);
  EXPECT_FALSE(expanded());
  scheduler_.advance(1ms);
  EXPECT_EQ(keys.posted.back(), ctrlV);
  EXPECT_EQ(clipboard.text(), "Hi Ada, from ACME");
  EXPECT_TRUE(expander().isExpanding());
  scheduler_.advance(350ms);
  EXPECT_FALSE(expander().isExpanding());
}

TEST_F(SnippetExpanderTest, CancellingTheFillInPromptInsertsNothingAndTypingWorksAtOnce) {
  type(";hi");
  scheduler_.advance(0ms);
  ASSERT_NE(expander().prompt(), nullptr);
  openPrompt(expander())->view()->cancelButton()->click();
  EXPECT_EQ(expander().prompt(), nullptr);
  EXPECT_FALSE(expander().isExpanding());
  scheduler_.advance(1s);
  EXPECT_FALSE(expanded());
  type(";sig");
  scheduler_.advance(0ms);
  EXPECT_TRUE(expanded());
}

TEST_F(SnippetExpanderTest, TheLauncherPastesSnippetsAndTextWithoutDeletingAnything) {
  expander().pasteSnippet("Dear Ada{cursor}!!", "Letter");
  scheduler_.advance(79ms);
  EXPECT_TRUE(keys.posted.empty());
  scheduler_.advance(1ms);
  EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlV});
  EXPECT_TRUE(expander().isExpanding());
  scheduler_.advance(120ms);
  EXPECT_EQ(keys.posted, (std::vector<PostedKey>{ctrlV, leftArrow, leftArrow}));
  scheduler_.advance(230ms);
  EXPECT_FALSE(expander().isExpanding());

  expander().pasteSnippet("{fill:Name}", "Letter");
  scheduler_.advance(80ms);
  ASSERT_NE(expander().prompt(), nullptr);
  expander().prompt()->finish(std::nullopt);

  keys.posted.clear();
  setSnippetSettings([](SnippetSettings& s) { s.restoreClipboard = false; });
  expander().insertText("plain words");
  scheduler_.advance(80ms);
  EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlV});
  EXPECT_FALSE(expander().isExpanding());
  scheduler_.advance(1s);
  EXPECT_EQ(clipboard.text(), "plain words");  // not restored when the setting is off
}

TEST_F(SnippetExpanderTest, TheTapExistsOnlyWithExpansionOnTriggersAndTrust) {
  int changes = 0;
  Subscription watching = expander().onTapInstalledChange([&] { ++changes; });
  EXPECT_TRUE(expander().isTapInstalled());

  EXPECT_TRUE(secureFields.isStarted()) << "password fields are followed while the keyboard is";

  setSnippetSettings([](SnippetSettings& s) { s.autoExpand = false; });
  EXPECT_FALSE(tap.isInstalled());
  EXPECT_FALSE(secureFields.isStarted());
  EXPECT_EQ(changes, 1);
  setSnippetSettings([](SnippetSettings& s) { s.autoExpand = true; });
  EXPECT_TRUE(tap.isInstalled());
  EXPECT_TRUE(secureFields.isStarted());
  EXPECT_EQ(changes, 2);

  auto collections = model().snippetCollections.get();
  model().snippetCollections.set({});
  scheduler_.advance(0ms);
  EXPECT_FALSE(tap.isInstalled());
  model().snippetCollections.set(collections);
  scheduler_.advance(0ms);
  EXPECT_TRUE(tap.isInstalled());

  trust_.trusted = false;
  model().accessibilityTrusted.set(false);
  scheduler_.advance(0ms);
  EXPECT_FALSE(tap.isInstalled());
  EXPECT_EQ(changes, 5);

  // A tap the system refuses is tried again at the next change.
  tap.refuse = true;
  trust_.trusted = true;
  model().accessibilityTrusted.set(true);
  scheduler_.advance(0ms);
  EXPECT_FALSE(tap.isInstalled());
  tap.refuse = false;
  setSnippetSettings([](SnippetSettings& s) { s.requireWordBoundary = true; });
  EXPECT_TRUE(tap.isInstalled());
}

TEST_F(SnippetExpanderTest, NoTapIsEverMadeWithoutExpansionTriggersOrTrust) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
  };
  const std::vector<Case> cases = {
      {"expansion off", [&] { setSnippetSettings([](SnippetSettings& s) { s.autoExpand = false; }); }},
      {"no auto-expanding snippet",
       [&] {
         model().updateCollection(model().snippetCollections->front().id, [](SnippetCollection& c) {
           for (Snippet& s : c.snippets) s.autoExpands = false;
         });
       }},
      {"no trust", [&] { trust_.trusted = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto collections = model().snippetCollections.get();
    c.setUp();
    expander_ = nullptr;
    tap.installs = 0;
    expander();
    type(";sig");
    scheduler_.advance(1s);
    EXPECT_EQ(tap.installs, 0);
    EXPECT_FALSE(expanded());
    setSnippetSettings([](SnippetSettings& s) { s.autoExpand = true; });
    model().snippetCollections.set(collections);
    trust_.trusted = true;
  }
}

}  // namespace
}  // namespace vesk

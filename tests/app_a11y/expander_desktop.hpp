#pragma once
// The snippet expander with every real part, the accessibility bus among them, on the desktop
// app_a11y/main.cpp makes (Xvfb, openbox, a private session bus): a fixture that starts a real
// program, makes its window the active one, types into it with xdotool as the user would and
// answers what the program printed. Main thread only.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "model/app_model.hpp"
#include "platform/dbus/atspi_secure_fields.hpp"
#include "platform/x11/x11_key_tap.hpp"
#include "services/snippet_expander.hpp"
#include "support/event_loop.hpp"
#include "support/snippets.hpp"
#include "support/x11_expander_parts.hpp"

namespace vesk::testing {

inline constexpr int kPatience = 20'000;  // a cap for what will happen; an idle machine takes milliseconds

// The real tap, counting the typed keys it has handed on.
class CountingKeyTap final : public KeyTap {
 public:
  explicit CountingKeyTap(KeyTap& tap) : tap_(tap) {}
  bool install(Handler handler) override {
    return tap_.install([this, handler = std::move(handler)](const TapEvent& event) {
      if (event.type == TapEvent::Type::keyDown && !event.characters.empty()) ++typed;
      handler(event);
    });
  }
  void remove() override { tap_.remove(); }
  bool isInstalled() const override { return tap_.isInstalled(); }
  int typed = 0;

 private:
  KeyTap& tap_;
};

// The real secure-field watch, counting the moves of the focus it has told of.
class CountingSecureFields final : public SecureFieldWatch {
 public:
  explicit CountingSecureFields(SecureFieldWatch& watch) : watch_(watch) {}
  void start(std::function<void()> changed) override {
    watch_.start([this, changed = std::move(changed)] {
      if (watch_.focus() == Focus::unsettled) ++moves;
      changed();
    });
  }
  void stop() override { watch_.stop(); }
  Focus focus() const override { return watch_.focus(); }
  void followReach(std::function<void(SecureFieldReach)> answer) override { watch_.followReach(std::move(answer)); }
  int moves = 0;

 private:
  SecureFieldWatch& watch_;
};

// Runs xdotool to its end and answers what it printed; a failure fails the test. A window that
// ends while xdotool looks at it (the last program's, going) ends xdotool with Xlib's BadWindow
// error, which says nothing of the windows that are there: it is asked again.
inline QString xdotool(const QStringList& arguments) {
  for (int tries = 1;; ++tries) {
    QProcess process;
    process.start("xdotool", arguments);
    const bool ended = process.waitForFinished(kPatience);
    const QByteArray errors = process.readAllStandardError();
    const QString printed = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (ended && process.exitCode() == 0) return printed;
    if (ended && tries < 5 && errors.contains("BadWindow")) continue;
    ADD_FAILURE() << arguments.join(' ').toStdString() << ": " << errors.toStdString();
    return printed;
  }
}

class ExpanderDesktop : public ::testing::Test, protected X11ExpanderParts {
 protected:
  ExpanderDesktop() {
    loadSnippets({makeSnippet("iso", "2026-12-16"), makeSnippet("shrug", "\u00AF\\_(\u30C4)_/\u00AF"),
                  makeSnippet("ml", "Line one\nLine two\nLine three")});
    expander = std::make_unique<SnippetExpander>(SnippetExpanderServices{
        *model, tap, keys, clipboard, tracker, trust, inserter, scheduler, prompter, secureFields, notifications});
  }
  ~ExpanderDesktop() override { expander.reset(); }

  // A program typed into: where it prints nothing, a shell of its writes the line typed to
  // LINE, a file named in its arguments.
  struct Program {
    const char* name;
    QString program;
    QStringList arguments;
    bool printsLine;
  };
  // How many times a test types each text at each speed: VESK_TYPING_ROUNDS, 1 unless set.
  static int typingRounds() {
    return qEnvironmentVariableIsSet("VESK_TYPING_ROUNDS") ? qEnvironmentVariableIntValue("VESK_TYPING_ROUNDS") : 1;
  }
  // Whether a notice that a snippet was not inserted comes after the first `since` notices: a
  // keyword whose following keys could not be held in time (a busy machine) stays as typed,
  // and is said to.
  bool toldNotInserted(std::size_t since) {
    return runUntil(
        [&] {
          const auto posted = notifications.posted();
          return std::any_of(posted.begin() + static_cast<std::ptrdiff_t>(std::min(since, posted.size())), posted.end(),
                             [](const auto& notice) { return notice.first.ends_with("was not inserted"); });
        },
        kPatience);
  }
  // The environment of a program typed into: on the accessibility bus, in UTF-8.
  static QProcessEnvironment typingEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("NO_AT_BRIDGE");
    environment.insert("LC_ALL", "C.UTF-8");
    return environment;
  }

  // Starts `program` and makes its window the active one; for a program whose field
  // under test does not have the focus from the start, Tab moves it there. Waits until the
  // accessibility bus has said so of a password field (a plain one may say so later: the keys
  // typed meanwhile wait for it), runs `beforeTyping`, types `typed` (ASCII) a key every
  // `delay` ms, runs `afterTyped` once every key has reached the expander, presses Return,
  // and answers what the program printed.
  std::string typeInto(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                       bool tab, bool password, const QString& typed = "ab;iso", int delay = 20,
                       const std::function<void()>& beforeTyping = {}, const std::function<void()>& afterTyped = {}) {
    return typeWith(program, arguments, environment, tab, password, {"type", "--delay", QString::number(delay), typed},
                    static_cast<int>(typed.size()), beforeTyping, afterTyped);
  }
  // The same with the keys named (xdotool's key names, each a chord such as
  // "ISO_Level3_Shift+q"), of which `characters` type a character: the keys of a layout of the
  // test's choosing, as its user types them.
  std::string typeKeysInto(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                           const QStringList& keys, int characters, int delay) {
    return typeWith(program, arguments, environment, false, false,
                    QStringList{"key", "--delay", QString::number(delay)} + keys, characters, {}, {});
  }

 private:
  std::string typeWith(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                       bool tab, bool password, const QStringList& typing, int characters,
                       const std::function<void()>& beforeTyping, const std::function<void()>& afterTyped) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) return "(did not start)";
    const auto stop = [&](std::string said) {
      process.kill();
      process.waitForFinished();
      return said;
    };
    // Openbox may keep the focus from a window that no user input started; a pager's request
    // is always granted. The X server may give this window the id of the last program's.
    // xdotool's search takes a window that meets any one of its conditions unless told --all:
    // the last program's window, still there while it ends, would do for the pattern alone.
    const int noticesBefore = activeNotices;
    const WindowId window =
        xdotool({"search", "--sync", "--all", "--onlyvisible", "--pid", QString::number(process.processId()), ".",
                 "windowactivate", "--sync", "getactivewindow"})
            .toUInt();
    if (!runUntil(
            [&] { return activeNotices > noticesBefore && tracker.current() && tracker.current()->window == window; },
            kPatience))
      return stop("(its window never became active)");
    const int typedBefore = countingTap.typed;
    if (tab) xdotool({"key", "Tab"});
    if (password && !runUntil([&] { return atspi.focus() == SecureFieldWatch::Focus::password; }, kPatience))
      return stop("(its password field never reached the accessibility bus)");
    if (beforeTyping) beforeTyping();
    // The event loop runs while xdotool types, as the launcher's does while the user types.
    QProcess typist;
    typist.start("xdotool", typing);
    EXPECT_TRUE(runUntil([&] { return typist.state() == QProcess::NotRunning; }, kPatience) && typist.exitCode() == 0);
    // Every key reached the expander (the Tab types a character too), and an expansion that
    // began has pasted.
    EXPECT_TRUE(runUntil([&] { return countingTap.typed >= typedBefore + (tab ? 1 : 0) + characters; }, kPatience));
    if (afterTyped) afterTyped();
    EXPECT_TRUE(runUntil(
        [&] { return atspi.focus() != SecureFieldWatch::Focus::unsettled && !expander->isExpanding(); }, kPatience));
    xdotool({"key", "Return"});
    if (!runUntil([&] { return process.state() == QProcess::NotRunning; }, kPatience))
      return stop("(did not end on Return)");
    return process.readAllStandardOutput().trimmed().toStdString();
  }

 protected:
  X11KeyTap x11Tap{expected};
  CountingKeyTap countingTap{x11Tap};
  KeyTap& tap = countingTap;
  // A role is waited for as long as the tests wait for anything: the slow application answers
  // when the test lets it.
  AtSpiSecureFields atspi{kPatience};
  CountingSecureFields countingFields{atspi};
  SecureFieldWatch& secureFields = countingFields;
  int activeNotices = 0;  // of the tracker, each a change of the active window the expander hears too
  Subscription watchingActive = tracker.onChange([this] { ++activeNotices; });
  std::unique_ptr<SnippetExpander> expander;
};

}  // namespace vesk::testing

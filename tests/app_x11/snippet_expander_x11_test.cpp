// The snippet expander against a real X server, with every real part: the key tap, XTest
// keys, the Qt clipboard, the active window and text insertion. xdotool types as the user;
// an xterm, a Qt line edit and windows of the test that record their keys receive it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>

#include "model/app_model.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_secure_fields.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "platform/x11/x11_input_trust.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "platform/x11/x11_key_tap.hpp"
#include "services/snippet_expander.hpp"
#include "support/file_bytes.hpp"
#include "support/snippets.hpp"
#include "support/temp_folder.hpp"
#include "support/x11_expander_parts.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

// The prompt the expander has open, as the window the application shows.
FillInPrompt* openPrompt(SnippetExpander& expander) { return static_cast<FillInPrompt*>(expander.prompt()); }

using namespace std::chrono_literals;
using testing::spinUntil;

constexpr unsigned backspaceKeycode = 22;
constexpr unsigned vKeycode = 55;

void xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"LC_ALL=C.UTF-8", "xdotool"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  ASSERT_EQ(testing::run("env", all), 0);
}

class SnippetExpanderX11 : public ::testing::Test, protected testing::X11ExpanderParts {
 protected:
  SnippetExpanderX11() {
    // Texts of more than one line, pasted: a short line would be typed instead.
    loadSnippets({
        testing::makeSnippet("sig", "Best regards,\nAda"),
        testing::makeSnippet("addr", "Ada Lovelace\n12 St James's Square"),
        testing::makeSnippet("cafe\xCC\x81", "coffee\nbeans"),
        testing::makeSnippet("ok\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "okay\nthen"),
        testing::makeSnippet("dear", "Dear Ada{cursor}!!"),
        testing::makeSnippet("hi", "Hi {fill:Name}", "Greeting"),
    });
    expander = std::make_unique<SnippetExpander>(SnippetExpanderServices{
        *model, tap, keys, clipboard, tracker, trust, inserter, scheduler, prompter, secureFields, notifications});
    watchingActive_ = tracker.onChange([this] { ++activeChanges_; });
    window = windows.createWindow("gedit", "Gedit");
    focus(window);
  }
  ~SnippetExpanderX11() override {
    windows.deleteProperty(windows.root(), "_NET_ACTIVE_WINDOW");
    windows.deleteProperty(windows.root(), "_NET_SUPPORTED");
  }

  // Gives `target` the keyboard focus (and names it active, once a test has played the window
  // manager) and waits until the active window is known to be `target`.
  void focus(Window target) {
    windows.focus(target);
    if (announced_) announceActive(target);
    ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->window == target; }));
  }
  // Plays the window manager's part of switching: _NET_ACTIVE_WINDOW names the window. Returns
  // once the change was announced to the tracker's observers, the expander among them.
  void announceActive(Window target) {
    announced_ = true;
    const int before = activeChanges_;
    windows.setWindowProperty32(windows.root(), "_NET_SUPPORTED", "ATOM", {windows.atom("_NET_ACTIVE_WINDOW")});
    windows.setWindowProperty32(windows.root(), "_NET_ACTIVE_WINDOW", "WINDOW", {target});
    ASSERT_TRUE(spinUntil([&] { return activeChanges_ > before; }));
  }
  // The presses the test's windows received since the last look.
  std::vector<testing::ReceivedKey> presses() {
    std::vector<testing::ReceivedKey> out;
    for (const auto& key : windows.takeKeys()) {
      if (key.press) out.push_back(key);
    }
    return out;
  }
  static bool isPaste(const testing::ReceivedKey& key) { return key.keycode == vKeycode && (key.state & ControlMask); }
  // Waits for a paste to reach the test's windows; the keys seen on the way are kept.
  bool awaitPaste(std::chrono::milliseconds timeout, std::vector<testing::ReceivedKey>& seen) {
    return spinUntil(
        [&] {
          for (const auto& key : presses()) seen.push_back(key);
          return std::any_of(seen.begin(), seen.end(), isPaste);
        },
        timeout);
  }
  // Types the marker trigger ";addr" into the focused window and returns the backspaces that
  // came before the first paste: 5 when the marker's expansion is the first since the last look.
  // The expander handles keys in the order the server sent them, so an expansion of what was
  // typed before the marker would have come first (its paste, or the marker lost to it).
  long backspacesBeforeFirstPaste() {
    xdotool({"type", " ;addr"});
    std::vector<testing::ReceivedKey> seen;
    if (!awaitPaste(20s, seen)) {
      ADD_FAILURE() << "the marker ;addr did not expand";
      return -1;
    }
    return std::count_if(seen.begin(), std::find_if(seen.begin(), seen.end(), isPaste),
                         [](const auto& key) { return key.keycode == backspaceKeycode; });
  }
  static constexpr long markerBackspaces = 5;
  void awaitIdle() {
    ASSERT_TRUE(spinUntil([&] { return !expander->isExpanding(); }));
  }

  X11KeyTap tap{expected};
  testing::FakeSecureFields secureFields;
  std::unique_ptr<SnippetExpander> expander;
  testing::XTestClient windows;
  Window window = 0;
  bool announced_ = false;  // the tracker follows _NET_ACTIVE_WINDOW from then on
  int activeChanges_ = 0;   // changes of the active window announced so far
  Subscription watchingActive_;
};

// Stock terminals with their own settings, each running `cat` into a file: what the file
// gets is what the terminal received. A terminal that is not installed is left out.
TEST_F(SnippetExpanderX11, SnippetsAndPastesArriveInTerminals) {
  ASSERT_TRUE(expander->isTapInstalled());
  struct Terminal {
    QString program;
    QStringList arguments;  // the command follows
    const char* windowClass;
  };
  const std::vector<Terminal> terminals = {
      {"xterm", {"-e"}, "xterm"},
      {"xfce4-terminal", {"--disable-server", "-x"}, "xfce4-terminal"},
      {"konsole", {"--separate", "-e"}, "konsole"},
  };
  int ran = 0;
  for (const Terminal& t : terminals) {
    SCOPED_TRACE(t.program.toStdString());
    if (QStandardPaths::findExecutable(t.program).isEmpty()) continue;
    ++ran;
    auto file = folder / (t.program.toStdString() + ".txt");
    QProcess terminal;
    terminal.start(t.program,
                   t.arguments + QStringList{"sh", "-c", QString::fromStdString("cat > '" + file.string() + "'")});
    QProcess search;
    search.start("xdotool", {"search", "--sync", "--onlyvisible", "--classname",
                             t.windowClass});  // mapped, so it can take the focus
    ASSERT_TRUE(search.waitForFinished(30'000));
    Window window = std::stoul(search.readAllStandardOutput().split('\n').first().toStdString());
    focus(window);
    ASSERT_TRUE(tracker.current() && tracker.current()->pasteTarget == PasteTarget::terminal);
    // The shell's redirection makes the file just before cat starts reading the terminal.
    ASSERT_TRUE(spinUntil([&] { return std::filesystem::exists(file); }));

    std::string expected;
    for (const auto& [trigger, text] :
         {std::pair{";sig", "Best regards,\nAda\n"}, std::pair{";addr", "Ada Lovelace\n12 St James's Square\n"}}) {
      xdotool({"type", trigger});
      ASSERT_TRUE(spinUntil([&] { return expander->isExpanding(); }));
      awaitIdle();
      xdotool({"key", "Return"});
      expected += text;
      EXPECT_TRUE(spinUntil([&] { return testing::contents(file) == expected; })) << testing::contents(file);
    }

    expected += "from the launcher\n";
    expander->insertText("from the launcher\n");  // the launcher's Paste Result
    EXPECT_TRUE(spinUntil([&] { return testing::contents(file) == expected; })) << testing::contents(file);
    terminal.kill();
    terminal.waitForFinished();
  }
  EXPECT_GE(ran, 2) << "xterm and xfce4-terminal are installed by scripts/bootstrap";
}

TEST_F(SnippetExpanderX11, AnAccentOrASkinToneAtTheEndIsDeletedAsOneCharacter) {
  struct Case {
    const char* typed;
    std::size_t backspaces;
  };
  for (const Case& c : {Case{";cafe\xCC\x81", 5}, Case{";ok\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4}}) {
    SCOPED_TRACE(c.typed);
    presses();
    xdotool({"type", c.typed});
    std::vector<testing::ReceivedKey> seen;
    ASSERT_TRUE(awaitPaste(20s, seen));
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& key) { return key.keycode == backspaceKeycode; }),
              static_cast<long>(c.backspaces));
    awaitIdle();
  }
}

TEST_F(SnippetExpanderX11, ACursorMarkLeavesTheCaretWhereItStands) {
  QLineEdit edit;
  edit.show();
  edit.activateWindow();
  focus(static_cast<Window>(edit.winId()));
  ASSERT_TRUE(spinUntil([&] { return edit.hasFocus(); }));
  xdotool({"type", ";dear"});
  ASSERT_TRUE(spinUntil([&] { return edit.text() == "Dear Ada!!" && edit.cursorPosition() == 8; }))
      << edit.text().toStdString() << " caret " << edit.cursorPosition();
}

TEST_F(SnippetExpanderX11, WhatHappensBetweenTheKeysOfATriggerDecidesWhetherItExpands) {
  Window other = windows.createWindow("gnome-calculator", "Gnome-calculator");
  Window prompt = windows.createWindow("pinentry-gtk-2", "Pinentry-gtk-2");
  focus(window);
  struct Case {
    const char* what;
    std::function<void()> between;
    bool expands;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, true},
      {"Backspace after a wrong key",
       [] {
         xdotool({"type", "x"});
         xdotool({"key", "BackSpace"});
       },
       true},
      {"a click",
       [] {
         xdotool({"click", "1"});
       },
       false},
      {"an arrow key",
       [] {
         xdotool({"key", "Left"});
       },
       false},
      {"Ctrl held",
       [] {
         xdotool({"key", "ctrl+i"});
       },
       false},
      {"switching windows",
       [&] {
         announceActive(other);
         announceActive(window);
       },
       false},
      {"a key in a password prompt",
       [&] {
         focus(prompt);
         xdotool({"key", "shift"});
         focus(window);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xdotool({"type", ";s"});
    c.between();
    xdotool({"type", "ig"});
    if (c.expands) {
      std::vector<testing::ReceivedKey> seen;
      EXPECT_TRUE(awaitPaste(20s, seen));
    } else {
      EXPECT_EQ(backspacesBeforeFirstPaste(), markerBackspaces) << "the trigger expanded";
    }
    awaitIdle();
    xdotool({"type", " "});
  }
}

TEST_F(SnippetExpanderX11, KeysRightAfterAPasteAreNotFed) {
  xdotool({"type", ";sig;sig"});
  std::vector<testing::ReceivedKey> seen;
  ASSERT_TRUE(awaitPaste(20s, seen));
  awaitIdle();
  for (const auto& key : presses()) seen.push_back(key);
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), isPaste), 1);
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& key) { return key.keycode == backspaceKeycode; }),
            4);
}

TEST_F(SnippetExpanderX11, NothingExpandsInAnExcludedApplicationOrTheLauncher) {
  std::filesystem::path applications = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "applications";
  std::ofstream(applications / "org.keepassxc.KeePassXC.desktop")
      << "[Desktop Entry]\nType=Application\nName=KeePassXC\nExec=true\n";
  Window vault = windows.createWindow("keepassxc", "KeePassXC");
  focus(vault);
  // Once the new desktop entry is known, the window manager reports the switch.
  ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->bundleID == "org.keepassxc.KeePassXC"; }));
  announceActive(vault);
  xdotool({"type", ";sig"});
  focus(window);
  EXPECT_EQ(backspacesBeforeFirstPaste(), markerBackspaces) << "the trigger expanded in the excluded application";
  awaitIdle();

  QLineEdit launcher;
  expander->setIsOwnWindowKey([&] { return launcher.isActiveWindow(); });
  launcher.show();
  launcher.activateWindow();
  focus(static_cast<Window>(launcher.winId()));
  announceActive(static_cast<Window>(launcher.winId()));
  ASSERT_TRUE(spinUntil([&] { return launcher.hasFocus(); }));
  xdotool({"type", ";sig"});
  ASSERT_TRUE(spinUntil([&] { return launcher.text() == ";sig"; }));
  focus(window);
  ASSERT_TRUE(spinUntil([&] { return !launcher.isActiveWindow(); }));
  EXPECT_EQ(backspacesBeforeFirstPaste(), markerBackspaces) << "the trigger expanded in the launcher";
  EXPECT_EQ(launcher.text(), ";sig");
}

TEST_F(SnippetExpanderX11, TheFillInPromptInsertsOnlyWhenAskedTo) {
  QLineEdit edit;
  edit.show();
  struct Case {
    const char* what;
    std::function<void()> answer;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"Insert",
       [] {
         xdotool({"type", "Ada"});
         xdotool({"key", "Return"});
       },
       "Hi Ada"},
      {"Cancel",
       [] {
         xdotool({"key", "Escape"});
       },
       ""},
      {"the window manager's close",
       [&] {
         XEvent close{};
         close.xclient.type = ClientMessage;
         close.xclient.window = openPrompt(*expander)->window()->winId();
         close.xclient.message_type = windows.atom("WM_PROTOCOLS");
         close.xclient.format = 32;
         close.xclient.data.l[0] = static_cast<long>(windows.atom("WM_DELETE_WINDOW"));
         XSendEvent(windows.display(), close.xclient.window, False, NoEventMask, &close);
         XSync(windows.display(), False);
       },
       ""},
  };
  const auto focusEdit = [&] {
    edit.activateWindow();
    focus(static_cast<Window>(edit.winId()));
    ASSERT_TRUE(spinUntil([&] { return edit.hasFocus(); }));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit.clear();
    focusEdit();
    xdotool({"type", ";hi"});
    ASSERT_TRUE(spinUntil([&] {
      return expander->prompt() && openPrompt(*expander)->window()->isVisible() &&
             openPrompt(*expander)->window()->isActiveWindow();
    }));
    ASSERT_TRUE(spinUntil([&] { return edit.text().isEmpty(); })) << "the trigger stays";
    c.answer();
    ASSERT_TRUE(spinUntil([&] { return expander->prompt() == nullptr; }));
    awaitIdle();  // an insertion keeps the expander busy until its keys have reached the X server
    // The line edit reads them after that, in their order: what came before a key typed now is
    // all the expander inserted.
    focusEdit();
    xdotool({"type", "."});
    ASSERT_TRUE(spinUntil([&] { return edit.text().endsWith('.'); })) << edit.text().toStdString();
    EXPECT_EQ(edit.text().chopped(1).toStdString(), c.text);
  }
}

TEST_F(SnippetExpanderX11, TheTapGoesWithExpansion) {
  EXPECT_TRUE(tap.isInstalled());
  AppSettings settings = model->settings.get();
  settings.snippets.autoExpand = false;
  model->settings.set(settings);
  ASSERT_TRUE(spinUntil([&] { return !tap.isInstalled(); }));
  xdotool({"type", ";sig"});
  settings.snippets.autoExpand = true;
  model->settings.set(settings);
  ASSERT_TRUE(spinUntil([&] { return tap.isInstalled(); }));
  EXPECT_EQ(backspacesBeforeFirstPaste(), markerBackspaces) << "the trigger expanded without the tap";
}

}  // namespace
}  // namespace vesk

// The key tap against a real X server: what xdotool types arrives decoded with the
// modifiers held, in order; the program's own keys do not; a keymap changed for a moment is
// followed; clicks, password prompts and terminals asking for a password are told apart.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/x11/x11_key_poster.hpp"
#include "platform/x11/x11_key_tap.hpp"
#include "x_test_client.hpp"

#include <X11/extensions/XTest.h>
// The connection's resource-id base; the header makes min and max macros, which go at once.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::spinFor;
using testing::spinUntil;

class KeyTapX11 : public ::testing::Test {
 protected:
  KeyTapX11() {
    window = windows.createWindow("gedit", "Gedit");
    windows.focus(window);
    EXPECT_TRUE(tap.install([this](const TapEvent& event) { events.push_back(event); }));
  }
  // Key presses that typed something, in order.
  std::vector<TapEvent> typed() const {
    std::vector<TapEvent> out;
    for (const auto& event : events) {
      if (event.type == TapEvent::Type::keyDown && !event.characters.empty()) out.push_back(event);
    }
    return out;
  }
  // Types `marker` and waits until the tap reports it; the events reported before it. The tap
  // reads the server's events in order, so by then it has reported all that came earlier.
  std::vector<TapEvent> reportedBefore(const std::string& marker) {
    xdotool({"type", marker});
    auto isMarker = [&](const TapEvent& event) { return event.characters == marker; };
    if (!spinUntil([&] { return std::any_of(events.begin(), events.end(), isMarker); })) {
      ADD_FAILURE() << "the tap did not report " << marker;
      return events;
    }
    return {events.begin(), std::find_if(events.begin(), events.end(), isMarker)};
  }
  static void xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"LC_ALL=C.UTF-8", "xdotool"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(testing::run("env", all), 0);
  }

  ExpectedKeyEvents expected;
  X11KeyTap tap{expected};
  testing::XTestClient windows;
  Window window = 0;
  std::vector<TapEvent> events;
};

TapEvent pressed(const char* characters, std::optional<std::uint16_t> keyCode, std::uint64_t flags) {
  TapEvent event;
  event.characters = characters;
  event.keyCode = keyCode;
  event.flags = flags;
  return event;
}

TEST_F(KeyTapX11, TypedKeysArriveInOrderWithTheModifiersHeld) {
  xdotool({"type", "aB;"});
  xdotool({"key", "ctrl+a", "super+s", "alt+d", "BackSpace"});
  ASSERT_TRUE(spinUntil([&] { return typed().size() == 7; })) << typed().size();
  const std::vector<TapEvent> expectedEvents = {
      pressed("a", 0, 0),
      pressed("B", 11, EventFlags::shift),
      pressed(";", 41, 0),
      pressed("\x01", 0, EventFlags::command),  // Ctrl+A types a control character
      pressed("s", 1, EventFlags::control),     // Super is the stored control
      pressed("d", 2, EventFlags::option),
      pressed("\b", 51, 0),
  };
  EXPECT_EQ(typed(), expectedEvents);
}

TEST_F(KeyTapX11, OurOwnKeysAreNotReportedButTheirModifiersComeAndGo) {
  X11KeyPoster keys{expected};
  keys.postKey(51, 0);
  keys.postKey(9, EventFlags::command);
  keys.postKey(123, EventFlags::shift);
  xdotool({"type", "x"});
  ASSERT_TRUE(spinUntil([&] { return !events.empty(); }));
  const std::vector<TapEvent> before = reportedBefore("m");
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0], pressed("x", 7, 0));
  EXPECT_EQ(expected.pending(), 0u);
}

// The main thread may read the tap long after our keys came back (a large image copied, icons
// loading): they are still ours.
TEST_F(KeyTapX11, OurOwnKeysAreNotReportedHoweverLateTheMainThreadReadsThem) {
  X11KeyPoster keys{expected};
  keys.postKey(51, 0);
  keys.postKey(9, EventFlags::command);
  std::this_thread::sleep_for(1600ms);
  const std::vector<TapEvent> before = reportedBefore("m");
  EXPECT_TRUE(before.empty()) << before.size() << " of our keys reported";
}

// A key of the user's that the tap could not see typed (under Xwayland, taken by a grab of its
// keyboard) is reported where it was given back, among our own keys that are not.
TEST_F(KeyTapX11, AKeyGivenBackForTheUsersIsReportedWhereItWent) {
  Display* poster = windows.display();
  expected.postFrom(static_cast<std::uint32_t>(poster->resource_base));
  const auto post = [&](unsigned keycode, bool givenBack) {
    for (bool press : {true, false}) {
      if (givenBack) {
        expected.expectGivenBack(keycode, press);
      } else {
        expected.expect(keycode, press);
      }
      XTestFakeKeyEvent(poster, keycode, press, CurrentTime);
    }
  };
  post(38, false);  // a
  post(39, true);   // s
  post(40, false);  // d
  XSync(poster, False);
  const std::vector<TapEvent> before = reportedBefore("m");
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0], pressed("s", 1, 0));
  EXPECT_EQ(expected.pending(), 0u);
}

TEST_F(KeyTapX11, CharactersOutsideTheLayoutAreReadWithTheKeymapTheyWereTypedWith) {
  xdotool({"type",
           "e\xCC\x81\xF0\x9F\x91\x8D"
           "z"});  // e, combining acute, thumbs up, z
  ASSERT_TRUE(spinUntil([&] { return typed().size() == 4; })) << typed().size();
  std::vector<std::string> characters;
  for (const auto& event : typed()) characters.push_back(event.characters);
  EXPECT_EQ(characters, (std::vector<std::string>{"e", "\xCC\x81", "\xF0\x9F\x91\x8D", "z"}));
}

// A key bound, typed and unbound within one server grab: no program can read the keymap
// while the key is bound, so only the recorded binding tells what it typed.
TEST_F(KeyTapX11, AKeyBoundOnlyWhileItIsTypedTypesItsSymbol) {
  Display* display = windows.display();
  const auto spare = static_cast<KeyCode>(testing::spareKeycode(display));
  ASSERT_NE(spare, 0) << "no keycode without symbols";

  for (const auto& [symbol, characters] :
       std::vector<std::pair<KeySym, std::string>>{{0x101F44D, "\xF0\x9F\x91\x8D"}, {0x1000301, "\xCC\x81"}}) {
    events.clear();
    KeySym unbound = NoSymbol;
    XGrabServer(display);
    XChangeKeyboardMapping(display, spare, 1, const_cast<KeySym*>(&symbol), 1);
    XTestFakeKeyEvent(display, spare, True, CurrentTime);
    XTestFakeKeyEvent(display, spare, False, CurrentTime);
    XChangeKeyboardMapping(display, spare, 1, &unbound, 1);
    XUngrabServer(display);
    XSync(display, False);
    ASSERT_TRUE(spinUntil([&] { return typed().size() == 1; })) << characters;
    EXPECT_EQ(typed()[0].characters, characters);
  }
}

TEST_F(KeyTapX11, ClicksAndKeysInPasswordPromptsAreReported) {
  xdotool({"click", "1"});
  xdotool({"click", "3"});
  xdotool({"click", "4"});  // a scroll is no click
  ASSERT_TRUE(spinUntil([&] { return events.size() == 2; }));
  const std::vector<TapEvent> clicks = reportedBefore("m");
  ASSERT_EQ(clicks.size(), 2u);
  for (const auto& event : clicks) EXPECT_EQ(event.type, TapEvent::Type::mouseDown);

  events.clear();
  Window prompt = windows.createWindow("pinentry-gtk-2", "Pinentry-gtk-2");
  windows.focus(prompt);
  xdotool({"type", "p"});
  windows.focus(window);
  xdotool({"type", "q"});
  ASSERT_TRUE(spinUntil([&] { return typed().size() == 2; }));
  EXPECT_TRUE(typed()[0].secureInput);
  EXPECT_FALSE(typed()[1].secureInput);
}

// A process standing for a terminal emulator: it holds a pseudo-terminal whose line is read
// with or without echo, and ends with the object. Given `pid`, it is started with that id
// (the kernel's next id set to it, as root may), or not at all.
class TerminalProcess {
 public:
  explicit TerminalProcess(bool asksPassword, pid_t pid = 0) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    if (pid > 0) {
      std::ofstream next("/proc/sys/kernel/ns_last_pid");
      next << pid - 1;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
      const int terminal = master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0
                               ? ::open(::ptsname(master), O_RDWR | O_NOCTTY)
                               : -1;
      termios settings{};
      if (terminal < 0 || ::tcgetattr(terminal, &settings) != 0) ::_exit(1);
      settings.c_lflag = asksPassword ? (settings.c_lflag & ~tcflag_t{ECHO}) : (settings.c_lflag | ECHO);
      if (::tcsetattr(terminal, TCSANOW, &settings) != 0) ::_exit(1);
      ::close(terminal);
      [[maybe_unused]] auto written = ::write(ready[1], "1", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started || (pid > 0 && pid_ != pid)) end();
  }
  ~TerminalProcess() { end(); }
  TerminalProcess(const TerminalProcess&) = delete;
  TerminalProcess& operator=(const TerminalProcess&) = delete;

  pid_t pid() const { return pid_; }
  void end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

// What was learnt of a focused window holds only while its process is the same: a program
// started after another ended gets the ended one's window ids from the server, a window may
// name another process, and an ended process's id goes to the next process.
TEST_F(KeyTapX11, AFocusedWindowIsLookedUpAgainWhenItsProcessIsAnother) {
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  TerminalProcess asking(true), plain(false);
  ASSERT_GT(asking.pid(), 0);
  ASSERT_GT(plain.pid(), 0);
  const auto setProcess = [&](testing::XTestClient& client, Window window, pid_t pid) {
    client.setWindowProperty32(window, "_NET_WM_PID", "CARDINAL", {static_cast<unsigned long>(pid)});
  };
  const auto show = [&](testing::XTestClient& client, const char* name, pid_t pid) {
    const Window window = client.createWindow(name, name);
    client.setProperty(window, "WM_CLIENT_MACHINE", "STRING", host);
    setProcess(client, window, pid);
    client.focus(window);
    return window;
  };
  // Whether a key typed now was typed into a password.
  const auto typedIntoPassword = [&] {
    events.clear();
    xdotool({"type", "p"});
    EXPECT_TRUE(spinUntil([&] { return typed().size() == 1; }));
    return !typed().empty() && typed()[0].secureInput;
  };

  Window first = 0;
  {
    testing::XTestClient closed;
    first = show(closed, "xterm", asking.pid());
    EXPECT_TRUE(typedIntoPassword());
  }
  {
    testing::XTestClient next;
    const Window reused = show(next, "xterm", plain.pid());
    ASSERT_EQ(reused, first) << "the server gave the next program the closed one's ids";
    EXPECT_FALSE(typedIntoPassword()) << "a new program's window with an old id";
    setProcess(next, reused, asking.pid());
    EXPECT_TRUE(typedIntoPassword()) << "the window names another process";
    setProcess(next, reused, plain.pid());
    EXPECT_FALSE(typedIntoPassword()) << "and the first again";
  }

  // A password prompt's process ends, and a new one with its id shows a plain window with its
  // window's id.
  const pid_t id = asking.pid();
  {
    testing::XTestClient prompt;
    ASSERT_EQ(show(prompt, "pinentry-gtk-2", id), first);
    EXPECT_TRUE(typedIntoPassword());
  }
  asking.end();
  // Another process may take the id first on a busy machine: it is tried a few times.
  std::unique_ptr<TerminalProcess> sameId;
  for (int tries = 0; tries < 20 && !(sameId && sameId->pid() == id); ++tries)
    sameId = std::make_unique<TerminalProcess>(false, id);
  if (sameId->pid() != id) GTEST_SKIP() << "a process cannot be given an ended one's id here";
  testing::XTestClient editor;
  ASSERT_EQ(show(editor, "gedit", id), first);
  EXPECT_FALSE(typedIntoPassword()) << "another process with the ended one's id";
}

TEST_F(KeyTapX11, ARemovedTapReportsNothing) {
  EXPECT_TRUE(tap.isInstalled());
  tap.remove();
  EXPECT_FALSE(tap.isInstalled());
  xdotool({"type", "ab"});
  spinFor(100ms);
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(tap.install([this](const TapEvent& event) { events.push_back(event); }));
  xdotool({"type", "c"});
  EXPECT_TRUE(spinUntil([&] { return typed().size() == 1 && typed()[0].characters == "c"; }));
}

}  // namespace
}  // namespace vesk

// The active application on a real X server: identified from window properties and the
// desktop entries installed, reported on changes, and activated again on request.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <filesystem>
#include <fstream>

#include "platform/x11/x11_active_application.hpp"
#include "window_manager.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using testing::spinUntil;

// Installs a desktop entry where GIO looks for this program (main() points XDG_DATA_HOME
// at a private folder).
void installDesktopEntry(const std::string& id, const std::string& contents) {
  std::filesystem::path folder = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "applications";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (id + ".desktop")) << contents;
}

TEST(ActiveApplicationX11, AWindowIsKnownByItsPropertiesOrItsDesktopEntry) {
  installDesktopEntry("org.keepassxc.KeePassXC", "[Desktop Entry]\nType=Application\nName=KeePassXC\nExec=true\n");
  installDesktopEntry("com.example.Notes",
                      "[Desktop Entry]\nType=Application\nName=Notes\nExec=true\nStartupWMClass=NotesMain\n");
  testing::XTestClient client;
  X11ActiveApplicationTracker tracker;

  struct Case {
    const char* instance;
    const char* className;
    const char* gtkID;
    ActiveApplication expected;
  };
  const std::vector<Case> cases = {
      {"keepassxc", "KeePassXC", "", {0, "org.keepassxc.KeePassXC", "KeePassXC", PasteTarget::ordinary}},
      {"notes", "NotesMain", "", {0, "com.example.Notes", "Notes", PasteTarget::ordinary}},
      {"gedit", "Gedit", "org.gnome.gedit", {0, "org.gnome.gedit", "Gedit", PasteTarget::ordinary}},
      // No entry of that id is installed, and the class is no terminal's that we know.
      {"mystery", "Mystery", "com.example.Mystery", {0, "com.example.Mystery", "Mystery", PasteTarget::unknown}},
      {"xterm", "XTerm", "", {0, "", "XTerm", PasteTarget::terminal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    Window window = client.createWindow(c.instance, c.className);
    if (*c.gtkID) client.setProperty(window, "_GTK_APPLICATION_ID", "UTF8_STRING", c.gtkID);
    client.focus(window);
    ActiveApplication expected = c.expected;
    expected.window = static_cast<WindowId>(window);
    EXPECT_TRUE(spinUntil([&] { return tracker.current() == expected; }))
        << tracker.current().value_or(ActiveApplication{}).bundleID;
  }
}

TEST(ActiveApplicationX11, WithoutAWindowManagerActivatingFocusesTheWindow) {
  testing::XTestClient client;
  X11ActiveApplicationTracker tracker;
  Window first = client.createWindow("first", "First");
  Window second = client.createWindow("second", "Second");
  client.focus(first);
  tracker.activate(static_cast<WindowId>(second));
  EXPECT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->window == second; }));
}

TEST(ActiveApplicationX11, UnderOpenboxActivatingAWindowMakesItTheActiveOne) {
  testing::RunningWindowManager manager(testing::WindowManager::openbox);
  testing::XTestClient client;
  X11ActiveApplicationTracker tracker;
  Window first = client.createWindow("first", "First");
  Window second = client.createWindow("second", "Second");
  for (Window window : {first, second, first}) {
    tracker.activate(static_cast<WindowId>(window));
    EXPECT_TRUE(
        spinUntil([&] { return tracker.current() && tracker.current()->window == window; }, std::chrono::seconds(5)))
        << "window " << window;
  }
}

TEST(ActiveApplicationX11, UnderAWindowManagerTheActiveWindowIsItsAndChangesAreReported) {
  // The test client plays the window manager: it announces _NET_ACTIVE_WINDOW support and
  // takes the requests that go to the root window.
  testing::XTestClient manager;
  XSelectInput(manager.display(), manager.root(), SubstructureRedirectMask);
  manager.setWindowProperty32(manager.root(), "_NET_SUPPORTED", "ATOM", {manager.atom("_NET_ACTIVE_WINDOW")});
  Window editor = manager.createWindow("gedit", "Gedit");

  X11ActiveApplicationTracker tracker;
  int changes = 0;
  Subscription subscription = tracker.onChange([&] { ++changes; });
  manager.setWindowProperty32(manager.root(), "_NET_ACTIVE_WINDOW", "WINDOW", {editor});
  EXPECT_TRUE(spinUntil([&] { return changes == 1; }));
  ASSERT_TRUE(tracker.current());
  EXPECT_EQ(tracker.current()->window, editor);

  tracker.activate(static_cast<WindowId>(editor));
  bool requested = false;
  EXPECT_TRUE(spinUntil([&] {
    for (const XEvent& event : manager.takeEvents()) {
      requested |= event.type == ClientMessage && event.xclient.message_type == manager.atom("_NET_ACTIVE_WINDOW") &&
                   event.xclient.window == editor && event.xclient.data.l[0] == 2;
    }
    return requested;
  }));

  subscription.reset();
  int told = 0;
  Subscription still = tracker.onChange([&] { ++told; });
  manager.setWindowProperty32(manager.root(), "_NET_ACTIVE_WINDOW", "WINDOW", {0});
  EXPECT_TRUE(spinUntil([&] { return told == 1; })) << "the tracker told its observers of the change";
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(tracker.current());
  manager.deleteProperty(manager.root(), "_NET_SUPPORTED");
  manager.deleteProperty(manager.root(), "_NET_ACTIVE_WINDOW");
}

TEST(ActiveApplicationX11, InAWaylandSessionTheHintCountsOnlyWhileTheFocusIsInItsWindow) {
  // As mutter may leave it: _NET_ACTIVE_WINDOW names the editor after a native window took
  // the keyboard, and the X input focus is nowhere.
  testing::XTestClient manager;
  manager.setWindowProperty32(manager.root(), "_NET_SUPPORTED", "ATOM", {manager.atom("_NET_ACTIVE_WINDOW")});
  Window editor = manager.createWindow("gedit", "Gedit");
  Window field = XCreateSimpleWindow(manager.display(), editor, 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(manager.display(), field);
  manager.setWindowProperty32(manager.root(), "_NET_ACTIVE_WINDOW", "WINDOW", {editor});

  X11ActiveApplicationTracker x11Session;
  X11ActiveApplicationTracker waylandSession(true);
  struct Case {
    const char* focus;
    Window window;
    bool activeInWaylandSession;
  };
  const std::vector<Case> cases = {
      {"nowhere", None, false},
      {"on the root", PointerRoot, false},
      {"in the editor", editor, true},
      {"in a window inside the editor", field, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    if (c.window == None || c.window == PointerRoot) {
      XSetInputFocus(manager.display(), c.window, RevertToNone, CurrentTime);
      XSync(manager.display(), False);
    } else {
      manager.focus(c.window);
    }
    ASSERT_TRUE(x11Session.current());
    EXPECT_EQ(x11Session.current()->window, editor) << "an X11 session trusts the window manager's word";
    const auto active = waylandSession.current();
    EXPECT_EQ(active ? active->window : 0, c.activeInWaylandSession ? editor : 0);
  }
  manager.deleteProperty(manager.root(), "_NET_SUPPORTED");
  manager.deleteProperty(manager.root(), "_NET_ACTIVE_WINDOW");
}

}  // namespace
}  // namespace vesk

// The launcher's shortcut bound through the GlobalShortcuts portal, against a portal the test
// plays on the private session bus: what is asked of it, what the desktop answered as the
// application hears it, presses with their activation token, rebinding, refusals, the first
// session made anew, and the X11 grab that serves until the desktop binds the shortcut.
#include "platform/dbus/portal_global_shortcuts.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDBusPendingCall>

#include "app_dbus/fake_global_shortcuts_portal.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "support/event_loop.hpp"

namespace vesk {
namespace {

using testing::FakeGlobalShortcutsPortal;
using Knobs = FakeGlobalShortcutsPortal::Knobs;
using Outcome = DesktopBinding::Outcome;

constexpr int kWait = 10000;  // a cap for what will happen; an idle machine takes far less
const KeyCombo ctrlSpace = KeyCombo::defaultHotkey;
const KeyCombo altSpace{KeyCode::space, KeyCombo::Modifiers::option};
const HotKeyPurpose launcher{"launcher", "Show or hide Vesk Launcher"};

// The portal, the X11 grab beside it and the client over both, with what the client reported.
class PortalShortcuts {
 public:
  explicit PortalShortcuts(Knobs knobs) : portal(std::move(knobs)) {
    shortcuts.setBindingHandler(
        [this](std::uint32_t id, const DesktopBinding& binding) { bindings.emplace_back(id, binding); });
    shortcuts.setPressHandler([this](std::uint32_t id, const HotKeyPress& press) { presses.emplace_back(id, press); });
  }
  bool awaitVersion() {
    return testing::runUntil([&] { return shortcuts.version().has_value(); }, kWait);
  }
  // The binding reported last once there are `count` reports.
  std::optional<DesktopBinding> awaitBinding(std::size_t count) {
    if (!testing::runUntil([&] { return bindings.size() >= count; }, kWait)) return std::nullopt;
    return bindings.back().second;
  }
  // Runs what the client has queued, then waits for the portal's answer to one more call on
  // the client's connection. The bus hands the portal the client's earlier calls first, and
  // the client the portal's earlier signals first: by then each side has had everything the
  // other sent before, and the client has acted on it.
  bool roundTrip() {
    QCoreApplication::processEvents();
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.DBus.Properties", "Get");
    call << QString("org.freedesktop.portal.GlobalShortcuts") << QString("version");
    const QDBusPendingCall answer = QDBusConnection::sessionBus().asyncCall(call);
    if (!testing::runUntil([&] { return answer.isFinished(); }, kWait)) return false;
    QCoreApplication::sendPostedEvents();
    return true;
  }
  // The shortcuts the portal was asked for in the options of `index`th CreateSession, or in a
  // BindShortcuts call's list: id and properties.
  PortalShortcutList createdWith(std::size_t index) const {
    const QDBusMessage call = portal.calls("CreateSession").at(index);
    return portalShortcutsIn(qdbus_cast<QVariantMap>(call.arguments()[0])["shortcuts"]);
  }
  PortalShortcutList boundWith(std::size_t index) const {
    return qdbus_cast<PortalShortcutList>(portal.calls("BindShortcuts").at(index).arguments()[1]);
  }

  FakeGlobalShortcutsPortal portal;
  testing::FakeHotKeyGrabber x11;
  PortalGlobalShortcuts shortcuts{QDBusConnection::sessionBus(), &x11};
  std::vector<std::pair<std::uint32_t, DesktopBinding>> bindings;
  std::vector<std::pair<std::uint32_t, HotKeyPress>> presses;
};

TEST(PortalGlobalShortcutsTest, BindsTheUsersCombinationAsThePreferredTriggerAndActsOnActivatedWithItsToken) {
  PortalShortcuts desktop({});  // as GNOME: BindShortcuts shows its dialog and binds
  ASSERT_TRUE(desktop.portal.registered());
  ASSERT_TRUE(desktop.shortcuts.grab(1, ctrlSpace, launcher));
  EXPECT_TRUE(desktop.x11.grabs().contains(1)) << "X11 windows reach it until the desktop answers";

  const auto bound = desktop.awaitBinding(1);
  ASSERT_TRUE(bound);
  EXPECT_EQ(*bound, (DesktopBinding{Outcome::bound, "Ctrl+Space", {}}));
  EXPECT_EQ(desktop.bindings.back().first, 1u);
  for (const PortalShortcutList& asked : {desktop.createdWith(0), desktop.boundWith(0)}) {
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].id, "launcher");
    EXPECT_EQ(asked[0].properties["preferred_trigger"].toString(), "CTRL+space");
    EXPECT_EQ(asked[0].properties["description"].toString(), "Show or hide Vesk Launcher");
  }
  EXPECT_FALSE(desktop.x11.grabs().contains(1)) << "bound by the desktop, the X11 grab would act a second time";

  desktop.portal.press("launcher", "token-42");
  ASSERT_TRUE(testing::runUntil([&] { return !desktop.presses.empty(); }, kWait));
  EXPECT_EQ(desktop.presses[0], (std::pair<std::uint32_t, HotKeyPress>{1, HotKeyPress{"token-42"}}));
  desktop.portal.pressUnbound("other");
  ASSERT_TRUE(desktop.roundTrip());
  EXPECT_EQ(desktop.presses.size(), 1u) << "a shortcut we did not ask for acts on nothing";
  EXPECT_EQ(desktop.portal.sessions().size(), 1u) << "a session bound through its dialog is kept";
}

TEST(PortalGlobalShortcutsTest, ADesktopThatBindsCreateSessionsShortcutsIsNotAskedAgainAndItsFirstSessionIsMadeAnew) {
  // As KDE Plasma 5.27: the shortcuts named in CreateSession are bound, BindShortcuts answers
  // an empty list (and would open System Settings), and a first session hears no Activated.
  PortalShortcuts desktop(
      {.bindsCreateSessionShortcuts = true, .bindAnswersWithList = false, .firstSessionActivates = false});
  desktop.shortcuts.grab(1, ctrlSpace, launcher);
  ASSERT_TRUE(desktop.awaitBinding(1));
  EXPECT_EQ(desktop.bindings.back().second.trigger, "Ctrl+Space");
  EXPECT_EQ(desktop.createdWith(0).at(0).properties["preferred_trigger"].toString(), "CTRL+space");

  ASSERT_TRUE(testing::runUntil([&] { return desktop.portal.calls("ListShortcuts").size() == 2; }, kWait));
  EXPECT_EQ(desktop.portal.sessions().size(), 2u);
  EXPECT_EQ(desktop.portal.closedSessions(), std::vector<QString>{desktop.portal.sessions()[0]});
  desktop.portal.press("launcher", "");
  ASSERT_TRUE(testing::runUntil([&] { return !desktop.presses.empty(); }, kWait))
      << "the second session hears the press";
  ASSERT_TRUE(desktop.roundTrip());
  EXPECT_EQ(desktop.portal.sessions().size(), 2u) << "made anew once, not again";
  EXPECT_TRUE(desktop.portal.calls("BindShortcuts").empty());
}

TEST(PortalGlobalShortcutsTest, TheTriggerTheDesktopBoundIsReportedWhereItDiffersAndWhenTheUserChangesIt) {
  PortalShortcuts desktop({.userPicks = {{"launcher", "Meta+Space"}}});
  desktop.shortcuts.grab(1, ctrlSpace, launcher);
  const auto bound = desktop.awaitBinding(1);
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->trigger, "Meta+Space");

  desktop.portal.changeTrigger("launcher", "Alt+F1");
  const auto changed = desktop.awaitBinding(2);
  ASSERT_TRUE(changed);
  EXPECT_EQ(*changed, (DesktopBinding{Outcome::bound, "Alt+F1", {}}));
}

TEST(PortalGlobalShortcutsTest, ANewCombinationIsBoundInANewSessionAndOpensTheDesktopsDialogWhereThePortalHasOne) {
  for (std::uint32_t version : {1u, 2u}) {
    SCOPED_TRACE("portal version " + std::to_string(version));
    PortalShortcuts desktop({.version = version});
    desktop.shortcuts.grab(1, ctrlSpace, launcher);
    ASSERT_TRUE(desktop.awaitBinding(1));

    // The recorder suspends the shortcuts, and the new one is registered once it is done.
    desktop.shortcuts.ungrab(1);
    ASSERT_TRUE(desktop.roundTrip());
    desktop.shortcuts.grab(2, altSpace, launcher);
    const auto bound = desktop.awaitBinding(2);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->trigger, "Alt+Space");
    EXPECT_EQ(desktop.bindings.back().first, 2u);
    EXPECT_EQ(desktop.boundWith(1).at(0).properties["preferred_trigger"].toString(), "ALT+space");
    EXPECT_EQ(desktop.portal.sessions().size(), 2u);
    EXPECT_EQ(desktop.portal.closedSessions(), std::vector<QString>{desktop.portal.sessions()[0]});
    if (version >= 2) {
      EXPECT_TRUE(testing::runUntil([&] { return desktop.portal.calls("ConfigureShortcuts").size() == 1; }, kWait));
    } else {
      ASSERT_TRUE(desktop.roundTrip());
      EXPECT_TRUE(desktop.portal.calls("ConfigureShortcuts").empty());
    }
  }
}

TEST(PortalGlobalShortcutsTest, ASuspensionKeepsTheSessionAndDropsItsPresses) {
  PortalShortcuts desktop({});
  desktop.shortcuts.grab(1, ctrlSpace, launcher);
  ASSERT_TRUE(desktop.awaitBinding(1));
  desktop.shortcuts.ungrab(1);
  desktop.portal.press("launcher", "");
  ASSERT_TRUE(desktop.roundTrip());
  EXPECT_TRUE(desktop.presses.empty());

  ASSERT_TRUE(desktop.shortcuts.grab(3, ctrlSpace, launcher));
  EXPECT_EQ(desktop.bindings.back(), (std::pair<std::uint32_t, DesktopBinding>{3, {Outcome::bound, "Ctrl+Space", {}}}))
      << "the open session binds it already";
  EXPECT_FALSE(desktop.x11.grabs().contains(3));
  ASSERT_TRUE(desktop.roundTrip());
  EXPECT_EQ(desktop.portal.sessions().size(), 1u);
  desktop.portal.press("launcher", "");
  ASSERT_TRUE(testing::runUntil([&] { return !desktop.presses.empty(); }, kWait));
  EXPECT_EQ(desktop.presses[0].first, 3u);
}

TEST(PortalGlobalShortcutsTest, ARefusalIsReportedInPlainWordsAndTheX11GrabStays) {
  const std::vector<std::pair<std::uint32_t, std::string>> cases = {
      {1, "the request was cancelled"},
      {2, "its shortcut service ended the request with an error"},
  };
  for (const auto& [response, reason] : cases) {
    SCOPED_TRACE(reason);
    PortalShortcuts desktop({.bindResponse = response});
    desktop.shortcuts.grab(1, ctrlSpace, launcher);
    const auto refused = desktop.awaitBinding(1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, (DesktopBinding{Outcome::refused, {}, reason}));
    EXPECT_TRUE(desktop.x11.grabs().contains(1));
    ASSERT_TRUE(testing::runUntil([&] { return desktop.portal.closedSessions().size() == 1; }, kWait));

    // Recorded again, it is asked again.
    desktop.shortcuts.ungrab(1);
    desktop.shortcuts.grab(2, ctrlSpace, launcher);
    ASSERT_TRUE(testing::runUntil([&] { return desktop.portal.calls("BindShortcuts").size() == 2; }, kWait));
  }
}

TEST(PortalGlobalShortcutsTest, WithoutThePortalTheX11GrabAloneAnswers) {
  PortalShortcuts desktop({.version = 0});
  desktop.x11.heldElsewhere = {altSpace};
  EXPECT_TRUE(desktop.shortcuts.grab(1, ctrlSpace, launcher));
  EXPECT_TRUE(desktop.shortcuts.grab(2, altSpace, HotKeyPurpose{"workflow/w/n", "Run a workflow"}))
      << "until the portal answers, it may bind what X11 refuses";
  ASSERT_TRUE(desktop.awaitVersion());
  EXPECT_EQ(desktop.shortcuts.version(), 0u);
  const auto held = desktop.awaitBinding(1);
  ASSERT_TRUE(held);
  EXPECT_EQ(desktop.bindings.back().first, 2u);
  EXPECT_EQ(held->outcome, Outcome::heldElsewhere);
  EXPECT_FALSE(desktop.shortcuts.grab(3, altSpace, HotKeyPurpose{"workflow/w/n", "Run a workflow"}));
  ASSERT_TRUE(desktop.roundTrip());
  EXPECT_TRUE(desktop.portal.calls("CreateSession").empty());
  desktop.x11.press(ctrlSpace);
  EXPECT_EQ(desktop.presses.size(), 1u) << "X11's presses go through";
}

}  // namespace
}  // namespace vesk

// Every method the launcher exports and every signal it follows, sent in shapes they do not
// take on the private session bus: no arguments, too many, other types, arrays of other
// structures, variants holding the unexpected. Each call is answered with an error, each signal
// changes nothing, and the right message that follows is answered as ever. Reading one of them
// as its right shape would abort this program in libdbus.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMenu>

#include "app/reopen_service.hpp"
#include "app_dbus/fake_global_shortcuts_portal.hpp"
#include "app_dbus/fake_service.hpp"
#include "platform/dbus/dbus_menu_export.hpp"
#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/dbus/kwin_active_window.hpp"
#include "platform/dbus/portal_color_scheme.hpp"
#include "platform/dbus/portal_global_shortcuts.hpp"
#include "platform/dbus/portal_requests.hpp"
#include "platform/dbus/status_notifier_types.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

// Caps both the waits for a condition and the bus calls, whose timeout Qt takes in milliseconds. A
// wait ends once its condition holds, so a larger value slows only failing runs.
constexpr int kShapeWait = 10000;  // a cap for what will happen; an idle machine takes far less
const QString kPortalName = "org.freedesktop.portal.Desktop";
const QString kPortalObject = "/org/freedesktop/portal/desktop";

// A structure of D-Bus values, for the arrays of structures no type of ours sends ("a(ii)").
template <class... Fields>
struct ShapeRow {
  // The order of the tuple is the order of the structure on the bus: ShapeRow<int, QString> is
  // sent as "(is)".
  std::tuple<Fields...> fields;
};
// QtDBus finds a type's signature by streaming a default-built value through this operator, so it
// must write every field whatever the values are.
template <class... Fields>
QDBusArgument& operator<<(QDBusArgument& out, const ShapeRow<Fields...>& row) {
  out.beginStructure();
  // A fold over the comma runs from left to right, which keeps the fields in their declared order.
  std::apply([&out](const auto&... field) { ((out << field), ...); }, row.fields);
  out.endStructure();
  return out;
}
// Registering a type with QtDBus takes both operators, so the reader has to exist beside the
// writer. It must read the same fields in the same order.
template <class... Fields>
const QDBusArgument& operator>>(const QDBusArgument& in, ShapeRow<Fields...>& row) {
  in.beginStructure();
  std::apply([&in](auto&... field) { ((in >> field), ...); }, row.fields);
  in.endStructure();
  return in;
}

// An array of structures of `Fields`, sent as its D-Bus type ("a(is)").
template <class... Fields>
QVariant rowsOf(std::initializer_list<std::tuple<Fields...>> values) {
  // The row and the list of rows are types of their own to QtDBus, and both must be registered
  // before a message holding the list can be sent.
  qDBusRegisterMetaType<ShapeRow<Fields...>>();
  qDBusRegisterMetaType<QList<ShapeRow<Fields...>>>();
  QList<ShapeRow<Fields...>> rows;
  for (const auto& value : values) rows.push_back({value});
  return QVariant::fromValue(rows);
}

// A plain QVariant is sent as the type it holds, so `0` goes out as "i". Wrapped in a QDBusVariant
// it goes out as "v" with an "i" inside, and wrapping twice gives a variant within a variant.
QVariant wrapped(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

// An array of arrays ("aai") and a dictionary of texts ("a{ss}").
QVariant nestedInts() {
  qDBusRegisterMetaType<QList<QList<int>>>();
  return QVariant::fromValue(QList<QList<int>>{{0}});
}
// A QVariantMap is sent as "a{sv}". This map differs only in the type of its values, so a check
// that stops at "some dictionary" would let it through.
QVariant textDictionary() {
  qDBusRegisterMetaType<QMap<QString, QString>>();
  return QVariant::fromValue(QMap<QString, QString>{{"activation-token", "t"}});
}

// A call of one method, with the arguments given.
struct ShapedCall {
  // May be empty, in which case the call names its member alone.
  QString interface;
  QString member;
  QList<QVariant> arguments;
};

// Runs what is queued, then waits for `service`'s answer to one more call: by then every
// signal it sent before has been delivered here and acted on.
bool roundTripWith(const QString& service, const QString& path) {
  QCoreApplication::processEvents();
  // Messages from one sender arrive in the order they were sent, so the answer to this call comes
  // after the signals before it. An error is as good an answer as any, since isFinished is true
  // for both. The call is asynchronous so that this thread's event loop keeps running meanwhile.
  const QDBusPendingCall ping = QDBusConnection::sessionBus().asyncCall(
      QDBusMessage::createMethodCall(service, path, "io.github.VeskLauncher.Test", "Ping"));
  if (!testing::runUntil([&] { return ping.isFinished(); }, kShapeWait)) return false;
  // Handling a message may post further events to objects here; they are delivered before the
  // caller looks at the result.
  QCoreApplication::sendPostedEvents();
  return true;
}

// Calls the launcher's objects as another program does, from a connection of its own, while
// this thread's event loop answers.
class OtherProgram {
 public:
  // Qt hands calls that a connection makes to itself over directly, without the bus. A second
  // connection has a unique name of its own, so its messages really travel as another program's
  // would. The destructor drops it by name, so the next test connects afresh.
  OtherProgram() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName)) {}
  ~OtherProgram() { QDBusConnection::disconnectFromBus(kName); }
  QDBusMessage call(const QString& path, const ShapedCall& call) {
    // The unique name of this program's main connection reaches its objects whether or not they
    // claimed a well-known name.
    QDBusMessage message =
        QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), path, call.interface, call.member);
    message.setArguments(call.arguments);
    // The objects called live in this same thread. BlockWithGui keeps its event loop running
    // during the wait; with a plain block they could not answer, and the call would run into its
    // timeout. A timeout comes back as an error message too.
    return bus_.call(message, QDBus::BlockWithGui, kShapeWait);
  }

 private:
  static inline const QString kName = "vesk-other-program";
  QDBusConnection bus_;
};

// Names the member and the error in a failed check, because the loops over the tables would not
// show which row was at fault.
std::string described(const ShapedCall& call, const QDBusMessage& answer) {
  return (call.member + " (" + answer.errorName() + ": " + answer.errorMessage() + ")").toStdString();
}

TEST(WrongShapedMessagesTest, TheExportedMenuRefusesCallsOfOtherShapesAndAnswersTheRightOnes) {
  QMenu menu;
  int opened = 0;
  QObject::connect(menu.addAction("Open Vesk Launcher"), &QAction::triggered, [&opened] { ++opened; });
  menu.addAction("Quit Vesk Launcher");
  const QString path = "/WrongShapes/MenuBar";
  // Declared after the menu it exports, and so destroyed before it.
  DBusMenuExport exported(QDBusConnection::sessionBus(), path);
  exported.setMenu(menu);
  // A virtual object is handed each call on its path as a raw message. Qt does not match the
  // arguments against slots first, so checking their shape is left to the object itself.
  ASSERT_TRUE(QDBusConnection::sessionBus().registerVirtualObject(path, &exported));
  OtherProgram host;

  const QString dbusmenu = DBusMenuExport::kInterface;
  const QString properties = "org.freedesktop.DBus.Properties";
  // An empty list still has the type "as". It fits the right calls below, and a wrong row that
  // uses it is wrong for another reason.
  const QVariant noNames = QStringList();
  // Each row departs from the right shape in its count, its order or a type. GetLayout takes
  // "iias", for instance: {0, -1} is one argument short, a text "0" in front makes it "sias", and
  // a wrapped list of names makes it "iiv".
  const std::vector<ShapedCall> wrong = {
      {dbusmenu, "GetLayout", {}},
      {dbusmenu, "GetLayout", {0, -1}},
      {dbusmenu, "GetLayout", {0, -1, noNames, 0}},
      {dbusmenu, "GetLayout", {QString("0"), -1, noNames}},
      {dbusmenu, "GetLayout", {0, -1, wrapped(noNames)}},
      {dbusmenu, "GetLayout", {0, -1, QVariant::fromValue(QList<int>{1})}},
      {dbusmenu, "GetGroupProperties", {rowsOf<int, int>({{1, 2}}), noNames}},
      {dbusmenu, "GetGroupProperties", {}},
      {dbusmenu, "GetGroupProperties", {QVariant::fromValue(QList<int>{0})}},
      {dbusmenu, "GetGroupProperties", {QVariant::fromValue(QList<int>{0}), noNames, 1}},
      {dbusmenu, "GetGroupProperties", {noNames, QVariant::fromValue(QList<int>{0})}},
      {dbusmenu, "GetProperty", {}},
      {dbusmenu, "GetProperty", {1}},
      {dbusmenu, "GetProperty", {QString("label"), 1}},
      {dbusmenu, "GetProperty", {1, QString("label"), 1}},
      {dbusmenu, "Event", {}},
      {dbusmenu, "Event", {1, QString("clicked")}},
      {dbusmenu, "Event", {1, QString("clicked"), 0u, 0u}},
      {dbusmenu, "Event", {1, QString("clicked"), wrapped(0), 0u, 0u}},
      {dbusmenu, "Event", {QString("1"), QString("clicked"), wrapped(0), 0u}},
      {dbusmenu, "EventGroup", {rowsOf<int, QString>({{1, "clicked"}})}},
      {dbusmenu, "EventGroup", {QVariant::fromValue(QList<int>{1})}},
      {dbusmenu, "EventGroup", {rowsOf<QString, int, QDBusVariant, uint>({{"clicked", 1, QDBusVariant(0), 0u}})}},
      {dbusmenu,
       "EventGroup",
       {rowsOf<int, QString, QDBusVariant, uint, uint>({{1, "clicked", QDBusVariant(0), 0, 0}})}},
      {dbusmenu, "EventGroup", {}},
      {dbusmenu,
       "EventGroup",
       {rowsOf<int, QString, QDBusVariant, uint>({{1, "clicked", QDBusVariant(0), 0u}}),
        rowsOf<int, QString, QDBusVariant, uint>({{1, "clicked", QDBusVariant(0), 0u}})}},
      {dbusmenu, "AboutToShow", {}},
      {dbusmenu, "AboutToShow", {QString("0")}},
      {dbusmenu, "AboutToShow", {0, 0}},
      {dbusmenu, "AboutToShow", {wrapped(0)}},
      {dbusmenu, "AboutToShowGroup", {rowsOf<int>({{0}})}},
      {dbusmenu, "AboutToShowGroup", {nestedInts()}},
      {dbusmenu, "AboutToShowGroup", {}},
      {dbusmenu, "AboutToShowGroup", {QStringList{"0"}}},
      {dbusmenu, "AboutToShowGroup", {QVariant::fromValue(QList<int>{0}), QVariant::fromValue(QList<int>{0})}},
      {"", "AboutToShowGroup", {rowsOf<int>({{0}})}},
      {properties, "Get", {}},
      {properties, "Get", {dbusmenu}},
      {properties, "Get", {1, QString("Version")}},
      {properties, "GetAll", {}},
      {properties, "GetAll", {1}},
      {properties, "Set", {dbusmenu, QString("Status"), 3u}},
  };
  for (const ShapedCall& call : wrong) {
    const QDBusMessage answer = host.call(path, call);
    // The error's name is compared as well, so a refusal for another reason, such as an unknown
    // method, does not pass. The text must begin with the member called, also for the row that
    // names no interface.
    EXPECT_EQ(answer.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << described(call, answer);
    EXPECT_TRUE(answer.errorMessage().startsWith(call.member + " takes the arguments ")) << described(call, answer);
  }
  // Several of the refused calls carry "clicked"; had one been acted on for the first row, it
  // would be counted here.
  EXPECT_EQ(opened, 0);

  // The menu answers the right calls as before.
  const QDBusMessage layout = host.call(path, {dbusmenu, "GetLayout", {0, -1, noNames}});
  ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
  // value(1) gives an empty QVariant if the reply is too short, so a bad reply fails the size
  // check below instead of reading past the end.
  const auto entries = qdbus_cast<DBusMenuLayout>(layout.arguments().value(1));
  ASSERT_EQ(entries.children.size(), 2);
  // The ids are the export's to hand out, so the right calls use the one just read rather than a
  // fixed number.
  const int open = entries.children[0].id;
  const std::vector<ShapedCall> right = {
      {dbusmenu, "GetGroupProperties", {QVariant::fromValue(QList<int>{0, open}), noNames}},
      {dbusmenu, "GetProperty", {open, QString("label")}},
      // The event's data may be anything.
      {dbusmenu, "Event", {open, QString("clicked"), wrapped(rowsOf<int, int>({{1, 2}})), 0u}},
      {dbusmenu, "EventGroup", {rowsOf<int, QString, QDBusVariant, uint>({{open, "clicked", QDBusVariant(0), 0u}})}},
      {dbusmenu, "AboutToShow", {0}},
      {dbusmenu, "AboutToShowGroup", {QVariant::fromValue(QList<int>{0, 999})}},
      {properties, "Get", {dbusmenu, QString("Version")}},
      {properties, "GetAll", {dbusmenu}},
  };
  for (const ShapedCall& call : right) {
    const QDBusMessage answer = host.call(path, call);
    EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << described(call, answer);
  }
  // One click comes from Event and one from EventGroup, hence two. The count is waited for, so a
  // click that runs only after its call was answered is still seen.
  EXPECT_TRUE(testing::runUntil([&] { return opened == 2; }, kShapeWait)) << "Event and EventGroup clicked the row";
  QDBusConnection::sessionBus().unregisterObject(path);
}

TEST(WrongShapedMessagesTest, TheApplicationsServiceRefusesCallsOfOtherShapesAndAnswersTheRightOnes) {
  std::vector<LaunchRequest> received;
  ReopenService service;
  // The handler keeps a reference to received, which is declared before the service and so
  // outlives it.
  ASSERT_EQ(service.claim(QDBusConnection::sessionBus(),
                          [&received](const LaunchRequest& request) { received.push_back(request); }),
            ReopenService::Claim::owned);
  OtherProgram asking;
  const QString application = kReopenInterface;
  // Sent as "a{sv}", the type the calls ending in "With" take last. Passing textDictionary() in
  // its place changes only the type of the values.
  const QVariant noData = QVariantMap();
  const std::vector<ShapedCall> wrong = {
      {application, "Reopen", {QString("again")}},
      {application, "Toggle", {1}},
      {application, "Show", {}},
      {application, "Show", {7}},
      {application, "Show", {QString("2+2"), QString("4")}},
      {application, "Show", {wrapped(QString("2+2"))}},
      {application, "OpenSettings", {true}},
      {application, "Quit", {QString("now")}},
      {application, "ReopenWith", {}},
      {application, "ReopenWith", {QString("token")}},
      {application, "ToggleWith", {textDictionary()}},
      {application, "ShowWith", {QString("2+2")}},
      {application, "ShowWith", {QString("2+2"), textDictionary()}},
      {application, "ShowWith", {QString("2+2"), noData, QString("more")}},
      {application, "OpenSettingsWith", {wrapped(noData)}},
  };
  for (const ShapedCall& call : wrong) {
    const QDBusMessage answer = asking.call(kReopenObjectPath, call);
    // Any error will do here; unlike with the menu, neither its name nor its text is fixed.
    EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage) << described(call, answer);
  }
  EXPECT_TRUE(received.empty());

  // Tokens of another type than text stand for none; the request itself is answered.
  const QVariantMap oddTokens{{kActivationTokenKey, 5}, {kStartupIdKey, QStringList{"x"}}};
  const QDBusMessage show = asking.call(kReopenObjectPath, {application, "ShowWith", {QString("2+2"), oddTokens}});
  EXPECT_EQ(show.type(), QDBusMessage::ReplyMessage) << show.errorMessage().toStdString();
  const QDBusMessage quit = asking.call(kReopenObjectPath, {application, "Quit", {}});
  EXPECT_EQ(quit.type(), QDBusMessage::ReplyMessage) << quit.errorMessage().toStdString();
  // Comparing the whole list shows three things: none of the refused calls got through, the two
  // requests came in order, and the odd tokens left nothing behind in the first.
  EXPECT_EQ(received, (std::vector<LaunchRequest>{{.kind = LaunchRequest::Kind::show, .query = "2+2"},
                                                  {.kind = LaunchRequest::Kind::quit}}));
}

TEST(WrongShapedMessagesTest, KWinsReportsOfOtherShapesAreRefusedAndTheRightOneCounts) {
  // KWin's /Scripting, loading and starting the script.
  testing::FakeService kwin("org.kde.KWin", "/Scripting",
                            {.reply = [](const QDBusMessage& call) -> QList<QVariant> {
                               if (call.member() == "loadScript") return {7};
                               if (call.member() == "isScriptLoaded" || call.member() == "unloadScript") return {false};
                               return {};
                             },
                             .ownThread = true});
  testing::TempFolder folder;
  KWinActiveWindow tracker(QDBusConnection::sessionBus(), folder.path());
  // Starting the script comes after loading it, so once this call is seen the tracker has set
  // itself up and reports can be sent.
  ASSERT_TRUE(testing::runUntil([&] { return !kwin.calls("start").empty(); }, kShapeWait));
  const QString self = QDBusConnection::sessionBus().baseService();
  // Sends a report through the fake, so that it comes from the same service that took the script.
  auto report = [&](const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(self, KWinActiveWindow::kObjectPath,
                                                       "io.github.VeskLauncher.KWinActiveWindow", "Activated");
    call.setArguments(arguments);
    return kwin.call(call);
  };
  const QString id = "{5b1e0c6a}";
  // The right report is four texts, "ssss". The last three rows have the right count and differ
  // only in the first argument: a number, a text in a variant and a text in a list.
  const std::vector<QList<QVariant>> wrong = {
      {},
      {id, QString("foot"), QString("foot")},
      {id, QString("foot"), QString("foot"), QString("foot"), QString("foot")},
      {7, QString("foot"), QString("foot"), QString("foot")},
      {wrapped(id), QString("foot"), QString("foot"), QString("foot")},
      {QStringList{id}, QString("foot"), QString("foot"), QString("foot")},
  };
  for (const QList<QVariant>& arguments : wrong) {
    const QDBusMessage answer = report(arguments);
    EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage) << answer.signature().toStdString();
  }
  EXPECT_EQ(tracker.current(), std::nullopt);
  // The same texts as in the wrong rows, now in the right shape, show that the shape alone was the
  // reason for refusal.
  EXPECT_EQ(report({id, QString("foot"), QString("foot"), QString("foot")}).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(testing::runUntil([&] { return tracker.current().has_value(); }, kShapeWait));
  // The window is known by a number made from KWin's id, so the expected one is made the same way.
  EXPECT_EQ(tracker.current()->window, kwinWindowNumber(id.toStdString()));
}

TEST(WrongShapedMessagesTest, AColorSchemeOfAnotherShapeIsIgnoredAndTheRightOneTaken) {
  // A portal whose Read answers a text where the number belongs.
  testing::FakeService portal(kPortalName, kPortalObject, {.reply = [](const QDBusMessage& call) -> QList<QVariant> {
                                // Read answers with a variant inside a variant. The text "1" in it
                                // is a trap: QVariant would convert it to the number 1, which
                                // means dark, so only a check of the type keeps the preference at
                                // none.
                                if (call.member() == "Read") return {wrapped(wrapped(QString("1")))};
                                return {};
                              }});
  ASSERT_TRUE(portal.registered());
  PortalColorScheme scheme;
  // Seeing the call is not yet seeing its answer handled; the round trip further down makes sure
  // of that.
  ASSERT_TRUE(testing::runUntil([&] { return !portal.calls("Read").empty(); }, kShapeWait));
  const QString group = "org.freedesktop.appearance", key = "color-scheme";
  // The right signal is "ssv" with an unsigned number in the variant. The row with wrapped(1)
  // holds the same value as a signed one and is ignored all the same.
  const std::vector<QList<QVariant>> wrong = {
      {},
      {group, key},
      {group, key, 1u},
      {group, key, wrapped(1u), QString("more")},
      {group, key, wrapped(QString("1"))},
      {group, key, wrapped(1)},
      {group, key, wrapped(QVariantMap{{"color-scheme", 1u}})},
      {group, key, wrapped(rowsOf<int, int>({{1, 1}}))},
      {1, key, wrapped(1u)},
  };
  ASSERT_TRUE(roundTripWith(kPortalName, kPortalObject));
  EXPECT_EQ(scheme.preference(), ColorSchemePreference::none) << "the answer to Read was no number";
  for (const QList<QVariant>& arguments : wrong) {
    portal.emitSignal("org.freedesktop.portal.Settings", "SettingChanged", arguments);
    // Checked after every signal, so that one wrongly taken cannot be hidden by the next.
    ASSERT_TRUE(roundTripWith(kPortalName, kPortalObject));
    EXPECT_EQ(scheme.preference(), ColorSchemePreference::none) << arguments.size() << " arguments";
  }

  // The value 1 that was ignored in other types now counts, which also proves that the signal was
  // being followed all along.
  portal.emitSignal("org.freedesktop.portal.Settings", "SettingChanged", {group, key, wrapped(1u)});
  EXPECT_TRUE(testing::runUntil([&] { return scheme.preference() == ColorSchemePreference::dark; }, kShapeWait));
}

// What a Response signal may not be: anything but a code and a dictionary of variants.
std::vector<QList<QVariant>> malformedResponses() {
  // The right shape is "ua{sv}". Some rows are very near it: {0, QVariantMap()} differs only in
  // the sign of the code's type, and textDictionary() only in the type of the values.
  return {
      {},
      {0u},
      {0u, QVariantMap(), 1},
      {0, QVariantMap()},
      {QString("0"), QVariantMap()},
      {0u, textDictionary()},
      {0u, wrapped(QVariantMap())},
      {0u, QStringList()},
  };
}

TEST(WrongShapedMessagesTest, AResponseOfAnotherShapeLeavesThePortalRequestWaitingForTheRightOne) {
  testing::FakeService portal(kPortalName, kPortalObject);
  ASSERT_TRUE(portal.registered());
  PortalRequests requests(QDBusConnection::sessionBus());
  std::optional<std::pair<std::uint32_t, QVariantMap>> answered;
  requests.call("org.freedesktop.portal.RemoteDesktop", "CreateSession", {QVariantMap()},
                [&answered](std::uint32_t response, const QVariantMap& results) {
                  answered = {response, results};
                });
  // The path of the answer is built from the call's sender and token, so the call has to have
  // arrived first.
  ASSERT_TRUE(testing::runUntil([&] { return !portal.calls("CreateSession").empty(); }, kShapeWait));
  const QDBusMessage asked = portal.calls("CreateSession")[0];
  // Portals answer on an object named after the caller and its token. A caller ":1.42" loses its
  // colon and has its dot replaced, as neither may stand in an object path, which gives
  // ".../request/1_42/" and then the token.
  const QString request = kPortalObject + "/request/" + asked.service().mid(1).replace('.', '_') + "/" +
                          dictionaryIn(asked.arguments().value(0)).value("handle_token").toString();

  for (const QList<QVariant>& arguments : malformedResponses())
    portal.emitSignalAt(request, "org.freedesktop.portal.Request", "Response", arguments);
  // One round trip covers the whole batch, since the signals and the answer come from the same
  // sender in order.
  ASSERT_TRUE(roundTripWith(kPortalName, kPortalObject));
  // A malformed Response must neither call the handler nor end the request, or the right one sent
  // next would find nobody waiting.
  EXPECT_FALSE(answered);

  const QVariantMap results{{"session_handle", QVariant::fromValue(QDBusObjectPath("/session/1"))}};
  portal.emitSignalAt(request, "org.freedesktop.portal.Request", "Response", {0u, results});
  ASSERT_TRUE(testing::runUntil([&] { return answered.has_value(); }, kShapeWait));
  EXPECT_EQ(answered->first, 0u);
  EXPECT_EQ(objectPathIn(answered->second.value("session_handle")), "/session/1");
}

TEST(WrongShapedMessagesTest, TheShortcutPortalsSignalsOfOtherShapesAreIgnoredAndTheRightOnesActedOn) {
  // Every request hears the malformed Responses before its own.
  testing::FakeGlobalShortcutsPortal portal({.malformedResponses = malformedResponses()});
  ASSERT_TRUE(portal.registered());
  // Declared before shortcuts, which is given its address, so it is still there when shortcuts is
  // destroyed.
  testing::FakeHotKeyGrabber x11;
  PortalGlobalShortcuts shortcuts(QDBusConnection::sessionBus(), &x11);
  std::vector<DesktopBinding> bindings;
  std::vector<HotKeyPress> presses;
  shortcuts.setBindingHandler([&](std::uint32_t, const DesktopBinding& binding) { bindings.push_back(binding); });
  shortcuts.setPressHandler([&](std::uint32_t, const HotKeyPress& press) { presses.push_back(press); });
  // The name "launcher" given here is the shortcut id that the signals below carry.
  shortcuts.grab(1, KeyCombo::defaultHotkey, {"launcher", "Show or hide Vesk Launcher"});
  ASSERT_TRUE(testing::runUntil([&] { return !bindings.empty(); }, kShapeWait));
  EXPECT_EQ(bindings.back(), (DesktopBinding{DesktopBinding::Outcome::bound, "Ctrl+Space", {}}));
  // The malformed Responses must not have led to a second session. The assertion also guards the
  // use of back() on the next line.
  ASSERT_EQ(portal.sessions().size(), 1u);

  // Sent as an object path, "o". One of the wrong rows passes the same handle as plain text, which
  // is "s".
  const QVariant session = QVariant::fromValue(QDBusObjectPath(portal.sessions().back()));
  // The timestamp is a 64-bit number, "t"; the wrong row with 1u sends "u".
  const QVariant at = QVariant::fromValue(qulonglong(1));
  const QVariantMap token{{"activation_token", QString("t")}};
  const QVariant texts = textDictionary();
  // The right shapes are "osta{sv}" for Activated and "oa(sa{sv})" for ShortcutsChanged. Where a
  // row names a session and a shortcut they are the real ones, so only its shape can be the reason
  // to ignore it.
  const std::vector<std::pair<QString, QList<QVariant>>> wrong = {
      {"Activated", {}},
      {"Activated", {session, QString("launcher")}},
      {"Activated", {session, QString("launcher"), at}},
      {"Activated", {session, QString("launcher"), at, token, QString("more")}},
      {"Activated", {portal.sessions().back(), QString("launcher"), at, token}},
      {"Activated", {session, QString("launcher"), 1u, token}},
      {"Activated", {session, 1, at, token}},
      {"Activated", {session, QString("launcher"), at, texts}},
      {"ShortcutsChanged", {}},
      {"ShortcutsChanged", {session}},
      {"ShortcutsChanged", {session, QStringList{"launcher"}}},
      {"ShortcutsChanged", {session, rowsOf<QString, QVariantMap>({{"launcher", QVariantMap()}}), 1}},
      {"ShortcutsChanged", {session, rowsOf<QString, QMap<QString, QString>>({{"launcher", {}}})}},
  };
  for (const auto& [member, arguments] : wrong) portal.emitSignal(member, arguments);
  ASSERT_TRUE(roundTripWith(kPortalName, kPortalObject));
  EXPECT_TRUE(presses.empty());
  // The one binding is the answer to grab; a ShortcutsChanged acted on would have added another.
  EXPECT_EQ(bindings.size(), 1u);

  // A token of another type than text stands for none; the press itself counts.
  portal.emitSignal("Activated", {session, QString("launcher"), at, QVariantMap{{"activation_token", 5}}});
  portal.press("launcher", "token-42");
  ASSERT_TRUE(testing::runUntil([&] { return presses.size() == 2; }, kShapeWait));
  // The first press has the right outer shape but a number for a token, so it arrives with an
  // empty one. The second, sent by the fake in the usual way, keeps its text.
  EXPECT_EQ(presses, (std::vector<HotKeyPress>{HotKeyPress{""}, HotKeyPress{"token-42"}}));
  // After all the ignored ShortcutsChanged signals, a right one still reaches the binding handler
  // and brings the new trigger.
  portal.changeTrigger("launcher", "Ctrl+Alt+K");
  ASSERT_TRUE(testing::runUntil([&] { return bindings.size() == 2; }, kShapeWait));
  EXPECT_EQ(bindings.back().trigger, "Ctrl+Alt+K");
}

}  // namespace
}  // namespace vesk

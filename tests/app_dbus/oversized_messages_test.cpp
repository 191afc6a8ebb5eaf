// The methods the launcher exports and the answers and signals it follows, sent with arrays of
// millions and texts of megabytes on the private session bus, as a broken or hostile program
// may: each is answered or refused at once, and an answer holds no more than the menu has (its
// entries, each once, with the properties it serves), whatever the call named. The caller
// sends from a thread of its own, so that what is measured is how long the handling held this
// thread, where the objects answer as they do in the launcher; each time is printed, and the
// bound checked is one only work in proportion to the call would break.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QMenu>

#include "app/reopen_service.hpp"
#include "app/request_wire.hpp"
#include "app_dbus/fake_global_shortcuts_portal.hpp"
#include "app_dbus/fake_service.hpp"
#include "platform/dbus/dbus_menu_export.hpp"
#include "platform/dbus/dbus_message_shape.hpp"
#include "platform/dbus/kwin_active_window.hpp"
#include "platform/dbus/portal_global_shortcuts.hpp"
#include "platform/dbus/portal_requests.hpp"
#include "platform/dbus/portal_shortcut_list.hpp"
#include "platform/dbus/status_notifier_types.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

// The most work one call may cost the thread that answers, in milliseconds of its own time in
// one turn of its loop: work in proportion to a call's millions took 20 s and more. It is the
// thread's time, not the clock's, as a busy machine (the desktop tests run sixteen at a time)
// stretches a turn of 150 ms of work to seconds of the clock.
constexpr int kHugeCallBound = 2000;
// The longest one turn may last by the clock: a turn that waits on something rather than
// working.
constexpr int kHugeTurnWait = 30000;
// What a call is given to answer before it counts as unanswered.
constexpr int kHugeCallWait = 60000;

// One event of a host's EventGroup, (isvu).
struct HostMenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};
QDBusArgument& operator<<(QDBusArgument& out, const HostMenuEvent& event) {
  out.beginStructure();
  out << event.id << event.eventId << event.data << event.timestamp;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, HostMenuEvent& event) {
  in.beginStructure();
  in >> event.id >> event.eventId >> event.data >> event.timestamp;
  in.endStructure();
  return in;
}

}  // namespace
}  // namespace vesk

Q_DECLARE_METATYPE(vesk::HostMenuEvent)

namespace vesk {
namespace {

QVariant hostEvents(const QList<HostMenuEvent>& events) {
  qDBusRegisterMetaType<HostMenuEvent>();
  qDBusRegisterMetaType<QList<HostMenuEvent>>();
  return QVariant::fromValue(events);
}

QVariant idList(const QList<int>& ids) { return QVariant::fromValue(ids); }

// `count` ids, all `id`, or counting up from `id` when `distinct`.
QList<int> manyIds(int count, int id, bool distinct = false) {
  QList<int> ids(count, id);
  if (distinct)
    for (int i = 0; i < count; ++i) ids[i] = id + i;
  return ids;
}

// A text of `length` letters.
QString hugeText(qsizetype length) { return QString(length, u'x'); }

// How long sending something took until it was acted on, and the longest this thread worked in
// one turn of its event loop meanwhile (its own time): what handling it cost the objects that
// live here.
struct Held {
  qint64 totalMs = 0;
  qint64 longestMs = 0;
  qint64 longestTurnMs = 0;  // by the clock
};

// This thread's own time so far, in milliseconds.
qint64 threadMs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Runs `send` on a thread of its own while this thread's event loop runs, until `send` has
// returned and `done` holds.
Held holdWhile(
    const std::function<void()>& send, const std::function<bool()>& done = [] { return true; }) {
  QElapsedTimer clock;
  clock.start();
  auto sending = std::async(std::launch::async, send);
  Held held;
  qint64 turn = 0;
  qint64 worked = threadMs();
  while (sending.wait_for(std::chrono::seconds(0)) != std::future_status::ready || !done()) {
    if (clock.elapsed() > kHugeCallWait) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    held.longestTurnMs = std::max(held.longestTurnMs, clock.elapsed() - turn);
    turn = clock.elapsed();
    held.longestMs = std::max(held.longestMs, threadMs() - worked);
    worked = threadMs();
  }
  sending.wait();
  held.totalMs = clock.elapsed();
  return held;
}

// Calls the objects of this process from a connection of its own, as another program does.
class HugeCaller {
 public:
  HugeCaller() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName)) {}
  ~HugeCaller() { QDBusConnection::disconnectFromBus(kName); }
  QDBusMessage call(const QString& path, const QString& interface, const QString& member,
                    const QList<QVariant>& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), path, interface, member);
    message.setArguments(arguments);
    QDBusMessage answer;
    last = holdWhile([&] { answer = bus_.call(message, QDBus::Block, kHugeCallWait); });
    return answer;
  }
  Held last;

 private:
  static inline const QString kName = "vesk-huge-caller";
  QDBusConnection bus_;
};

// One call and what its answer must say.
struct HugeCall {
  std::string what;
  QString interface;
  QString member;
  std::function<QList<QVariant>()> arguments;  // made when the call is sent: many are megabytes
  std::function<void(const QDBusMessage&)> check;
};

void expectRefused(const QDBusMessage& answer) {
  EXPECT_EQ(answer.errorName(), "org.freedesktop.DBus.Error.InvalidArgs") << answer.errorMessage().toStdString();
}

void expectAnswered(const QDBusMessage& answer) {
  EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
}

void runHugeCalls(HugeCaller& caller, const QString& path, const std::vector<HugeCall>& calls) {
  for (const HugeCall& call : calls) {
    const QDBusMessage answer = caller.call(path, call.interface, call.member, call.arguments());
    std::cout << "[ measured ] " << call.what << ": held this thread " << caller.last.longestMs
              << " ms at most (a turn of " << caller.last.longestTurnMs << " ms by the clock), " << caller.last.totalMs
              << " ms there and back"
              << (answer.type() == QDBusMessage::ErrorMessage ? ", " + answer.errorName().toStdString() : "") << "\n";
    EXPECT_NE(answer.errorName(), "org.freedesktop.DBus.Error.NoReply") << call.what;
    EXPECT_LT(caller.last.longestMs, kHugeCallBound) << call.what;
    EXPECT_LT(caller.last.longestTurnMs, kHugeTurnWait) << call.what;
    SCOPED_TRACE(call.what);
    call.check(answer);
  }
}

// The menu of the tray icon as the launcher's is made: entries, a line between them.
class HugeMenuCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(menu_.addAction("Open Vesk Launcher"), &QAction::triggered, [this] { ++opened_; });
    QObject::connect(&menu_, &QMenu::aboutToShow, [this] { ++aboutToShow_; });
    menu_.addSeparator();
    menu_.addAction("Quit Vesk Launcher");
    exported_.setMenu(menu_);
    ASSERT_TRUE(QDBusConnection::sessionBus().registerVirtualObject(kPath, &exported_));
    const QDBusMessage layout = caller_.call(kPath, kMenu, "GetLayout", {0, -1, QStringList()});
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    for (const DBusMenuLayout& child : qdbus_cast<DBusMenuLayout>(layout.arguments().value(1)).children)
      entries_.push_back(child.id);
    ASSERT_EQ(entries_.size(), 3);
  }
  void TearDown() override { QDBusConnection::sessionBus().unregisterObject(kPath); }

  static inline const QString kPath = "/HugeCalls/MenuBar";
  static inline const QString kMenu = DBusMenuExport::kInterface;
  QMenu menu_;
  int opened_ = 0;
  int aboutToShow_ = 0;
  DBusMenuExport exported_{QDBusConnection::sessionBus(), kPath};
  HugeCaller caller_;
  QList<int> entries_;  // Open, the line, Quit
};

// The ids of the items a GetGroupProperties answer holds, and every property name in it.
std::pair<QList<int>, QStringList> itemsOf(const QDBusMessage& answer) {
  std::pair<QList<int>, QStringList> items;
  for (const DBusMenuItemProperties& item : qdbus_cast<DBusMenuItemPropertiesList>(answer.arguments().value(0))) {
    items.first.push_back(item.id);
    items.second += item.properties.keys();
  }
  return items;
}

TEST_F(HugeMenuCalls, EachCallIsAnsweredAtOnceAndNoAnswerIsLargerThanTheMenu) {
  const int open = entries_[0], line = entries_[1], quit = entries_[2];
  const qsizetype mostIds = DBusMenuExport::kMostIds, mostNames = DBusMenuExport::kMostPropertyNames;
  // `count` names: the served ones given, and others no entry has.
  auto names = [](qsizetype count, QStringList served) {
    QStringList named(count - served.size(), QStringLiteral("icon-name"));
    for (qsizetype i = 0; i < named.size(); i += 3) named[i] = QString::number(i);
    return named + served;
  };
  auto hasItems = [](QList<int> ids, QStringList properties) {
    return [ids, properties](const QDBusMessage& answer) {
      ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
      const auto [answered, names] = itemsOf(answer);
      EXPECT_EQ(answered, ids);
      QStringList distinct = names;
      distinct.removeDuplicates();
      distinct.sort();
      EXPECT_EQ(distinct, properties);
    };
  };
  auto unknownIds = [](qsizetype at, QList<int> expected) {
    return [at, expected](const QDBusMessage& answer) {
      ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
      EXPECT_EQ(qdbus_cast<QList<int>>(answer.arguments().value(at)), expected);
    };
  };
  // As many ids as a call may name: every entry over and over among ids the menu never had.
  const QList<int> everyEntryOften = [&] {
    QList<int> ids = manyIds(mostIds, 100, true);
    for (qsizetype i = 0; i < ids.size(); i += 4) ids[i] = QList<int>{quit, 0, open, line}[(i / 4) % 4];
    return ids;
  }();
  const std::vector<HugeCall> calls = {
      {"GetGroupProperties, the menu 3,000,000 times", kMenu, "GetGroupProperties",
       [] {
         return QList<QVariant>{idList(manyIds(3'000'000, 0)), QStringList()};
       },
       expectRefused},
      {"GetGroupProperties, one id more than it takes", kMenu, "GetGroupProperties",
       [&] {
         return QList<QVariant>{idList(manyIds(mostIds + 1, open)), QStringList()};
       },
       expectRefused},
      {"GetGroupProperties, every entry often among as many ids as it takes", kMenu, "GetGroupProperties",
       [&] {
         return QList<QVariant>{idList(everyEntryOften), QStringList{"label"}};
       },
       hasItems({quit, 0, open, line}, {"label"})},
      {"GetGroupProperties, as many ids as it takes, from -500 up", kMenu, "GetGroupProperties",
       [&] {
         return QList<QVariant>{idList(manyIds(mostIds, -500, true)), QStringList()};
       },
       hasItems({0, open, line, quit}, {"children-display", "label", "type"})},
      {"GetGroupProperties, 1,000,000 property names", kMenu, "GetGroupProperties",
       [&] {
         return QList<QVariant>{idList({open}), names(1'000'000, {"label"})};
       },
       expectRefused},
      {"GetGroupProperties, as many property names as it takes", kMenu, "GetGroupProperties",
       [&] {
         return QList<QVariant>{idList({open, line}), names(mostNames, {"type", "label", "type"})};
       },
       hasItems({open, line}, {"label", "type"})},
      {"GetGroupProperties, a property name of 20,000,000 letters", kMenu, "GetGroupProperties",
       [&] {
         return QList<QVariant>{idList({open}), QStringList{hugeText(20'000'000), "enabled"}};
       },
       hasItems({open}, {})},
      {"GetLayout, 1,000,000 property names", kMenu, "GetLayout",
       [&] {
         return QList<QVariant>{0, -1, names(1'000'000, {})};
       },
       expectRefused},
      {"GetLayout, as many property names as it takes", kMenu, "GetLayout",
       [&] {
         return QList<QVariant>{0, -1, names(mostNames, {"label"})};
       },
       [](const QDBusMessage& answer) {
         ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
         const auto layout = qdbus_cast<DBusMenuLayout>(answer.arguments().value(1));
         ASSERT_EQ(layout.children.size(), 3);
         EXPECT_EQ(layout.children[0].properties.keys(), QStringList{"label"});
         EXPECT_TRUE(layout.children[1].properties.isEmpty()) << "the line has no label";
       }},
      {"GetProperty, a name of 20,000,000 letters", kMenu, "GetProperty",
       [&] {
         return QList<QVariant>{open, hugeText(20'000'000)};
       },
       expectRefused},
      {"Event, a kind of 20,000,000 letters", kMenu, "Event",
       [&] {
         return QList<QVariant>{open, hugeText(20'000'000), QVariant::fromValue(QDBusVariant(0)), 0u};
       },
       expectAnswered},
      {"Event, data of 1,000,000 texts", kMenu, "Event",
       [&] {
         return QList<QVariant>{open, QString("hovered"), QVariant::fromValue(QDBusVariant(names(1'000'000, {}))), 0u};
       },
       expectAnswered},
      {"EventGroup, 1,000,000 clicks", kMenu, "EventGroup",
       [&] {
         return QList<QVariant>{
             hostEvents(QList<HostMenuEvent>(1'000'000, HostMenuEvent{open, "clicked", QDBusVariant(0), 0u}))};
       },
       expectRefused},
      {"EventGroup, as many events as it takes, each of a kind of 100,000 letters", kMenu, "EventGroup",
       [&] {
         QList<HostMenuEvent> events(DBusMenuExport::kMostEvents,
                                     HostMenuEvent{quit, hugeText(100'000), QDBusVariant(0), 0u});
         for (qsizetype i = 0; i < events.size(); i += 2) events[i].id = int(1000 + i);
         return QList<QVariant>{hostEvents(events)};
       },
       unknownIds(0,
                  [] {
                    QList<int> every2nd;
                    for (int i = 0; i < DBusMenuExport::kMostUnknownIds; ++i) every2nd.push_back(1000 + 2 * i);
                    return every2nd;
                  }())},
      {"AboutToShowGroup, the menu 2,000,000 times", kMenu, "AboutToShowGroup",
       [] { return QList<QVariant>{idList(manyIds(2'000'000, 0))}; }, expectRefused},
      {"AboutToShowGroup, the menu as often as it takes", kMenu, "AboutToShowGroup",
       [&] { return QList<QVariant>{idList(manyIds(mostIds, 0))}; }, unknownIds(1, {})},
      {"AboutToShowGroup, as many ids as it takes, none the menu's", kMenu, "AboutToShowGroup",
       [&] { return QList<QVariant>{idList(manyIds(mostIds, 1000, true))}; },
       unknownIds(1, manyIds(DBusMenuExport::kMostUnknownIds, 1000, true))},
      {"Properties.Get, a name of 20,000,000 letters", "org.freedesktop.DBus.Properties", "Get",
       [] {
         return QList<QVariant>{kMenu, hugeText(20'000'000)};
       },
       expectRefused},
      {"Properties.GetAll, an interface of 20,000,000 letters", "org.freedesktop.DBus.Properties", "GetAll",
       [] { return QList<QVariant>{hugeText(20'000'000)}; }, expectAnswered},
  };
  runHugeCalls(caller_, kPath, calls);
  EXPECT_EQ(opened_, 0) << "a click on an entry that was refused";
  EXPECT_EQ(aboutToShow_, 1) << "the menu asked to bring its entries up to date once for each call that named it";

  // A group that clicks an entry many times, among unknown ids, clicks it once and names each
  // unknown id once.
  QList<HostMenuEvent> clicks(DBusMenuExport::kMostEvents, HostMenuEvent{open, "clicked", QDBusVariant(0), 0u});
  for (qsizetype i = 0; i < clicks.size(); i += 2) clicks[i].id = int(5000 + i % 8);
  const QDBusMessage clicked = caller_.call(kPath, kMenu, "EventGroup", {hostEvents(clicks)});
  ASSERT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
  EXPECT_EQ(qdbus_cast<QList<int>>(clicked.arguments().value(0)), (QList<int>{5000, 5002, 5004, 5006}));
  EXPECT_TRUE(testing::runUntil([&] { return opened_ == 1; }, kHugeCallWait));
  testing::runFor(50);
  EXPECT_EQ(opened_, 1) << "one entry clicked more than once by one group";
}

TEST(HugeApplicationCalls, ATextLongerThanTheSocketTakesIsRefusedAndHugeTokensStandForNone) {
  std::vector<LaunchRequest> received;
  ReopenService service;
  ASSERT_EQ(service.claim(QDBusConnection::sessionBus(),
                          [&received](const LaunchRequest& request) { received.push_back(request); }),
            ReopenService::Claim::owned);
  HugeCaller asking;
  const QString application = kReopenInterface;
  QVariantMap manyEntries;
  for (int i = 0; i < 200'000; ++i) manyEntries.insert(QString::number(i), i);
  const QVariantMap hugeTokens{{kActivationTokenKey, hugeText(20'000'000)}, {kStartupIdKey, hugeText(1'000'000)}};
  auto refused = [&received](const QDBusMessage& answer) {
    expectRefused(answer);
    EXPECT_TRUE(received.empty());
  };
  auto taken = [&received](LaunchRequest request) {
    return [&received, request](const QDBusMessage& answer) {
      EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
      EXPECT_EQ(received, std::vector<LaunchRequest>{request});
      received.clear();
    };
  };
  const std::vector<HugeCall> calls = {
      {"Show, a text of 20,000,000 letters", application, "Show", [] { return QList<QVariant>{hugeText(20'000'000)}; },
       refused},
      {"ShowWith, a text one byte longer than the socket takes", application, "ShowWith",
       [] {
         return QList<QVariant>{hugeText(qsizetype(kMaxRequestBytes) + 1), QVariantMap()};
       },
       refused},
      {"ShowWith, a text of 40,000 letters of three bytes each", application, "ShowWith",
       [] {
         return QList<QVariant>{QString(40'000, u'€'), QVariantMap()};
       },
       refused},
      {"ShowWith, platform data of 200,000 entries", application, "ShowWith",
       [&] {
         return QList<QVariant>{QString("2+2"), manyEntries};
       },
       taken({.kind = LaunchRequest::Kind::show, .query = "2+2"})},
      {"ToggleWith, tokens of megabytes", application, "ToggleWith", [&] { return QList<QVariant>{hugeTokens}; },
       taken({.kind = LaunchRequest::Kind::toggle})},
  };
  runHugeCalls(asking, kReopenObjectPath, calls);

  // The longest text the socket takes is taken here too.
  const std::string longest(kMaxRequestBytes, 'x');
  asking.call(kReopenObjectPath, application, "Show", {QString::fromStdString(longest)});
  EXPECT_EQ(received, (std::vector<LaunchRequest>{{.kind = LaunchRequest::Kind::show, .query = longest}}));
}

// A portal's Response whose results hold more entries than any portal sends is read as one
// without results, at once; one of as many as a portal may send is read whole.
TEST(HugePortalAnswers, ResultsOfMoreEntriesThanAnyPortalSendsAreReadAsNone) {
  const QString portalName = "org.freedesktop.portal.Desktop", portalObject = "/org/freedesktop/portal/desktop";
  testing::FakeService portal(portalName, portalObject);
  ASSERT_TRUE(portal.registered());
  PortalRequests requests(QDBusConnection::sessionBus());
  // Asks the portal, answers with `results` and waits for the answer; the results taken.
  auto answeredWith = [&](const QVariantMap& results) -> std::optional<QVariantMap> {
    std::optional<QVariantMap> answered;
    const std::size_t before = portal.calls("CreateSession").size();
    requests.call("org.freedesktop.portal.RemoteDesktop", "CreateSession", {QVariantMap()},
                  [&answered](std::uint32_t, const QVariantMap& taken) { answered = taken; });
    if (!testing::runUntil([&] { return portal.calls("CreateSession").size() > before; }, kHugeCallWait)) return {};
    const QDBusMessage asked = portal.calls("CreateSession").back();
    const QString request = portalObject + "/request/" + asked.service().mid(1).replace('.', '_') + "/" +
                            dictionaryIn(asked.arguments().value(0)).value("handle_token").toString();
    // Sent from a thread of its own: what is measured is the handling here.
    const Held held = holdWhile(
        [&] {
          portal.emitSignalAt(request, "org.freedesktop.portal.Request", "Response", {0u, results});
        },
        [&] { return answered.has_value(); });
    std::cout << "[ measured ] a Response of " << results.size() << " results: held this thread " << held.longestMs
              << " ms at most, " << held.totalMs << " ms until taken\n";
    EXPECT_LT(held.longestMs, kHugeCallBound);
    EXPECT_LT(held.longestTurnMs, kHugeTurnWait);
    return answered;
  };
  QVariantMap results;
  for (int i = 0; i < kMostEntries; ++i) results.insert(QString::number(i), i);
  EXPECT_EQ(answeredWith(results), results);
  for (int i = kMostEntries; i < 1'000'000; ++i) results.insert(QString::number(i), i);
  EXPECT_EQ(answeredWith(results), QVariantMap());
}

// The shortcut portal tells of a change in a list of a million shortcuts, ours among them with
// a new trigger: read as none, at once; the right change after it counts.
TEST(HugePortalAnswers, AChangeOfMoreShortcutsThanASessionHasIsReadAsNone) {
  testing::FakeGlobalShortcutsPortal portal({});
  ASSERT_TRUE(portal.registered());
  testing::FakeHotKeyGrabber x11;
  PortalGlobalShortcuts shortcuts(QDBusConnection::sessionBus(), &x11);
  std::vector<DesktopBinding> bindings;
  shortcuts.setBindingHandler([&](std::uint32_t, const DesktopBinding& binding) { bindings.push_back(binding); });
  shortcuts.grab(1, KeyCombo::defaultHotkey, {"launcher", "Show or hide Vesk Launcher"});
  ASSERT_TRUE(testing::runUntil([&] { return !bindings.empty(); }, kHugeCallWait));
  ASSERT_EQ(bindings.back().outcome, DesktopBinding::Outcome::bound);

  PortalShortcutList many(1'000'000, PortalShortcut{"other", {{"trigger_description", QString("Ctrl+X")}}});
  many.front() = PortalShortcut{"launcher", {{"trigger_description", QString("Ctrl+Alt+H")}}};
  const QVariant session = QVariant::fromValue(QDBusObjectPath(portal.sessions().back()));
  // The portal's signals arrive in order: once the right change is taken, the huge one was
  // handled.
  const Held held = holdWhile(
      [&] {
        portal.emitSignal("ShortcutsChanged", {session, QVariant::fromValue(many)});
        portal.changeTrigger("launcher", "Ctrl+Alt+K");
      },
      [&] { return bindings.back().trigger == "Ctrl+Alt+K"; });
  ASSERT_EQ(bindings.back().trigger, "Ctrl+Alt+K");
  std::cout << "[ measured ] ShortcutsChanged of 1,000,000 shortcuts: held this thread " << held.longestMs
            << " ms at most\n";
  EXPECT_LT(held.longestMs, kHugeCallBound);
  EXPECT_LT(held.longestTurnMs, kHugeTurnWait);
  EXPECT_EQ(bindings.size(), 2u) << "the change in the huge list was taken";
}

// KWin's script reports a window whose id and names are megabytes: refused, and the report
// that follows counts.
TEST(HugeKWinReports, AReportOfMegabytesIsRefusedAndTheRightOneCounts) {
  testing::FakeService kwin("org.kde.KWin", "/Scripting",
                            {.reply = [](const QDBusMessage& call) -> QList<QVariant> {
                               if (call.member() == "loadScript") return {7};
                               if (call.member() == "isScriptLoaded" || call.member() == "unloadScript") return {false};
                               return {};
                             },
                             .ownThread = true});
  testing::TempFolder folder;
  KWinActiveWindow tracker(QDBusConnection::sessionBus(), folder.path());
  ASSERT_TRUE(testing::runUntil([&] { return !kwin.calls("start").empty(); }, kHugeCallWait));
  auto report = [&](const QList<QVariant>& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), KWinActiveWindow::kObjectPath,
                                       "io.github.VeskLauncher.KWinActiveWindow", "Activated");
    call.setArguments(arguments);
    return kwin.call(call);
  };
  const QString foot = "foot";
  for (int huge = 0; huge < 4; ++huge) {
    QList<QVariant> arguments{QString("{5b1e0c6a}"), foot, foot, foot};
    arguments[huge] = hugeText(kMostTextLength + 1);
    expectRefused(report(arguments));
  }
  testing::runFor(50);
  EXPECT_EQ(tracker.current(), std::nullopt);
  QList<QVariant> longest{hugeText(kMostTextLength), foot, foot, foot};
  EXPECT_EQ(report(longest).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(testing::runUntil([&] { return tracker.current().has_value(); }, kHugeCallWait));
  EXPECT_EQ(tracker.current()->window, kwinWindowNumber(std::string(kMostTextLength, 'x')));
}

}  // namespace
}  // namespace vesk

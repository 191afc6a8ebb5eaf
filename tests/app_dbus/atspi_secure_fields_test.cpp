// The accessibility bus's password-field watch against whatever owns that bus: the private
// session bus plays it (a fake org.a11y.Bus names the session bus's own address, a fake
// registry takes the event registration, a fake application tells of its focus and answers
// GetRole). Messages of the wrong shape are ignored and the right ones still work; a bus that
// never speaks leaves the event loop running; a flood of focus events keeps one question in flight.
#include "platform/dbus/atspi_secure_fields.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include "app_dbus/fake_service.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

// A pair of numbers, for arguments of the shape a(ii).
struct NumberPair {
  int first = 0;
  int second = 0;
};
Q_DECLARE_METATYPE(NumberPair)
QDBusArgument& operator<<(QDBusArgument& argument, const NumberPair& pair) {
  argument.beginStructure();
  argument << pair.first << pair.second;
  argument.endStructure();
  return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, NumberPair& pair) {
  argument.beginStructure();
  argument >> pair.first >> pair.second;
  argument.endStructure();
  return argument;
}

namespace vesk {
namespace {

using Focus = SecureFieldWatch::Focus;
using testing::FakeService;

constexpr int kPatience = 20'000;  // a cap for what will happen; an idle machine takes milliseconds
const QString kObjects = QStringLiteral("/org/a11y/atspi/accessible");

// The wrong shapes the owner of a bus might send in place of what the watch reads.
struct Shape {
  const char* signature;
  QVariant value;
};
std::vector<Shape> wrongShapes() {
  qDBusRegisterMetaType<QMap<int, QString>>();
  qDBusRegisterMetaType<QMap<QString, QString>>();
  qDBusRegisterMetaType<NumberPair>();
  qDBusRegisterMetaType<QList<NumberPair>>();
  return {
      {"a{is}", QVariant::fromValue(QMap<int, QString>{{1, "focused"}, {40, "org.a11y.Status"}})},
      {"ai", QVariant::fromValue(QList<int>{1, 40})},
      {"a{ss}", QVariant::fromValue(QMap<QString, QString>{{"IsEnabled", "true"}})},
      {"a(ii)", QVariant::fromValue(QList<NumberPair>{{1, 40}, {2, 0}})},
  };
}

QString sessionAddress() { return QString::fromUtf8(std::getenv("DBUS_SESSION_BUS_ADDRESS")); }

// An application on the accessibility bus: its objects under kObjects answer GetRole with
// `role` (or keep the question unanswered while `holdAnswers`), and it tells of focus
// changes from its own connection, as AT-SPI applications do.
class FakeAccessibleApplication final : public QDBusVirtualObject {
 public:
  FakeAccessibleApplication() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection)) {
    bus_.registerVirtualObject(kObjects, this, QDBusConnection::SubPath);
  }
  ~FakeAccessibleApplication() override {
    bus_.unregisterObject(kObjects);
    QDBusConnection::disconnectFromBus(kConnection);
  }

  static QList<QVariant> gained() {
    return {QStringLiteral("focused"), 1, 0, QVariant::fromValue(QDBusVariant(0)), QVariantMap()};
  }
  // object:state-changed:focused of the object `name`, with `arguments` (gained() by default).
  void focus(const QString& name, const QList<QVariant>& arguments = gained()) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjects + "/" + name, "org.a11y.atspi.Event.Object", "StateChanged");
    signal.setArguments(arguments);
    bus_.send(signal);
  }
  // focus: of the object `name`, the focus tracker's event.
  void focusTracked(const QString& name) {
    QDBusMessage signal = QDBusMessage::createSignal(kObjects + "/" + name, "org.a11y.atspi.Event.Focus", "Focus");
    signal.setArguments({QString(), 0, 0, QVariant::fromValue(QDBusVariant(0)), QVariantMap()});
    bus_.send(signal);
  }
  void answerHeld() {
    for (const QDBusMessage& call : std::exchange(held_, {})) answer(call);
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    if (message.member() != QLatin1String("GetRole")) return false;
    asked.push_back(message.path().mid(kObjects.size() + 1));
    if (holdAnswers) {
      held_.push_back(message);
    } else {
      answer(message);
    }
    return true;
  }

  std::function<QList<QVariant>(const QString& name)> role = [](const QString&) {
    return QList<QVariant>{QVariant::fromValue(0u)};
  };
  bool holdAnswers = false;
  std::vector<QString> asked;  // the objects GetRole was asked of, in order

 private:
  static constexpr const char* kConnection = "vesk-fake-accessible-application";
  void answer(const QDBusMessage& call) {
    QDBusMessage reply = call.createReply();
    reply.setArguments(role(call.path().mid(kObjects.size() + 1)));
    bus_.send(reply);
  }

  QDBusConnection bus_;
  std::vector<QDBusMessage> held_;
};

class AtSpiSecureFieldsTest : public ::testing::Test {
 protected:
  AtSpiSecureFieldsTest() {
    watch.followReach([this](SecureFieldReach answer) {
      reach = answer;
      ++tells;
    });
  }
  ~AtSpiSecureFieldsTest() override { watch.stop(); }

  // Starts the watch and waits until it listens on the accessibility bus.
  void startListening() {
    watch.start([this] { ++changes; });
    ASSERT_TRUE(testing::runUntil([&] { return watch.isListening(); }, kPatience));
    // The registration and the subscription have reached the bus once the registry was asked.
    ASSERT_TRUE(testing::runUntil([&] { return !registry.calls("RegisterEvent").empty(); }, kPatience));
  }

  std::function<QList<QVariant>(const QDBusMessage&)> statusAnswer = [](const QDBusMessage& call) {
    if (call.member() == QLatin1String("GetAddress")) return QList<QVariant>{sessionAddress()};
    return QList<QVariant>{QVariantMap{{"IsEnabled", false}, {"ScreenReaderEnabled", false}}};
  };
  FakeService accessibilityBus{
      "org.a11y.Bus", "/org/a11y/bus", {.reply = [this](const QDBusMessage& call) { return statusAnswer(call); }}};
  FakeService registry{"org.a11y.atspi.Registry", "/org/a11y/atspi/registry"};
  FakeAccessibleApplication application;
  // A role is waited for as long as the tests wait for anything: a question the fake
  // application holds stays in flight until it answers, however busy the machine.
  AtSpiSecureFields watch{kPatience};
  std::optional<SecureFieldReach> reach;
  int tells = 0;
  int changes = 0;
};

TEST_F(AtSpiSecureFieldsTest, FocusEventsOfTheWrongShapeAreIgnoredAndTheRightOnesStillWork) {
  startListening();
  std::vector<std::pair<std::string, QList<QVariant>>> cases;
  for (const Shape& shape : wrongShapes()) {
    cases.push_back({std::string("s") + shape.signature, {QStringLiteral("focused"), shape.value}});
    cases.push_back({std::string("s") + shape.signature + "iv",
                     {QStringLiteral("focused"), shape.value, 0, QVariant::fromValue(QDBusVariant(0))}});
  }
  cases.push_back({"s", {QStringLiteral("focused")}});
  cases.push_back(
      {"ssiva{sv}",
       {QStringLiteral("focused"), QStringLiteral("1"), 0, QVariant::fromValue(QDBusVariant(0)), QVariantMap()}});
  int probe = 0;
  for (const auto& [signature, arguments] : cases) {
    SCOPED_TRACE(signature);
    application.asked.clear();
    application.focus("wrong" + QString::number(probe), arguments);
    // The application's signals arrive in order: once the right one behind it is asked
    // about, the wrong one has been handled.
    const QString right = "right" + QString::number(probe++);
    application.focus(right);
    ASSERT_TRUE(
        testing::runUntil([&] { return watch.focus() == Focus::plain && !application.asked.empty(); }, kPatience));
    EXPECT_EQ(application.asked, std::vector<QString>{right});
  }
}

TEST_F(AtSpiSecureFieldsTest, OnlyARoleAnswerOfTheRightShapeMakesAPasswordField) {
  startListening();
  struct Case {
    const char* what;
    QList<QVariant> answer;
    Focus focus;
  };
  std::vector<Case> cases = {
      {"u: the password text role", {QVariant::fromValue(40u)}, Focus::password},
      {"u: another role", {QVariant::fromValue(61u)}, Focus::plain},
      {"i", {40}, Focus::plain},
      {"v", {QVariant::fromValue(QDBusVariant(40u))}, Focus::plain},
      {"uu", {QVariant::fromValue(40u), QVariant::fromValue(40u)}, Focus::plain},
      {"nothing", {}, Focus::plain},
  };
  for (const Shape& shape : wrongShapes()) cases.push_back({shape.signature, {shape.value}, Focus::plain});
  int object = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    application.role = [&c](const QString&) { return c.answer; };
    const std::size_t askedBefore = application.asked.size();
    application.focus("field" + QString::number(object++));
    ASSERT_TRUE(testing::runUntil(
        [&] { return application.asked.size() > askedBefore && watch.focus() != Focus::unsettled; }, kPatience));
    EXPECT_EQ(watch.focus(), c.focus);
  }
}

// GTK 3 tells the first focus of a widget it has not described on the bus yet (a window that
// takes the focus as it maps) through the focus tracker's event alone: that focus is followed as
// the other, both are asked of the registry, and the two told of one focus ask its role once.
TEST_F(AtSpiSecureFieldsTest, TheFocusTrackersEventIsFollowedToo) {
  startListening();
  ASSERT_TRUE(testing::runUntil([&] { return registry.calls("RegisterEvent").size() == 2; }, kPatience));
  std::vector<QString> registered;
  for (const QDBusMessage& call : registry.calls("RegisterEvent"))
    registered.push_back(call.arguments().value(0).toString());
  EXPECT_EQ(registered, (std::vector<QString>{"focus:", "object:state-changed:focused"}));

  application.role = [](const QString& name) {
    return QList<QVariant>{QVariant::fromValue(name == "password" ? 40u : 61u)};
  };
  application.focusTracked("password");
  ASSERT_TRUE(testing::runUntil([&] { return watch.focus() == Focus::password; }, kPatience));
  application.focus("password");
  application.focusTracked("plain");
  ASSERT_TRUE(testing::runUntil([&] { return watch.focus() == Focus::plain; }, kPatience));
  EXPECT_EQ(application.asked, (std::vector<QString>{"password", "plain"}));
}

// A wrong address answer leaves password fields unknown, and General says so: the session has
// no accessibility bus the launcher can use. A right answer at the next start is followed.
TEST_F(AtSpiSecureFieldsTest, AnAddressAnswerOfTheWrongShapeIsNoBus) {
  ASSERT_TRUE(testing::runUntil([&] { return reach.has_value(); }, kPatience));
  EXPECT_EQ(*reach, (SecureFieldReach{.accessibilityBus = true, .accessibilityOn = false}));
  std::vector<Shape> cases = wrongShapes();
  cases.push_back({"i", 40});
  cases.push_back({"s: a program to run", QStringLiteral("unixexec:path=/bin/true")});
  for (const Shape& shape : cases) {
    SCOPED_TRACE(shape.signature);
    statusAnswer = [&shape](const QDBusMessage&) { return QList<QVariant>{shape.value}; };
    watch.start([] {});
    ASSERT_TRUE(testing::runUntil([&] { return !reach->accessibilityBus; }, kPatience));
    EXPECT_FALSE(watch.isListening());
    watch.stop();
    // The right answer at the next start: the watch listens, and General says so again.
    statusAnswer = [](const QDBusMessage&) { return QList<QVariant>{sessionAddress()}; };
    startListening();
    ASSERT_TRUE(testing::runUntil([&] { return reach->accessibilityBus; }, kPatience));
    watch.stop();
  }
}

// The bus's switches, told by its owner on the session bus: a change of the wrong shape (or a
// switch that is not true or false) changes nothing.
TEST_F(AtSpiSecureFieldsTest, StatusChangesOfTheWrongShapeAreIgnored) {
  ASSERT_TRUE(testing::runUntil([&] { return reach.has_value(); }, kPatience));
  const QString status = QStringLiteral("org.a11y.Status");
  const auto tell = [&](const QList<QVariant>& arguments) {
    accessibilityBus.emitSignal("org.freedesktop.DBus.Properties", "PropertiesChanged", arguments);
  };
  std::vector<std::pair<std::string, QList<QVariant>>> cases;
  for (const Shape& shape : wrongShapes()) {
    cases.push_back({std::string("s") + shape.signature + "as", {status, shape.value, QStringList()}});
    cases.push_back({shape.signature, {shape.value}});
  }
  cases.push_back(
      {"sa{sv}as, a switch that says yes", {status, QVariantMap{{"IsEnabled", QStringLiteral("yes")}}, QStringList()}});
  for (const auto& [what, arguments] : cases) {
    SCOPED_TRACE(what);
    tell(arguments);
    // A right change after it, and then another: the owner's signals arrive in order.
    tell({status, QVariantMap{{"ScreenReaderEnabled", true}}, QStringList()});
    ASSERT_TRUE(testing::runUntil([&] { return reach->accessibilityOn; }, kPatience));
    tell({status, QVariantMap{{"ScreenReaderEnabled", false}}, QStringList()});
    ASSERT_TRUE(testing::runUntil([&] { return !reach->accessibilityOn; }, kPatience))
        << "the wrong change turned accessibility on";
  }
}

// A status change whose dictionary holds a million entries, one of them turning the screen
// reader on, is read as no change (bounded, not read whole on the main thread); the right
// ones after it count.
TEST_F(AtSpiSecureFieldsTest, AStatusChangeOfAMillionEntriesIsReadAsNone) {
  ASSERT_TRUE(testing::runUntil([&] { return reach.has_value(); }, kPatience));
  const QString status = QStringLiteral("org.a11y.Status");
  const auto tell = [&](const QVariantMap& changed) {
    accessibilityBus.emitSignal("org.freedesktop.DBus.Properties", "PropertiesChanged",
                                {status, changed, QStringList()});
  };
  QVariantMap huge{{"ScreenReaderEnabled", true}};
  for (int i = 0; i < 1'000'000; ++i) huge.insert(QString::number(i), i);
  tell(huge);
  tell({{"IsEnabled", true}});
  ASSERT_TRUE(testing::runUntil([&] { return reach->accessibilityOn; }, kPatience));
  tell({{"IsEnabled", false}});
  EXPECT_TRUE(testing::runUntil([&] { return !reach->accessibilityOn; }, kPatience))
      << "the screen reader of the huge change was taken";
}

// A listening socket that takes every connection and never says a word.
class SilentSocket {
 public:
  explicit SilentSocket(const std::string& path) : listening_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    listens_ =
        ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listening_, 8) == 0;
    QObject::connect(&incoming_, &QSocketNotifier::activated, [this] {
      const int accepted = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted >= 0) accepted_.push_back(accepted);
    });
  }
  ~SilentSocket() {
    for (int accepted : accepted_) ::close(accepted);
    ::close(listening_);
  }
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;

  bool listens() const { return listens_; }
  std::size_t accepted() const { return accepted_.size(); }

 private:
  int listening_;
  bool listens_ = false;
  QSocketNotifier incoming_{listening_, QSocketNotifier::Read};
  std::vector<int> accepted_;
};

// A bus whose address names a socket that takes the connection and never speaks: the event
// loop goes on meanwhile, the watch gives up, and General says password fields are not known.
TEST_F(AtSpiSecureFieldsTest, ABusThatNeverSpeaksLeavesTheEventLoopRunning) {
  ASSERT_TRUE(testing::runUntil([&] { return reach.has_value(); }, kPatience));
  testing::TempFolder folder;
  const std::string path = (folder / "bus").string();
  SilentSocket silent(path);
  ASSERT_TRUE(silent.listens());
  statusAnswer = [&](const QDBusMessage&) { return QList<QVariant>{"unix:path=" + QString::fromStdString(path)}; };

  QElapsedTimer clock;
  clock.start();
  watch.start([] {});
  ASSERT_TRUE(testing::runUntil([&] { return silent.accepted() > 0; }, kPatience));
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  ASSERT_TRUE(testing::runUntil([&] { return ran; }, kPatience));
  const qint64 loopRan = clock.elapsed();
  EXPECT_TRUE(reach->accessibilityBus) << "the loop ran only after the watch gave up";
  EXPECT_FALSE(watch.isListening());

  ASSERT_TRUE(testing::runUntil([&] { return !reach->accessibilityBus; }, kPatience));
  std::printf("A silent bus: the event loop ran a zero timer %lld ms after the start; given up after %lld ms.\n",
              static_cast<long long>(loopRan), static_cast<long long>(clock.elapsed()));
  watch.stop();
}

// Focus events by the thousand from an application that does not answer: one GetRole in flight;
// once it is answered, the newest focus is asked, and its answer settles the focus.
// The question travels to the application on a path of its own (the watch's connection, the
// bus, the application's connection), so it may arrive before the watch has heard every event or
// after: both are waited for. The watch's questions arrive in the order it asks them, so once the
// question of the newest focus has arrived, every question asked during the flood is in `asked`.
TEST_F(AtSpiSecureFieldsTest, AFloodOfFocusEventsKeepsOneQuestionInFlight) {
  startListening();
  application.holdAnswers = true;
  application.role = [](const QString& name) {
    return QList<QVariant>{QVariant::fromValue(name == "last" ? 40u : 0u)};
  };
  constexpr int kEvents = 10'000;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kEvents; ++i) application.focus(i + 1 == kEvents ? QStringLiteral("last") : QString::number(i));
  ASSERT_TRUE(testing::runUntil([&] { return changes == kEvents && !application.asked.empty(); }, kPatience))
      << changes << " moves heard, " << application.asked.size() << " questions";
  std::printf("%d focus events handled and the first question heard in %lld ms.\n", kEvents,
              static_cast<long long>(clock.elapsed()));
  EXPECT_EQ(watch.focus(), Focus::unsettled);
  EXPECT_EQ(application.asked, std::vector<QString>{"0"});

  application.answerHeld();
  ASSERT_TRUE(testing::runUntil([&] { return application.asked.back() == "last"; }, kPatience));
  EXPECT_EQ(application.asked, (std::vector<QString>{"0", "last"}));
  application.answerHeld();
  ASSERT_TRUE(testing::runUntil([&] { return watch.focus() != Focus::unsettled; }, kPatience));
  EXPECT_EQ(watch.focus(), Focus::password);
  EXPECT_EQ(application.asked.size(), 2u);
}

}  // namespace
}  // namespace vesk

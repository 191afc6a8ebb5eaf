// One application per session: the first claim owns the name, a later one finds it taken
// and its request reaches the owner as it was asked, with the activation token its launcher
// gave it.
#include "app/reopen_service.hpp"

#include <QDBusMessage>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "support/event_loop.hpp"

namespace vesk {
namespace {

using Kind = LaunchRequest::Kind;

TEST(ReopenServiceTest, ASecondStartFindsTheNameTakenAndItsRequestsReachTheFirst) {
  std::vector<LaunchRequest> received;
  auto first = std::make_unique<ReopenService>();
  // The program claims on a thread of its own while Qt starts; the requests are answered here.
  auto claiming = std::async(std::launch::async, [&first, &received] {
    return first->claim(QDBusConnection::sessionBus(),
                        [&received](const LaunchRequest& request) { received.push_back(request); });
  });
  ASSERT_EQ(claiming.get(), ReopenService::Claim::owned);

  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second start");
  ReopenService second;
  EXPECT_EQ(second.claim(other, [](const LaunchRequest&) { ADD_FAILURE() << "the second start must not answer"; }),
            ReopenService::Claim::taken);

  const ActivationToken startup{.startupId = "openbox-4711-host-xterm-3_TIME123456"};
  const ActivationToken both{.startupId = "sway-1", .xdgActivation = "token-1"};
  struct Case {
    LaunchRequest asked, arrives;
  };
  const Case cases[] = {
      {{.kind = Kind::reopen}, {.kind = Kind::reopen}},
      {{.kind = Kind::toggle}, {.kind = Kind::toggle}},
      // Without a text, --show asks what a plain second start asks.
      {{.kind = Kind::show}, {.kind = Kind::reopen}},
      {{.kind = Kind::show, .query = "Größe 2+2 \"x\""}, {.kind = Kind::show, .query = "Größe 2+2 \"x\""}},
      {{.kind = Kind::show, .query = ""}, {.kind = Kind::show, .query = ""}},
      {{.kind = Kind::settings}, {.kind = Kind::settings}},
      {{.kind = Kind::quit}, {.kind = Kind::quit}},
      {{.kind = Kind::toggle, .activation = startup}, {.kind = Kind::toggle, .activation = startup}},
      {{.kind = Kind::reopen, .activation = both}, {.kind = Kind::reopen, .activation = both}},
      {{.kind = Kind::show, .activation = {.xdgActivation = "portal"}},
       {.kind = Kind::reopen, .activation = {.xdgActivation = "portal"}}},
      {{.kind = Kind::show, .query = "2+2", .activation = both},
       {.kind = Kind::show, .query = "2+2", .activation = both}},
      {{.kind = Kind::settings, .activation = startup}, {.kind = Kind::settings, .activation = startup}},
      // Quitting shows no window: the token stays behind.
      {{.kind = Kind::quit, .activation = both}, {.kind = Kind::quit}},
  };
  for (const Case& c : cases) {
    received.clear();
    // The request waits for its answer; the owner answers from this thread's event loop.
    auto asked = std::async(std::launch::async, [other, request = c.asked] { return askRunningCopy(request, other); });
    ASSERT_TRUE(testing::runUntil([&] { return !received.empty(); }, 5000)) << static_cast<int>(c.asked.kind);
    EXPECT_EQ(asked.get(), RunningCopyAnswer::answered);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], c.arrives) << static_cast<int>(c.asked.kind);
  }

  // Once the owner has ended, nobody answers and the name is free again.
  first.reset();
  EXPECT_EQ(askRunningCopy({.kind = Kind::toggle}, other), RunningCopyAnswer::nobody);
  EXPECT_EQ(askRunningCopy({.kind = Kind::toggle, .activation = both}, other), RunningCopyAnswer::nobody);
  ReopenService third;
  EXPECT_EQ(third.claim(other, [](const LaunchRequest&) {}), ReopenService::Claim::owned);
  QDBusConnection::disconnectFromBus("second start");
}

// dbus-send without --print-reply sends a signal of the method's name, to the name's owner:
// the plain requests are taken in that form too, and a Show without its text is not.
TEST(ReopenServiceTest, PlainRequestsSentAsSignalsReachTheOwner) {
  std::vector<LaunchRequest> received;
  ReopenService first;
  ASSERT_EQ(first.claim(QDBusConnection::sessionBus(),
                        [&received](const LaunchRequest& request) { received.push_back(request); }),
            ReopenService::Claim::owned);
  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "signalling start");
  struct Case {
    QString member;
    QVariantList arguments;
    std::vector<LaunchRequest> arrives;
  };
  const std::vector<Case> cases{
      {"Reopen", {}, {{.kind = Kind::reopen}}},
      {"Toggle", {}, {{.kind = Kind::toggle}}},
      {"Show", {QString("6*7")}, {{.kind = Kind::show, .query = "6*7"}}},
      {"OpenSettings", {}, {{.kind = Kind::settings}}},
      {"Quit", {}, {{.kind = Kind::quit}}},
      {"Show", {}, {}},
  };
  for (const Case& c : cases) {
    received.clear();
    auto signal = QDBusMessage::createTargetedSignal(kReopenServiceName, kReopenObjectPath, kReopenInterface, c.member);
    signal.setArguments(c.arguments);
    ASSERT_TRUE(other.send(signal));
    if (!c.arrives.empty()) {
      testing::runUntil([&] { return received.size() >= c.arrives.size(); }, 5000);
    } else {
      // A call sent after the signal is answered once the signal has reached this process,
      // whose handling is then queued here.
      auto ping =
          QDBusMessage::createMethodCall(kReopenServiceName, kReopenObjectPath, "org.freedesktop.DBus.Peer", "Ping");
      auto pinged = std::async(std::launch::async, [other, ping] { return other.call(ping, QDBus::Block, 5000); });
      ASSERT_TRUE(testing::runUntil(
          [&] { return pinged.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
      testing::runFor(200);
    }
    EXPECT_EQ(received, c.arrives) << c.member.toStdString() << " with " << c.arguments.size() << " arguments";
  }
  QDBusConnection::disconnectFromBus("signalling start");
}

TEST(ReopenServiceTest, WithoutASessionBusThereIsNothingToClaimOrAsk) {
  QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no bus");
  ReopenService service;
  EXPECT_EQ(service.claim(none, [](const LaunchRequest&) {}), ReopenService::Claim::unavailable);
  EXPECT_EQ(askRunningCopy({}, none), RunningCopyAnswer::noBus);
  QDBusConnection::disconnectFromBus("no bus");
}

}  // namespace
}  // namespace vesk

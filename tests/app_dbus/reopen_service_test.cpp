// One application per session: the first claim owns the name, a later one finds it taken
// and its request reaches the owner.
#include "app/reopen_service.hpp"

#include <gtest/gtest.h>

#include <future>

#include "support/event_loop.hpp"

namespace vesk {
namespace {

TEST(ReopenServiceTest, ASecondStartFindsTheNameTakenAndReachesTheFirst) {
  int reopened = 0;
  auto first = std::make_unique<ReopenService>();
  ASSERT_EQ(first->claim([&] { ++reopened; }), ReopenService::Claim::owned);

  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second start");
  ReopenService second(other);
  EXPECT_EQ(second.claim([] { ADD_FAILURE() << "the second start must not answer"; }), ReopenService::Claim::taken);

  // The request waits for its answer; the owner answers from this thread's event loop.
  auto asked = std::async(std::launch::async, [other] { return askRunningInstanceToReopen(other); });
  ASSERT_TRUE(testing::runUntil([&] { return reopened == 1; }, 5000));
  EXPECT_TRUE(asked.get());

  // Once the owner has ended, nobody answers and the name is free again.
  first.reset();
  EXPECT_FALSE(askRunningInstanceToReopen(other));
  ReopenService third(other);
  EXPECT_EQ(third.claim([] {}), ReopenService::Claim::owned);
  QDBusConnection::disconnectFromBus("second start");
}

TEST(ReopenServiceTest, WithoutASessionBusThereIsNothingToClaimOrAsk) {
  QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no bus");
  ReopenService service(none);
  EXPECT_EQ(service.claim([] {}), ReopenService::Claim::unavailable);
  EXPECT_FALSE(askRunningInstanceToReopen(none));
  QDBusConnection::disconnectFromBus("no bus");
}

}  // namespace
}  // namespace vesk

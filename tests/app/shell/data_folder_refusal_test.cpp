// A data folder that start-up refused is named to the user in a message once the delegate runs.
#include <algorithm>

#include "app/shell/delegate_fixture.hpp"

namespace vesk {
namespace {

using testing::DelegateTest;
using testing::ScriptedAlerts;

using DataFolderRefusalTest = DelegateTest;

TEST_F(DataFolderRefusalTest, ARefusedFolderIsToldOnceAndAnAcceptedOneNever) {
  const std::string refusal =
      "The folder \"/home/someone/.local/share/Vesk Launcher\" belongs to another user, so it is not used.";
  const ScriptedAlerts::Shown told{AlertText{"Your data folder cannot be used", refusal}, {"OK"}};
  auto timesTold = [&] { return std::count(alerts_.shown.begin(), alerts_.shown.end(), told); };
  start();
  EXPECT_EQ(timesTold(), 0);

  dataFolderRefusal_ = refusal;
  restart();
  EXPECT_EQ(timesTold(), 1);
}

}  // namespace
}  // namespace vesk

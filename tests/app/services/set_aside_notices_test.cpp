// What the user is told of the data folder's entries that the model set aside.
#include <gtest/gtest.h>

#include "app/model_fixture.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "services/set_aside_notices.hpp"

namespace vesk::testing {
namespace {

using SetAsideNoticesTest = ModelTest;

// Covers three ways an entry is found: at the start, on a reload and on a direct request for a
// folder.
TEST_F(SetAsideNoticesTest, EachEntryIsToldOnceWhenAndWhereverItWasFound) {
  // The damaged file has to be there before model() is first called, or the start would find
  // nothing to set aside.
  put(file("settings.json"), "{damaged");
  auto& m = model();
  RecordingNotifications notifications;
  // Constructed after the model has loaded, so the notice expected below must come from what the
  // model had already recorded.
  SetAsideNotices notices(m, notifications);
  auto posted = notifications.posted();
  ASSERT_EQ(posted.size(), 1u) << "what the start set aside is told at once";
  EXPECT_EQ(posted[0].first, "settings.json was set aside");
  EXPECT_TRUE(posted[0].second.starts_with("Could not decode settings.json: ")) << posted[0].second;
  EXPECT_TRUE(posted[0].second.ends_with(". It was set aside as \"" + file("settings.json.corrupt").string() + "\"."))
      << posted[0].second;

  m.settings.modify([](AppSettings& s) { s.keepQuerySeconds = 9; });
  scheduler_.advance(1s);
  EXPECT_EQ(notifications.posted().size(), 1u) << "a save sets nothing aside and says nothing";

  put(file("workflows.json"), "[");
  watcher_.change();
  // The reload waits for this delay after the watcher's change, so the damaged file is not noticed
  // sooner.
  scheduler_.advance(AppModel::kReloadDelay);
  put(file("Clipboard"), "not a folder");
  m.clipboardImageDirectory();
  // posted is a copy from before these two finds, so it is fetched again: one notice from the
  // start plus two new ones makes three.
  posted = notifications.posted();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[1].first, "workflows.json was set aside");
  EXPECT_EQ(posted[2].first, "Clipboard was set aside");
  EXPECT_EQ(posted[2].second, "\"" + file("Clipboard").string() +
                                  "\" should be a folder but is a file. It was set aside as \"" +
                                  file("Clipboard.corrupt").string() + "\".");
}

}  // namespace
}  // namespace vesk::testing

#pragma once
// Application folders of their own for one test: XDG_DATA_HOME and two XDG_DATA_DIRS
// entries under a fresh folder, each with an empty applications/ folder to write entries to.
#include <gtest/gtest.h>

#include "support/desktop_entries.hpp"
#include "support/environment_override.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {

class XdgApplicationsTest : public ::testing::Test {
 protected:
  XdgApplicationsTest() {
    for (const auto& folder : {user(), system(), vendor()}) std::filesystem::create_directories(folder);
    environment_.set("XDG_DATA_HOME", (root_ / "home").string())
        .set("XDG_DATA_DIRS", (root_ / "vendor").string() + ":relative/share:" + (root_ / "system").string());
  }

  std::filesystem::path user() const { return root_ / "home/applications"; }
  std::filesystem::path vendor() const { return root_ / "vendor/applications"; }
  std::filesystem::path system() const { return root_ / "system/applications"; }

  TempFolder root_;
  EnvironmentOverride environment_;
};

}  // namespace vesk::testing

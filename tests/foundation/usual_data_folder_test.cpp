// The rule both programs name the request socket by: one that read HOME with a trailing slash
// differently from the other would ask at a socket nobody listens on.
#include "foundation/usual_data_folder.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(UsualDataFolder, ComesFromXdgDataHomeOrTheHomeFolder) {
  const std::filesystem::path inHome = "/home/ada/.local/share/Vesk Launcher";
  struct Case {
    const char* xdgDataHome;
    std::string_view home;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"/data/ada", "/home/ada", "/data/ada/Vesk Launcher"},
      {"/data/ada", "", "/data/ada/Vesk Launcher"},
      // An XDG_DATA_HOME that is not an absolute path counts as unset.
      {"data", "/home/ada", inHome},
      {"", "/home/ada", inHome},
      {nullptr, "/home/ada", inHome},
      {nullptr, "/home/ada/", inHome},
      {nullptr, "/home/ada///", inHome},
      // No home folder to put it in.
      {nullptr, "", {}},
      {nullptr, "home/ada", {}},
      {nullptr, "/", {}},
      {nullptr, "///", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Paths::usualDataDirectoryFrom(c.xdgDataHome, c.home), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " | " << c.home;
  }
}

}  // namespace
}  // namespace vesk

/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction, so
 * paths taken from it serve only while the object lives.
 */
#pragma once
// A fresh folder under the temporary folder for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vesk::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, hence the writable string.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // Restores owner access a test may have removed, without which remove_all could not empty the
    // folder.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace vesk::testing

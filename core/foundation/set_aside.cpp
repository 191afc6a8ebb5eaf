#include "foundation/set_aside.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace vesk {
namespace {

// How many damaged copies of one file are kept; past that the file stays where it is and
// is never overwritten.
constexpr int kMaxSetAsideCopies = 1000;

}  // namespace

std::string SetAsideFile::title() const {
  return file.filename().string() + (copy ? " was set aside" : " could not be used");
}

std::string SetAsideFile::message() const {
  std::string sentence = error.message;
  while (!sentence.empty() && (sentence.back() == '.' || sentence.back() == ' ')) sentence.pop_back();
  if (copy) return sentence + ". It was set aside as \"" + copy->string() + "\".";
  return sentence + ". It could not be set aside, so it stays at \"" + file.string() + "\" and is not overwritten.";
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file) {
  for (int copy = 0; copy < kMaxSetAsideCopies; ++copy) {
    std::filesystem::path corrupt = file;
    corrupt += copy == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(copy);
    // Never over an older copy: each damaged file is something the user had.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, corrupt.c_str(), RENAME_NOREPLACE) == 0) return corrupt;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    // A file system without RENAME_NOREPLACE: look first, then move.
    struct stat existing {};
    if (::lstat(corrupt.c_str(), &existing) == 0) continue;
    if (::rename(file.c_str(), corrupt.c_str()) == 0) return corrupt;
    return std::nullopt;
  }
  return std::nullopt;
}

SetAsideFile setAside(const std::filesystem::path& file, StoreError error) {
  return SetAsideFile{file, setAside(file), std::move(error)};
}

std::string entryTypeName(unsigned mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "an entry of an unknown kind";
}

}  // namespace vesk

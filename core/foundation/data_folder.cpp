/*
 * Finds or makes folders that only this user can enter. chooseDataDirectory tries the usual place
 * and falls back to a temporary one; createPrivateSubfolder builds the levels below a data folder.
 * Existing and newly made folders alike end in makePrivate, which checks the owner and sets the
 * mode, except a temporary folder that was just created. Failures come back as sentences in a
 * FolderError.
 */
#include "foundation/data_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/path_text.hpp"
#include "foundation/usual_data_folder.hpp"

namespace vesk::Paths {
namespace {

// Whether a symbolic link may stand for the folder. In the shared temporary folder anyone
// can plant a link, so there it never may.
enum class Links { followed, refused };

std::string quoted(const std::filesystem::path& folder) { return "\"" + folder.string() + "\""; }

FolderError failure(const std::filesystem::path& folder, const std::string& what) {
  return FolderError{"The folder " + quoted(folder) + " " + what};
}

// Makes an existing folder private: it must be a folder this user owns, and it becomes 0700.
// The check and the change go through one open descriptor, so a folder swapped in between
// is never the one changed.
std::optional<FolderError> makePrivate(const std::filesystem::path& folder, Links links) {
  struct stat entry {};
  // lstat describes the entry itself, so a link is seen as a link and not as its target.
  if (::lstat(folder.c_str(), &entry) != 0)
    return failure(folder, std::string("could not be read: ") + std::strerror(errno) + ".");
  bool isLink = S_ISLNK(entry.st_mode);
  if (isLink && links == Links::refused) return failure(folder, "is a symbolic link, so it is not used.");
  // With links refused, O_NOFOLLOW makes the open fail even if a link took the folder's place
  // after the lstat.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == Links::refused ? O_NOFOLLOW : 0));
  struct stat info {};
  // When the open failed, stat by path serves only to find the better message, for example that
  // the entry is a plain file. Each path with no descriptor ends in an error below, so nothing is
  // changed by name.
  if (fd < 0 ? ::stat(folder.c_str(), &info) != 0 : ::fstat(fd, &info) != 0) {
    // Kept before close, which may overwrite errno.
    std::string reason = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return failure(folder, "could not be read: " + reason + ".");
  }
  // The first check that fails decides the message. The mode is changed last, once type and owner
  // are known, and only when it differs from 0700; the mask 07777 also covers the set-id and
  // sticky bits, so 02700 is reset too.
  std::optional<FolderError> problem;
  if (!S_ISDIR(info.st_mode)) {
    problem = failure(folder, isLink ? "is a symbolic link to something that is not a folder." : "is not a folder.");
  } else if (info.st_uid != ::getuid()) {
    problem = failure(folder, (isLink ? "is a symbolic link to a folder that belongs" : "belongs") +
                                  std::string(" to another user, so it is not used."));
  } else if (fd < 0) {
    problem = failure(folder, std::string("could not be opened: ") + std::strerror(errno) + ".");
  } else if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
    problem = failure(folder, std::string("could not be made private: ") + std::strerror(errno) + ".");
  }
  if (fd >= 0) ::close(fd);
  return problem;
}

std::filesystem::path privateTemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // A relative or empty TMPDIR is ignored, so the result does not depend on the working directory.
  std::filesystem::path base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  std::filesystem::path folder = base / ("vesk-launcher-" + std::to_string(::getuid()));
  // A successful mkdir means the folder is new and ours. Otherwise the existing entry, perhaps
  // from an earlier run, is used only if makePrivate accepts it.
  if (::mkdir(folder.c_str(), 0700) == 0 || !makePrivate(folder, Links::refused)) return folder;
  // Someone else holds that name: make a fresh folder of our own instead.
  std::string pattern = (base / ("vesk-launcher-" + std::to_string(::getuid()) + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in `pattern` itself, so `pattern` then holds the name of
  // the new folder.
  if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  return folder;
}

}  // namespace

std::optional<FolderError> createPrivateDirectory(const std::filesystem::path& folder) {
  if (folder.empty()) return FolderError{"No folder was named."};
  struct stat entry {};
  if (::lstat(folder.c_str(), &entry) != 0) {
    std::filesystem::path parent = folder.parent_path();
    struct stat above {};
    // Only missing parents are made; an existing one keeps its mode and owner. With ~/.local
    // present but share missing, share is made 0700 first and ~/.local stays as it is. Comparing
    // with the folder itself ends the recursion at the root, which is its own parent.
    if (!parent.empty() && parent != folder && ::stat(parent.c_str(), &above) != 0) {
      if (auto problem = createPrivateDirectory(parent)) return problem;
    }
    // EEXIST is no failure: the folder was there already or another process has just made it, and
    // makePrivate judges what stands there.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return FolderError{"Could not create the folder " + quoted(folder) + ": " + std::strerror(errno) + "."};
    }
  }
  return makePrivate(folder, Links::followed);
}

PrivateSubfolder createPrivateSubfolder(const std::filesystem::path& dataFolder,
                                        const std::filesystem::path& relative) {
  PrivateSubfolder result;
  result.problem = createPrivateDirectory(dataFolder);
  std::filesystem::path folder = dataFolder;
  // Goes down one name at a time, so "Workflows/<id>" checks Workflows before anything is made
  // inside it. The first problem ends the walk.
  for (auto name = relative.begin(); name != relative.end() && !result.problem; ++name) {
    folder /= *name;
    struct stat entry {};
    // Because lstat does not follow links, a link to a folder also counts as something that is not
    // a folder here.
    if (::lstat(folder.c_str(), &entry) == 0 && !S_ISDIR(entry.st_mode)) {
      auto moved =
          setAside(folder, StoreError{StoreError::Kind::wrongType,
                                      quoted(folder) + " should be a folder but is " + entryTypeName(entry.st_mode)});
      // Read before `moved` is moved into the result. Without a copy the entry counts as still in
      // the way, so the walk stops.
      bool cleared = moved.copy.has_value();
      result.setAside.push_back(std::move(moved));
      if (!cleared) {
        result.problem = failure(folder, "is not a folder and could not be set aside.");
        break;
      }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      result.problem = FolderError{"Could not create the folder " + quoted(folder) + ": " + std::strerror(errno) + "."};
      break;
    }
    // Refusing links here also catches one put in place after the check above.
    result.problem = makePrivate(folder, Links::refused);
  }
  return result;
}

std::filesystem::path usualDataDirectory() {
  return usualDataDirectoryFrom(std::getenv("XDG_DATA_HOME"), path::homeDirectory());
}

DataFolderChoice chooseDataDirectory() {
  const std::filesystem::path folder = usualDataDirectory();
  std::optional<FolderError> refused;
  // With no home folder there is nothing to try, so the fallback is returned without a reason.
  if (!folder.empty()) {
    refused = createPrivateDirectory(folder);
    if (!refused) return {folder, std::nullopt};
  }
  std::filesystem::path fallback = privateTemporaryFolder() / kDataFolderName;
  createPrivateDirectory(fallback);
  if (refused)
    refused->message += " Until that is mended, data is kept in the temporary folder " + quoted(fallback) + ".";
  return {fallback, refused};
}

std::filesystem::path dataDirectory() { return chooseDataDirectory().folder; }

std::string expandingTilde(std::string_view text) { return path::expandingTilde(text); }

bool isSafeFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A slash would make more than one component, and C path calls would cut the name at a NUL.
  // Names such as ".hidden" or "a..b" pass.
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string unusableWorkflowIDMessage(std::string_view workflowID) {
  return "The workflow id \"" + std::string(workflowID) + "\" cannot be used as a folder name.";
}

}  // namespace vesk::Paths

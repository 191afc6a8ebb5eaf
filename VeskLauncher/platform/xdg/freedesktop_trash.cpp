#include "platform/xdg/freedesktop_trash.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/path_text.hpp"

namespace vesk::xdg {

namespace {

constexpr std::string_view infoSuffix = ".trashinfo";

std::string systemWords(int error) { return std::generic_category().message(error); }

// A folder opened for its descriptor, closed when this goes.
class OpenFolder {
 public:
  explicit OpenFolder(int descriptor) : descriptor_(descriptor) {}
  ~OpenFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// The folder `name` in the folder open as `parent`; a link in its place is not followed.
int openFolderAt(int parent, const char* name) {
  return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in a folder just opened, but "." and ".."; nothing when it cannot be read, with
// errno saying why.
std::optional<std::vector<std::string>> namesIn(const OpenFolder& folder) {
  const int own = ::dup(folder.descriptor());  // closedir() closes this one, not the folder's
  if (own < 0) return std::nullopt;
  DIR* listing = ::fdopendir(own);
  if (!listing) {
    const int error = errno;
    ::close(own);
    errno = error;
    return std::nullopt;
  }
  std::vector<std::string> names;
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (!entry) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  if (error != 0) {
    errno = error;
    return std::nullopt;
  }
  return names;
}

// Deletes trashed things through the descriptors of their folders, so that no link met on
// the way is followed, and writes down what stays.
struct Deletion {
  std::stop_token stop;
  std::vector<TrashProblem>& problems;

  // Deletes `name` in the folder open as `parent` with everything it holds; a link goes, what
  // it leads to stays. `shown` is its name in the Trash. True when it is gone.
  bool remove(int parent, dev_t device, const std::string& name, const std::string& shown) {
    struct stat entry {};
    if (::fstatat(parent, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return settled(errno, shown);
    if (!S_ISDIR(entry.st_mode)) return ::unlinkat(parent, name.c_str(), 0) == 0 || settled(errno, shown);
    if (entry.st_dev != device) {
      problems.push_back({shown, "Another file system is mounted there"});
      return false;
    }
    if (!removeContents(parent, entry, name, shown)) return false;
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || settled(errno, shown);
  }

  // Empties the folder `name`, which `entry` describes.
  bool removeContents(int parent, const struct stat& entry, const std::string& name, const std::string& shown) {
    OpenFolder folder(openFolderAt(parent, name.c_str()));
    if (!folder.isOpen()) return settled(errno, shown);
    struct stat opened {};
    if (::fstat(folder.descriptor(), &opened) != 0 || opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino) {
      problems.push_back({shown, "It was replaced while the Trash was emptied"});
      return false;
    }
    auto names = namesIn(folder);
    if (!names) return settled(errno, shown);
    bool emptied = true;
    for (const std::string& child : *names) {
      if (stop.stop_requested()) return false;
      emptied = remove(folder.descriptor(), entry.st_dev, child, shown + "/" + child) && emptied;
    }
    return emptied;
  }

  // Whether what failed with `error` is gone all the same (another program emptied the Trash
  // too); if not, it is written down.
  bool settled(int error, const std::string& shown) {
    if (error == ENOENT) return true;
    problems.push_back({shown, systemWords(error)});
    return false;
  }
};

// The device an open folder is on. fstat() of an open descriptor fails only on a bad one.
dev_t deviceOf(const OpenFolder& folder) {
  struct stat info {};
  ::fstat(folder.descriptor(), &info);
  return info.st_dev;
}

TrashProblem unreadable(const std::filesystem::path& folder, int error) {
  return {"", "The Trash in " + folder.string() + " could not be read: " + systemWords(error)};
}

// Deletes what the trash's folder `part` ("files" or "info") holds but the entries of the items
// in `keep`, an entry in info/ standing for the item its name less ".trashinfo" names. Returns
// the items whose entries stayed; nothing when the folder could not be read (a problem then) or
// the deletion was asked to stop.
std::optional<std::set<std::string>> emptyPart(const OpenFolder& trash, const std::filesystem::path& trashPath,
                                               const char* part, Deletion& deletion,
                                               const std::set<std::string>& keep) {
  std::set<std::string> stayed;
  OpenFolder folder(openFolderAt(trash.descriptor(), part));
  if (!folder.isOpen()) {
    if (errno == ENOENT) return stayed;
    deletion.problems.push_back(unreadable(trashPath / part, errno));
    return std::nullopt;
  }
  const dev_t device = deviceOf(folder);
  auto names = namesIn(folder);
  if (!names) {
    deletion.problems.push_back(unreadable(trashPath / part, errno));
    return std::nullopt;
  }
  for (const std::string& name : *names) {
    if (deletion.stop.stop_requested()) return std::nullopt;
    const std::string item = name.ends_with(infoSuffix) && std::string_view(part) == "info"
                                 ? name.substr(0, name.size() - infoSuffix.size())
                                 : name;
    if (keep.contains(item) || !deletion.remove(folder.descriptor(), device, name, item)) stayed.insert(item);
  }
  return stayed;
}

}  // namespace

std::filesystem::path homeTrashFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "Trash";
  return std::filesystem::path(path::homeDirectory()) / ".local/share/Trash";
}

std::vector<std::filesystem::path> trashFolders(const std::filesystem::path& homeTrash,
                                                const std::vector<std::filesystem::path>& mountPoints, uid_t user) {
  std::vector<std::filesystem::path> out;
  std::set<std::pair<dev_t, ino_t>> seen;
  auto take = [&](const std::filesystem::path& folder, const struct stat& info) {
    if (S_ISDIR(info.st_mode) && info.st_uid == user && seen.emplace(info.st_dev, info.st_ino).second)
      out.push_back(folder);
  };
  struct stat info {};
  // The home trash may be a link to where the user keeps it; the others never are.
  std::error_code error;
  const std::filesystem::path home = std::filesystem::canonical(homeTrash, error);
  if (!error && ::lstat(home.c_str(), &info) == 0) take(home, info);
  const std::string uid = std::to_string(user);
  for (const std::filesystem::path& topdir : mountPoints) {
    const std::filesystem::path shared = topdir / ".Trash";
    if (::lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0) {
      const std::filesystem::path own = shared / uid;
      if (::lstat(own.c_str(), &info) == 0) take(own, info);
    }
    const std::filesystem::path own = topdir / (".Trash-" + uid);
    if (::lstat(own.c_str(), &info) == 0) take(own, info);
  }
  return out;
}

std::vector<TrashProblem> emptyTrashFolder(const std::filesystem::path& trash, std::stop_token stop) {
  std::vector<TrashProblem> problems;
  Deletion deletion{std::move(stop), problems};
  OpenFolder folder(::open(trash.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.isOpen()) {
    if (errno != ENOENT) problems.push_back(unreadable(trash, errno));
    return problems;
  }
  // Without the list of the items that stayed, no entry in info/ can be told to be one that went.
  const auto stayed = emptyPart(folder, trash, "files", deletion, {});
  if (stayed && emptyPart(folder, trash, "info", deletion, *stayed)) {
    // A cache of the sizes of trashed folders, which is made again from what is there.
    ::unlinkat(folder.descriptor(), "directorysizes", 0);
  }
  return problems;
}

std::vector<TrashProblem> emptyEveryTrash(const std::filesystem::path& homeTrash, const MountTable& mounts,
                                          std::stop_token stop) {
  std::vector<TrashProblem> problems;
  const auto points = mounts.mountPoints();
  if (!points) {
    problems.push_back({"",
                        "The Trash on other drives was left alone: the list of mounted file systems could not be "
                        "read."});
  }
  for (const std::filesystem::path& folder :
       trashFolders(homeTrash, points.value_or(std::vector<std::filesystem::path>{}), ::getuid())) {
    if (stop.stop_requested()) break;
    std::vector<TrashProblem> left = emptyTrashFolder(folder, stop);
    problems.insert(problems.end(), std::make_move_iterator(left.begin()), std::make_move_iterator(left.end()));
  }
  return problems;
}

}  // namespace vesk::xdg

#include "platform/file_index/crawler.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

#include "foundation/path_text.hpp"
#include "platform/file_index/open_without_access_time.hpp"

namespace vesk::fileindex {

namespace {

constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                     IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool isBundleName(std::string_view name) { return name.size() > 4 && name.ends_with(".app"); }

// "/a/b/" -> "/a/b"; "/a//b/./c" -> "/a/b/c".
std::string normalized(const std::string& path) {
  std::string out;
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t slash = path.find('/', at);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    const std::string_view part = std::string_view(path).substr(at, end - at);
    if (!part.empty() && part != ".") out.append("/").append(part);
    at = end + 1;
  }
  return out.empty() ? "/" : out;
}

}  // namespace

Crawler::Crawler(NameIndex& index, Options options)
    : index_(index), options_(std::move(options)), recent_(options_.recentListPath) {
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  recent_.refresh();
}

Crawler::~Crawler() {
  if (inotify_ >= 0) ::close(inotify_);
}

std::optional<EntryId> Crawler::ensureFolder(const std::string& absolutePath) {
  // A relative scope names no folder of its own; it finds nothing rather than something random.
  if (!absolutePath.starts_with('/')) return std::nullopt;
  const std::string path = normalized(absolutePath);
  if (auto known = index_.find(path); known && index_.isFolder(*known)) return known;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  const EntryId root = index_.addRoot(path);
  rootsByPath_[path] = root;
  queue_.push_back(root);
  return root;
}

void Crawler::step(std::chrono::steady_clock::time_point deadline) {
  while (!queue_.empty()) {
    const EntryId folder = queue_.front();
    queue_.pop_front();
    if (index_.isLive(folder) && index_.isFolder(folder)) list(folder);
    if (std::chrono::steady_clock::now() >= deadline) return;
  }
}

std::int64_t Crawler::lastUseOf(const std::string& path, std::int64_t accessed, std::int64_t modified) const {
  if (const std::int64_t recent = recent_.lastUse(path)) return recent;
  return std::max(accessed, modified);
}

void Crawler::list(EntryId folder) {
  const std::string path = index_.path(folder);
  FolderState& state = folders_[folder];
  if (state.watch < 0 && inotify_ >= 0 && watches_.size() < options_.watchBudget) {
    const int watch = ::inotify_add_watch(inotify_, path.c_str(), kWatchMask);
    if (watch >= 0) {
      state.watch = watch;
      watches_[watch] = folder;
    }
  }
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (index_.isRoot(folder) ? 0 : O_NOFOLLOW);
  const int descriptor = openWithoutAccessTime(path.c_str(), flags);
  DIR* directory = descriptor >= 0 ? ::fdopendir(descriptor) : nullptr;
  if (!directory) {
    if (descriptor >= 0) ::close(descriptor);
    // Gone or unreadable: nothing is known below it any more.
    state.modified = 0;
    const std::vector<EntryId> children = index_.children(folder);
    for (const EntryId child : children) removeEntry(child);
    return;
  }
  struct stat folderInfo {};
  if (::fstat(descriptor, &folderInfo) == 0) state.modified = nanoseconds(folderInfo.st_mtim);

  std::unordered_map<std::string_view, EntryId> existing;
  for (const EntryId child : index_.children(folder)) existing.emplace(index_.name(child), child);
  std::unordered_set<EntryId> seen;
  std::vector<EntryFacts> added;
  while (const dirent* item = ::readdir(directory)) {
    const std::string_view name = item->d_name;
    if (name.empty() || name.front() == '.') continue;
    struct stat info {};
    if (::fstatat(descriptor, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const bool isFolder = S_ISDIR(info.st_mode);
    if (auto known = existing.find(name); known != existing.end()) {
      if (index_.isFolder(known->second) == isFolder) {
        seen.insert(known->second);
        continue;
      }
    }
    const std::string childPath = path::appendingPathComponent(path, name);
    // Listing a folder marks it accessed, so a folder's own access time says nothing.
    const std::int64_t accessed = isFolder ? 0 : nanoseconds(info.st_atim);
    added.push_back(EntryFacts{std::string(name), isFolder, S_ISREG(info.st_mode),
                               lastUseOf(childPath, accessed, nanoseconds(info.st_mtim))});
  }
  ::closedir(directory);

  std::vector<EntryId> gone;
  for (const auto& [name, child] : existing)
    if (!seen.contains(child)) gone.push_back(child);
  for (const EntryId child : gone) removeEntry(child);

  for (const EntryFacts& facts : added) {
    if (facts.isFolder) {
      if (auto root = rootsByPath_.find(path::appendingPathComponent(path, facts.name)); root != rootsByPath_.end()) {
        index_.adoptRoot(root->second, folder, facts.name);
        rootsByPath_.erase(root);
        continue;
      }
    }
    const EntryId child = index_.add(folder, facts);
    if (facts.isFolder && !isBundleName(facts.name)) queue_.push_back(child);
  }
}

void Crawler::removeEntry(EntryId id) {
  for (const EntryId folder : index_.remove(id)) {
    const auto state = folders_.find(folder);
    if (state == folders_.end()) continue;
    if (state->second.watch >= 0) {
      ::inotify_rm_watch(inotify_, state->second.watch);
      watches_.erase(state->second.watch);
    }
    folders_.erase(state);
  }
}

void Crawler::applyNotifications() {
  if (inotify_ < 0) return;
  std::vector<EntryId> dirty;
  bool overflowed = false;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        overflowed = true;
        continue;
      }
      const auto watched = watches_.find(event->wd);
      if (watched == watches_.end()) continue;
      const EntryId folder = watched->second;
      if (event->mask & IN_IGNORED) {
        // The kernel dropped the watch (the folder went away); rescans cover it if it returns.
        watches_.erase(watched);
        if (auto state = folders_.find(folder); state != folders_.end()) state->second.watch = -1;
        continue;
      }
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
        const EntryId parent = index_.parent(folder);
        dirty.push_back(parent == kNoEntry ? folder : parent);
      } else {
        dirty.push_back(folder);
      }
    }
  }
  std::sort(dirty.begin(), dirty.end());
  dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
  for (const EntryId folder : dirty)
    if (index_.isLive(folder) && index_.isFolder(folder)) list(folder);
  if (overflowed) rescan(true);
}

void Crawler::rescan(bool everyFolder) {
  std::vector<EntryId> changed;
  for (const auto& [folder, state] : folders_) {
    if (!everyFolder && state.watch >= 0) continue;
    if (!index_.isLive(folder)) continue;
    struct stat info {};
    const std::int64_t modified =
        ::stat(index_.path(folder).c_str(), &info) == 0 ? nanoseconds(info.st_mtim) : 0;
    if (modified != state.modified) changed.push_back(folder);
  }
  for (const EntryId folder : changed)
    if (index_.isLive(folder)) list(folder);
}

void Crawler::refreshRecentFiles() {
  if (!recent_.refresh()) return;
  for (const auto& [path, lastUse] : recent_.entries())
    if (auto id = index_.find(path)) index_.setLastUse(*id, lastUse);
}

bool Crawler::recheck(EntryId id) {
  const std::string path = index_.path(id);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) != index_.isFolder(id)) {
    removeEntry(id);
    return false;
  }
  const std::int64_t accessed = index_.isFolder(id) ? 0 : nanoseconds(info.st_atim);
  index_.setLastUse(id, lastUseOf(path, accessed, nanoseconds(info.st_mtim)));
  return true;
}

}  // namespace vesk::fileindex

#include "platform/file_index/crawler.hpp"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

namespace vesk::fileindex {

namespace {

constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                     IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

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
  queue_.push_back(Waiting{root});
  return root;
}

void Crawler::step(std::chrono::steady_clock::time_point deadline) {
  while (!queue_.empty()) {
    readAhead();
    const Waiting next = std::move(queue_.front());
    queue_.pop_front();
    --requested_;
    reads_.take(next.ticket, listing_);
    const auto state = folders_.find(next.folder);
    // Only the latest read of a folder counts: a listing made since, or the folder's removal
    // (which may hand its id to another), sets it aside.
    if (state != folders_.end() && state->second.awaitedRead == next.ticket && index_.isLive(next.folder) &&
        index_.isFolder(next.folder)) {
      state->second.awaitedRead = 0;
      const std::string path = index_.path(next.folder);
      if (path == next.path && index_.isRoot(next.folder) == next.followLink) {
        merge(next.folder, path, listing_, childrenByName(next.folder));
      } else {
        list(next.folder);  // moved while it was read
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      readAhead();  // the readers go on while the caller does other work
      return;
    }
  }
}

void Crawler::readAhead() {
  // Enough reads in flight to keep every reader busy, few enough that waiting listings stay small.
  constexpr std::size_t kReadsInFlight = 256;
  for (; requested_ < std::min(queue_.size(), kReadsInFlight); ++requested_) {
    Waiting& waiting = queue_[requested_];
    waiting.path = index_.path(waiting.folder);
    waiting.followLink = index_.isRoot(waiting.folder);
    // Watched before it is read, so that no change after the read goes unnoticed.
    watch(waiting.folder, waiting.path);
    waiting.ticket = reads_.request(waiting.path, waiting.followLink);
    folders_[waiting.folder].awaitedRead = waiting.ticket;
  }
}

std::int64_t Crawler::lastUseOf(const std::string& path, std::int64_t accessed, std::int64_t modified) const {
  if (const std::int64_t recent = recent_.lastUse(path)) return recent;
  return std::max(accessed, modified);
}

void Crawler::watch(EntryId folder, const std::string& path) {
  FolderState& state = folders_[folder];
  if (state.watch >= 0 || inotify_ < 0 || watches_.size() >= options_.watchBudget) return;
  const int watch = ::inotify_add_watch(inotify_, path.c_str(), kWatchMask);
  if (watch >= 0) {
    state.watch = watch;
    watches_[watch] = folder;
  }
}

Crawler::ChildrenByName Crawler::childrenByName(EntryId folder) const {
  ChildrenByName existing;
  for (const EntryId child : index_.children(folder)) existing.emplace(index_.name(child), child);
  return existing;
}

void Crawler::list(EntryId folder) {
  const std::string path = index_.path(folder);
  watch(folder, path);
  // Read now, this listing supersedes any read still on its way.
  folders_[folder].awaitedRead = 0;
  const ChildrenByName existing = childrenByName(folder);
  readFolder(path, index_.isRoot(folder), listing_, [&](std::string_view name, bool isFolder) {
    const auto known = existing.find(name);
    return known != existing.end() && index_.isFolder(known->second) == isFolder;
  });
  merge(folder, path, listing_, existing);
}

void Crawler::merge(EntryId folder, const std::string& path, const FolderListing& listing,
                    const ChildrenByName& existing) {
  FolderState& state = folders_[folder];
  // A folder's last use is its modification time (or its use in the recent list), read when it is
  // listed rather than by a stat of its own from its parent's listing. A root has none.
  if (!index_.isRoot(folder) && listing.modified != 0) index_.setLastUse(folder, lastUseOf(path, 0, listing.modified));
  if (!listing.readable) {
    // Gone or unreadable: nothing is known below it any more.
    state.modified = 0;
    const std::vector<EntryId> children = index_.children(folder);
    for (const EntryId child : children) removeEntry(child);
    return;
  }
  state.modified = listing.modified;

  std::unordered_set<EntryId> seen;
  std::vector<const ListedEntry*> added;
  for (const ListedEntry& entry : listing.entries) {
    if (auto known = existing.find(listing.name(entry)); known != existing.end()) {
      if (index_.isFolder(known->second) == entry.isFolder) {
        seen.insert(known->second);
        continue;
      }
    }
    added.push_back(&entry);
  }

  std::vector<EntryId> gone;
  for (const auto& [name, child] : existing)
    if (!seen.contains(child)) gone.push_back(child);
  for (const EntryId child : gone) removeEntry(child);

  index_.reserveChildren(folder, added.size());
  std::string childPath = path;
  if (childPath.back() != '/') childPath += '/';
  const std::size_t folderLength = childPath.size();
  for (const ListedEntry* entry : added) {
    const std::string_view name = listing.name(*entry);
    childPath.resize(folderLength);
    childPath.append(name);
    if (entry->isFolder && !rootsByPath_.empty()) {
      if (auto root = rootsByPath_.find(childPath); root != rootsByPath_.end()) {
        index_.adoptRoot(root->second, folder, name);
        rootsByPath_.erase(root);
        continue;
      }
    }
    const EntryFacts facts{name, entry->isFolder, entry->isRegularFile,
                           lastUseOf(childPath, entry->accessed, entry->modified)};
    const EntryId child = index_.add(folder, facts, entry->types, listing.foldedName(*entry));
    if (entry->isFolder && !isBundleName(name)) queue_.push_back(Waiting{child});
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
    // A folder still waiting for its first listing is read soon anyway.
    if (!index_.isLive(folder) || state.awaitedRead != 0) continue;
    struct stat info {};
    const std::int64_t modified = ::stat(index_.path(folder).c_str(), &info) == 0 ? nanoseconds(info.st_mtim) : 0;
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

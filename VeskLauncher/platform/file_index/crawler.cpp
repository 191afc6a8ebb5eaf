#include "platform/file_index/crawler.hpp"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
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

// `path` is `place` or lies below it; both normalized.
bool atOrBelow(const std::string& path, const std::string& place) {
  return path.starts_with(place) && (path.size() == place.size() || place == "/" || path[place.size()] == '/');
}

// The name `inner` has in `folder` when that is its parent folder, or nothing.
std::optional<std::string_view> nameIn(const std::string& folder, const std::string& inner) {
  if (inner.size() <= folder.size() + 1 || !atOrBelow(inner, folder)) return std::nullopt;
  const std::string_view name = std::string_view(inner).substr(folder == "/" ? 1 : folder.size() + 1);
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  return name;
}

}  // namespace

Crawler::Crawler(NameIndex& index, Options options)
    : index_(index),
      options_(std::move(options)),
      recent_(options_.recentListPath),
      reads_(options_.reader, options_.patience),
      shareReads_(options_.reader, options_.patience) {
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
  if (isLeft(path)) return std::nullopt;
  if (!busy() && !readingShares()) readMounts();  // a crawl starts
  // A folder in a share is looked at by its read alone, which has a clock; one that is no
  // folder is then a root with nothing below it.
  const bool shared = inShare(path);
  struct stat info {};
  if (!shared && (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) return std::nullopt;
  const EntryId root = index_.addRoot(path);
  rootsByPath_[path] = root;
  queueFolder(root, shared);
  return root;
}

void Crawler::queueFolder(EntryId folder, bool inShare) {
  if (inShare) {
    shareQueue_.push_back(folder);
  } else {
    queue_.push_back(Waiting{folder});
  }
}

void Crawler::listAll() {
  for (;;) {
    step(std::chrono::steady_clock::time_point::max());
    if (!readingShares()) return;
    shareReads_.awaitNews(FolderReadAhead::kProgressLook);
  }
}

void Crawler::step(std::chrono::steady_clock::time_point deadline) {
  takeShareReads();
  while (!queue_.empty()) {
    readAhead();
    const Waiting next = std::move(queue_.front());
    queue_.pop_front();
    --requested_;
    if (next.ticket == 0) continue;  // left before its read was asked for
    if (const Outcome outcome = reads_.take(next.ticket, listing_); outcome != Outcome::read) {
      notRead(outcome, next.path);
      if (outcome == Outcome::stopped) return;
      continue;
    }
    const auto state = folders_.find(next.folder);
    // Only the latest read of a folder counts: a listing made since, or the folder's removal
    // (which may hand its id to another), sets it aside.
    if (state != folders_.end() && state->second.awaitedRead == next.ticket && index_.isLive(next.folder) &&
        index_.isFolder(next.folder)) {
      state->second.awaitedRead = 0;
      const std::string path = index_.path(next.folder);
      if (path == next.path && index_.isRoot(next.folder) == next.followLink) {
        merge(next.folder, path, listing_);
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
    if (isLeft(waiting.path)) continue;
    // Watched before it is read, so that no change after the read goes unnoticed.
    watch(waiting.folder, waiting.path);
    waiting.ticket = reads_.request(readOf(waiting.folder, waiting.path));
    folders_[waiting.folder].awaitedRead = waiting.ticket;
  }
}

void Crawler::requestShareReads() {
  // Enough to keep the shares' readers busy and a part or two waiting to be merged.
  constexpr std::size_t kShareReadsInFlight = 32;
  while (!shareQueue_.empty() && shareReading_.size() < kShareReadsInFlight) {
    const EntryId folder = shareQueue_.front();
    shareQueue_.pop_front();
    if (!index_.isLive(folder) || !index_.isFolder(folder)) continue;
    Waiting waiting{folder, 0, index_.path(folder), index_.isRoot(folder)};
    if (isLeft(waiting.path)) continue;
    FolderRead read = readOf(folder, waiting.path);
    // Read again: the entries known already cost no look.
    if (!index_.children(folder).empty()) read.known = knownOf(folder);
    waiting.ticket = shareReads_.request(std::move(read));
    folders_[folder].awaitedRead = waiting.ticket;
    shareReading_.push_back(ShareRead{std::move(waiting), {}});
  }
}

void Crawler::takeShareReads() {
  requestShareReads();
  for (ShareRead& reading : shareReading_) {
    while (reading.waiting.ticket != 0) {
      const Outcome outcome = shareReads_.look(reading.waiting.ticket, listing_);
      if (outcome == Outcome::pending) break;
      if (outcome == Outcome::part || outcome == Outcome::read) {
        mergeSharePart(reading, outcome == Outcome::read);
        if (outcome == Outcome::read) reading.waiting.ticket = 0;
        continue;
      }
      reading.waiting.ticket = 0;
      if (outcome == Outcome::stopped && interrupted_) {
        shareQueue_.clear();
        shareReading_.clear();
        return;
      }
      // Given up, or no reader is left for shares (too many were given up): the share is left.
      leave(reading.waiting.path);
    }
  }
  std::erase_if(shareReading_, [](const ShareRead& reading) { return reading.waiting.ticket == 0; });
  requestShareReads();
}

void Crawler::mergeSharePart(ShareRead& reading, bool last) {
  const EntryId folder = reading.waiting.folder;
  const auto state = folders_.find(folder);
  // Only the latest read of a folder counts, as in a crawl.
  if (state == folders_.end() || state->second.awaitedRead != reading.waiting.ticket || !index_.isLive(folder) ||
      !index_.isFolder(folder))
    return;
  const std::string path = index_.path(folder);
  if (path != reading.waiting.path || index_.isRoot(folder) != reading.waiting.followLink) {
    state->second.awaitedRead = 0;  // moved while it was read: read again
    queueFolder(folder, inShare(path));
    return;
  }
  if (last) state->second.awaitedRead = 0;
  mergeEntries(folder, path, listing_, reading.seen, true);
  if (last) settle(folder, path, listing_, index_.children(folder), reading.seen);
}

FolderRead Crawler::readOf(EntryId folder, const std::string& path) {
  FolderRead read{path, index_.isRoot(folder), {}, {}};
  for (const std::string& share : shares_) {
    const auto name = nameIn(path, share);
    if (!name) continue;
    read.leftOut.emplace_back(*name);
    // One that a root of its own crawls (a search folder at or below it) is searched.
    const bool searched = std::any_of(rootsByPath_.begin(), rootsByPath_.end(),
                                      [&](const auto& root) { return atOrBelow(root.first, share); });
    if (options_.leftAside && !searched && sharesNamed_.insert(share).second)
      options_.leftAside(share, LeftAside::share);
  }
  for (const std::string& place : left_)
    if (const auto name = nameIn(path, place)) read.leftOut.emplace_back(*name);
  return read;
}

void Crawler::notRead(Outcome outcome, const std::string& path) {
  if (outcome == Outcome::stopped) {
    if (interrupted_) return;
    // Too many readers were given up: the file systems do not answer any more.
    leave(path);
    stopped_ = true;
    queue_.clear();
    requested_ = 0;
    return;
  }
  leave(path);
}

void Crawler::leave(const std::string& path) {
  // A share is left whole (the deepest mount at or above the folder, the file system it is on),
  // as it answers no more below one folder than below another; a folder of this machine's own
  // disks alone.
  std::string place = path;
  bool onShare = false;
  for (const std::string& share : shares_) {
    if (!atOrBelow(path, share) || (onShare && share.size() <= place.size())) continue;
    place = share;
    onShare = true;
  }
  if (isLeft(place)) return;
  left_.push_back(place);
  if (options_.leftAside) options_.leftAside(place, LeftAside::unanswered);
  // The reads on their way there are given up too: they are likely stuck as well.
  for (std::size_t i = 0; i < requested_; ++i) {
    Waiting& waiting = queue_[i];
    if (waiting.ticket == 0 || !atOrBelow(waiting.path, place)) continue;
    reads_.drop(waiting.ticket);
    waiting.ticket = 0;
  }
  for (ShareRead& reading : shareReading_) {
    Waiting& waiting = reading.waiting;
    if (waiting.ticket == 0 || !atOrBelow(waiting.path, place)) continue;
    shareReads_.drop(waiting.ticket);
    waiting.ticket = 0;
  }
  // Nothing there is looked at again: a root keeps its entry alone, anything else goes whole.
  auto empty = [&](EntryId root) {
    const std::vector<EntryId> children = index_.children(root);
    for (const EntryId child : children) removeEntry(child);
  };
  if (const auto id = index_.find(place); id && !index_.isRoot(*id)) removeEntry(*id);
  for (const auto& [rootPath, root] : rootsByPath_)
    if (atOrBelow(rootPath, place)) empty(root);
}

bool Crawler::inShare(const std::string& path) const {
  return std::any_of(shares_.begin(), shares_.end(), [&](const std::string& share) { return atOrBelow(path, share); });
}

bool Crawler::isLeft(const std::string& path) const {
  return std::any_of(left_.begin(), left_.end(), [&](const std::string& place) { return atOrBelow(path, place); });
}

void Crawler::readMounts() {
  if (!options_.mounts) return;
  const auto systems = options_.mounts->fileSystems();
  if (!systems) return;  // the last table read holds
  std::vector<std::string> shares;
  for (const MountedFileSystem& system : *systems)
    if (fileSystemReach(system.type) != FileSystemReach::local) shares.push_back(normalized(system.point.string()));
  std::sort(shares.begin(), shares.end());
  if (shares == shares_) return;
  const std::vector<std::string> before = std::exchange(shares_, std::move(shares));
  // Mounted since: what the index held of the folder below goes. Unmounted since: the folder
  // below it is listed from its parent's next listing on.
  for (const std::string& share : shares_) {
    if (std::binary_search(before.begin(), before.end(), share)) continue;
    if (const auto id = index_.find(share); id && !index_.isRoot(*id)) removeEntry(*id);
  }
  for (const std::string& share : before) {
    if (std::binary_search(shares_.begin(), shares_.end(), share)) continue;
    const std::string parent = share.substr(0, std::max<std::size_t>(share.rfind('/'), 1));
    if (const auto id = index_.find(parent); id && index_.isFolder(*id)) list(*id);
  }
}

void Crawler::interrupt() {
  interrupted_ = true;
  reads_.interrupt();
  shareReads_.interrupt();
}

std::int64_t Crawler::lastUseOf(const std::string& path, std::int64_t accessed, std::int64_t modified) const {
  if (const std::int64_t recent = recent_.lastUse(path)) return recent;
  return std::max(accessed, modified);
}

void Crawler::watch(EntryId folder, const std::string& path) {
  FolderState& state = folders_[folder];
  // A watch looks the path up on this thread, which a share may hold for good; and it would see
  // none of the changes a share's server makes. Rescans read such folders again instead.
  if (inShare(path)) return;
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

KnownEntry Crawler::knownOf(EntryId folder) const {
  // The read owns what it knows: one given up may still end after this.
  auto known = std::make_shared<std::map<std::string, bool, std::less<>>>();
  for (const EntryId child : index_.children(folder)) known->emplace(index_.name(child), index_.isFolder(child));
  return [known](std::string_view name, bool isFolder) {
    const auto found = known->find(name);
    return found != known->end() && found->second == isFolder;
  };
}

void Crawler::list(EntryId folder) {
  const std::string path = index_.path(folder);
  if (isLeft(path)) return;
  // Read now, this listing supersedes any read still on its way.
  folders_[folder].awaitedRead = 0;
  // A folder in a share is read by the shares' readers instead, which nothing waits for.
  if (inShare(path)) return queueFolder(folder, true);
  if (stopped_) return;
  watch(folder, path);
  FolderRead read = readOf(folder, path);
  read.known = knownOf(folder);
  if (const Outcome outcome = reads_.take(reads_.request(std::move(read), true), listing_); outcome != Outcome::read) {
    notRead(outcome, path);
    return;
  }
  merge(folder, path, listing_);
}

void Crawler::merge(EntryId folder, const std::string& path, const FolderListing& listing) {
  std::vector<EntryId> before = index_.children(folder);
  std::unordered_set<EntryId> seen;
  mergeEntries(folder, path, listing, seen, false);
  settle(folder, path, listing, std::move(before), seen);
}

void Crawler::mergeEntries(EntryId folder, const std::string& path, const FolderListing& listing,
                           std::unordered_set<EntryId>& seen, bool seeAdded) {
  const ChildrenByName existing = childrenByName(folder);
  std::vector<const ListedEntry*> added;
  for (const ListedEntry& entry : listing.entries) {
    if (auto known = existing.find(listing.name(entry)); known != existing.end()) {
      if (index_.isFolder(known->second) == entry.isFolder) {
        seen.insert(known->second);
        continue;
      }
    }
    // One the read took for known has left the index since: it lacks what an entry is added
    // with, and the folder's next listing brings it.
    if (entry.known) continue;
    added.push_back(&entry);
  }
  if (added.empty()) return;
  ++changes_;

  index_.reserveChildren(folder, added.size());
  const bool shared = inShare(path);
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
        if (seeAdded) seen.insert(root->second);
        rootsByPath_.erase(root);
        continue;
      }
    }
    const EntryFacts facts{name, entry->isFolder, entry->isRegularFile,
                           lastUseOf(childPath, entry->accessed, entry->modified)};
    const EntryId child = index_.add(folder, facts, entry->types, listing.foldedName(*entry));
    if (seeAdded) seen.insert(child);
    if (entry->isFolder && !isBundleName(name)) queueFolder(child, shared);
  }
}

void Crawler::settle(EntryId folder, const std::string& path, const FolderListing& listing, std::vector<EntryId> mayGo,
                     const std::unordered_set<EntryId>& seen) {
  FolderState& state = folders_[folder];
  // A folder's last use is its modification time (or its use in the recent list), read when it is
  // listed rather than by a stat of its own from its parent's listing. A root has none.
  if (!index_.isRoot(folder) && listing.modified != 0) index_.setLastUse(folder, lastUseOf(path, 0, listing.modified));
  if (!listing.complete) {
    // An error ended the read early: what it did not reach stays, and a rescan lists it again.
    state.modified = 0;
    return;
  }
  // Gone or unreadable: nothing is known below it any more.
  state.modified = listing.readable ? listing.modified : 0;
  for (const EntryId child : mayGo)
    if (!seen.contains(child) && index_.isLive(child) && index_.parent(child) == folder) removeEntry(child);
}

void Crawler::removeEntry(EntryId id) {
  ++changes_;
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
  readMounts();
  std::vector<EntryId> changed;
  for (const auto& [folder, state] : folders_) {
    if (!everyFolder && state.watch >= 0) continue;
    // A folder still waiting for its first listing is read soon anyway.
    if (!index_.isLive(folder) || state.awaitedRead != 0) continue;
    const std::string path = index_.path(folder);
    if (isLeft(path) || inShare(path)) continue;
    struct stat info {};
    const std::int64_t modified = ::stat(path.c_str(), &info) == 0 ? nanoseconds(info.st_mtim) : 0;
    if (modified != state.modified) changed.push_back(folder);
  }
  for (const EntryId folder : changed)
    if (index_.isLive(folder)) list(folder);
}

void Crawler::rereadShares() {
  readMounts();
  for (const auto& [folder, state] : folders_) {
    if (!index_.isLive(folder) || !index_.isFolder(folder) || state.awaitedRead != 0) continue;
    const std::string path = index_.path(folder);
    if (inShare(path) && !isLeft(path)) shareQueue_.push_back(folder);
  }
}

void Crawler::refreshRecentFiles() {
  if (!recent_.refresh()) return;
  for (const auto& [path, lastUse] : recent_.entries())
    if (auto id = index_.find(path)) index_.setLastUse(*id, lastUse);
}

bool Crawler::recheck(EntryId id) {
  const std::string path = index_.path(id);
  if (inShare(path)) return true;  // a look there could hold this thread for good; rescans read it again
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

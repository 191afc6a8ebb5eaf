// A share for the Trash's and the file index's tests: `vesk_test_fuse_share <mount point>
// endless|stuck|dead|dead-below-root|slow-looks <uid>` or `vesk_test_fuse_share <mount point> slow <uid>
// <files> <ms per deletion> <deletions answered>` mounts a file system whose only content is a
// trash folder of `uid`'s, .Trash-<uid>, holding one trashed item, and runs until it is killed:
//   endless          a folder whose listing never ends, each of its names a file that deletes at once;
//   stuck            an entry that is never answered once looked at;
//   dead             nothing on it is ever answered once looked at, its root neither, as a share
//                    whose server has gone;
//   dead-below-root  its root answers and lists a folder "Projects" besides the trash folder, and
//                    every look below the root never answers;
//   slow             a folder of <files> files, with its entry in info/, each deletion (of a
//                    file, the folder or the entry) answered <ms per deletion> after it is asked;
//                    once <deletions answered> are (-1: no end), nothing more is, as a share
//                    whose server goes halfway.
//   slow-looks       its root holds the files "quokkashare 1.txt" to "quokkashare 15.txt" instead,
//                    and each look (an entry's attributes, a folder's names) is answered after a
//                    second, as a share over a slow link.
// It writes "ready" to standard output once the kernel may use it, and "stuck" once an entry
// was looked at that will never be answered.
#define FUSE_USE_VERSION 31
#include <fuse3/fuse.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::string trash;  // "/.Trash-<uid>"
std::string item;   // its trashed item, in files/
bool endless = false;
bool dead = false;
bool rootAnswers = false;  // dead-below-root
bool slowLooks = false;    // slow-looks
constexpr int kSlowFiles = 15;
uid_t owner = 0;

// The slow share's state, which its requests, each on a thread of its own, share.
struct Slow {
  bool on = false;
  std::chrono::milliseconds perDeletion{};
  long answersLeft = -1;  // deletions still answered; -1 for no end
  std::mutex mutex;
  std::vector<char> gone;  // of the files in the trashed folder, each true once it went
  bool folderGone = false;
  bool entryGone = false;  // its .trashinfo
  std::atomic<bool> silent = false;
} slow;

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

[[noreturn]] void neverAnswer() {
  say("stuck");
  for (;;) ::pause();
}

std::string entry() { return item.substr(item.rfind('/') + 1) + ".trashinfo"; }

// The number of the file in the slow share's trashed folder that `at` names ("file <n>"), or -1.
long slowFileAt(std::string_view at) {
  const std::string prefix = item + "/file ";
  if (!at.starts_with(prefix)) return -1;
  try {
    const long n = std::stol(std::string(at.substr(prefix.size())));
    return n >= 0 && n < static_cast<long>(slow.gone.size()) ? n : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

// A deletion on the slow share: answered after its time, unless the share has gone silent.
// `remove` does it, under the state's lock, and returns the answer.
template <class Remove>
int slowDeletion(Remove remove) {
  if (slow.silent) neverAnswer();
  std::this_thread::sleep_for(slow.perDeletion);
  {
    const std::lock_guard lock(slow.mutex);
    if (slow.answersLeft != 0) {
      if (slow.answersLeft > 0) --slow.answersLeft;
      return remove();
    }
  }
  slow.silent = true;
  neverAnswer();
}

void* started(fuse_conn_info*, fuse_config* config) {
  config->use_ino = 0;
  say("ready");
  return nullptr;
}

// "/quokkashare <n>.txt" names one of the slow share's files.
bool isSlowFile(std::string_view at) {
  constexpr std::string_view kStart = "/quokkashare ";
  if (!at.starts_with(kStart) || !at.ends_with(".txt")) return false;
  const std::string number(at.substr(kStart.size(), at.size() - kStart.size() - 4));
  return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos && std::stoi(number) >= 1 &&
         std::stoi(number) <= kSlowFiles;
}

int attributes(const char* path, struct stat* info, fuse_file_info*) {
  const std::string_view at = path;
  std::memset(info, 0, sizeof *info);
  info->st_uid = owner;
  info->st_nlink = 1;
  if (slowLooks) {
    ::sleep(1);
    if (at != "/" && !isSlowFile(at)) return -ENOENT;
    info->st_mode = at == "/" ? S_IFDIR | 0700 : S_IFREG | 0600;
    return 0;
  }
  if (dead && (!rootAnswers || at != "/")) neverAnswer();
  if (slow.on) {
    if (slow.silent) neverAnswer();
    const std::lock_guard lock(slow.mutex);
    const long file = slowFileAt(at);
    if ((at == item && !slow.folderGone) || at == "/" || at == trash || at == trash + "/files" ||
        at == trash + "/info") {
      info->st_mode = S_IFDIR | 0700;
      return 0;
    }
    if ((file >= 0 && !slow.gone[static_cast<std::size_t>(file)]) ||
        (at == trash + "/info/" + entry() && !slow.entryGone)) {
      info->st_mode = S_IFREG | 0600;
      return 0;
    }
    return -ENOENT;
  }
  if (at == "/" || at == trash || at == trash + "/files" || at == trash + "/info" || (endless && at == item)) {
    info->st_mode = S_IFDIR | 0700;
    return 0;
  }
  if (at == item) {
    say("stuck");
    for (;;) ::pause();  // a share that never answers
  }
  if (endless && at.starts_with(item + "/")) {
    info->st_mode = S_IFREG | 0600;
    return 0;
  }
  return -ENOENT;
}

int names(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info*, fuse_readdir_flags) {
  const std::string_view at = path;
  // Each name says where the listing goes on after it (its number and one), so that a reader
  // may take the listing up again where it was.
  auto list = [&](auto nameAt, off_t count) {
    for (off_t i = offset; i < count; ++i) {
      const std::string name = i == 0 ? "." : i == 1 ? ".." : nameAt(i);
      if (fill(buffer, name.c_str(), nullptr, i + 1, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
    }
    return 0;
  };
  if (slow.on) {
    if (slow.silent) neverAnswer();
    const std::lock_guard lock(slow.mutex);
    // What a folder of the trash holds, by its place in the listing: none where it went.
    auto one = [&](bool there, const std::string& name) {
      return list([&](off_t) { return there ? name : std::string(); }, there ? 3 : 2);
    };
    if (at == trash + "/files") return one(!slow.folderGone, item.substr(item.rfind('/') + 1));
    if (at == trash + "/info") return one(!slow.entryGone, entry());
    if (at == item && !slow.folderGone) {
      // The files that are left, each where it always was in the listing, so that a reader
      // taking it up again where it was misses none.
      for (off_t i = offset; i < static_cast<off_t>(slow.gone.size()) + 2; ++i) {
        if (i >= 2 && slow.gone[static_cast<std::size_t>(i - 2)]) continue;
        const std::string name = i == 0 ? "." : i == 1 ? ".." : "file " + std::to_string(i - 2);
        if (fill(buffer, name.c_str(), nullptr, i + 1, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
      }
      return 0;
    }
  }
  if (slowLooks) {
    ::sleep(1);
    if (at != "/") return -ENOENT;
    return list([](off_t i) { return "quokkashare " + std::to_string(i - 1) + ".txt"; }, kSlowFiles + 2);
  }
  if (at == "/" && dead && rootAnswers)
    return list([](off_t i) { return i == 2 ? trash.substr(1) : std::string("Projects"); }, 4);
  if (at == "/") return list([](off_t) { return trash.substr(1); }, 3);
  if (at == trash) return list([](off_t i) { return std::string(i == 2 ? "files" : "info"); }, 4);
  if (at == trash + "/files") return list([](off_t) { return item.substr(item.rfind('/') + 1); }, 3);
  if (at == trash + "/info") return list([](off_t) { return std::string(); }, 2);
  if (endless && at == item) {
    // Long names, as a share may give: memory that kept them would show at once.
    return list([](off_t i) { return "entry " + std::to_string(i) + " " + std::string(200, 'x'); },
                std::numeric_limits<off_t>::max());
  }
  return -ENOENT;
}

int opened(const char*, fuse_file_info*) { return 0; }

int deleted(const char* path) {
  const std::string_view at = path;
  if (slow.on) {
    return slowDeletion([&] {
      const long file = slowFileAt(at);
      if (file >= 0) {
        char& gone = slow.gone[static_cast<std::size_t>(file)];
        if (gone) return -ENOENT;
        gone = 1;
        return 0;
      }
      if (at != trash + "/info/" + entry() || slow.entryGone) return -ENOENT;
      slow.entryGone = true;
      return 0;
    });
  }
  return endless && at.starts_with(item + "/") ? 0 : -EACCES;
}

int removedFolder(const char* path) {
  if (slow.on && path == item) {
    return slowDeletion([] {
      if (slow.folderGone) return -ENOENT;
      for (const char gone : slow.gone)
        if (!gone) return -ENOTEMPTY;
      slow.folderGone = true;
      return 0;
    });
  }
  return -EACCES;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc >= 3 ? argv[2] : "";
  const bool known = (argc == 4 && (mode == "endless" || mode == "stuck" || mode == "dead" ||
                                    mode == "dead-below-root" || mode == "slow-looks")) ||
                     (argc == 7 && mode == "slow");
  if (!known) {
    std::fprintf(stderr,
                 "usage: %s <mount point> endless|stuck|dead|dead-below-root|slow-looks <uid>\n"
                 "       %s <mount point> slow <uid> <files> <ms per deletion> <deletions answered>\n",
                 argv[0], argv[0]);
    return 2;
  }
  if (mode == "slow") {
    slow.on = true;
    slow.gone.assign(std::stoul(argv[4]), false);
    slow.perDeletion = std::chrono::milliseconds(std::stol(argv[5]));
    slow.answersLeft = std::stol(argv[6]);
  }
  endless = mode == "endless";
  dead = mode == "dead" || mode == "dead-below-root";
  rootAnswers = mode == "dead-below-root";
  slowLooks = mode == "slow-looks";
  owner = static_cast<uid_t>(std::stoul(argv[3]));
  trash = "/.Trash-" + std::to_string(owner);
  item = trash + "/files/" + argv[2];

  fuse_operations operations{};
  operations.init = started;
  operations.getattr = attributes;
  operations.readdir = names;
  operations.opendir = opened;
  operations.unlink = deleted;
  operations.rmdir = removedFolder;
  // In the foreground, each request on a thread of its own: one that never answers holds no other.
  char program[] = "vesk_test_fuse_share";
  char foreground[] = "-f";
  char option[] = "-o";
  char label[] = "fsname=vesk-test,subtype=vesk-test";
  char* arguments[] = {program, argv[1], foreground, option, label, nullptr};
  return fuse_main(5, arguments, &operations, nullptr);
}

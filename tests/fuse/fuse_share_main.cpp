// A share for the Trash's and the file index's tests: `vesk_test_fuse_share <mount point>
// endless|stuck|dead|dead-below-root|slow <uid>` mounts a file system whose only content is a
// trash folder of `uid`'s, .Trash-<uid>, holding one trashed item, and runs until it is killed:
//   endless          a folder whose listing never ends, each of its names a file that deletes at once;
//   stuck            an entry that is never answered once looked at;
//   dead             nothing on it is ever answered once looked at, its root neither, as a share
//                    whose server has gone;
//   dead-below-root  its root answers and lists a folder "Projects" besides the trash folder, and
//                    every look below the root never answers;
//   slow             its root holds the files "quokkashare 1.txt" to "quokkashare 15.txt" instead,
//                    and each look (an entry's attributes, a folder's names) is answered after a
//                    second, as a share over a slow link.
// It writes "ready" to standard output once the kernel may use it, and "stuck" once an entry
// was looked at that will never be answered.
#define FUSE_USE_VERSION 31
#include <fuse3/fuse.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

std::string trash;  // "/.Trash-<uid>"
std::string item;   // its trashed item, in files/
bool endless = false;
bool dead = false;
bool rootAnswers = false;  // dead-below-root
bool slow = false;
constexpr int kSlowFiles = 15;
uid_t owner = 0;

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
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
  if (slow) {
    ::sleep(1);
    if (at != "/" && !isSlowFile(at)) return -ENOENT;
    info->st_mode = at == "/" ? S_IFDIR | 0700 : S_IFREG | 0600;
    return 0;
  }
  if (dead && (!rootAnswers || at != "/")) {
    say("stuck");
    for (;;) ::pause();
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
  if (slow) {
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

int deleted(const char* path) { return endless && std::string_view(path).starts_with(item + "/") ? 0 : -EACCES; }

int removedFolder(const char*) { return -EACCES; }

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 4 ? argv[2] : "";
  if (mode != "endless" && mode != "stuck" && mode != "dead" && mode != "dead-below-root" && mode != "slow") {
    std::fprintf(stderr, "usage: %s <mount point> endless|stuck|dead|dead-below-root|slow <uid>\n", argv[0]);
    return 2;
  }
  endless = mode == "endless";
  dead = mode == "dead" || mode == "dead-below-root";
  rootAnswers = mode == "dead-below-root";
  slow = mode == "slow";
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

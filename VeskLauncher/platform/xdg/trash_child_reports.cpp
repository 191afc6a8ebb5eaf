/*
 * Carries a child's reports over a descriptor as a stream of records, each a kind letter followed
 * by its fields, every field ended by a NUL. The teller writes them, and take cuts them out of
 * whatever pieces arrive. The counts in fieldsOf must match what the teller writes, or the records
 * after a mismatch are read from the wrong place.
 */
#include "platform/xdg/trash_child_reports.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace vesk::xdg {

namespace {

// A letter not named here has no fields, so it is a record of one byte.
std::size_t fieldsOf(char kind) { return kind == 'p' ? 4 : kind == 'f' ? 2 : 0; }

void writeAll(int to, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(to, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

void TrashChildTeller::started() const { writeAll(to_, std::string("s")); }

void TrashChildTeller::answered() {
  const auto now = std::chrono::steady_clock::now();
  // The first word goes out at once, as lastWord_ means nothing until told_ is set.
  if (told_ && now - lastWord_ < kAnswerWordsEvery) return;
  writeAll(to_, std::string("a"));
  told_ = true;
  lastWord_ = now;
}

void TrashChildTeller::found(const TrashFolderIdentity& folder) const {
  writeAll(to_, 'f' + std::to_string(folder.first) + '\0' + std::to_string(folder.second) + '\0');
}

void TrashChildTeller::left(const std::vector<TrashProblem>& problems) const {
  std::string told;
  for (const TrashProblem& problem : problems) {
    told += 'p' + problem.name + '\0' + problem.reason + '\0' + (problem.mountPoint ? "1" : "0") + '\0' +
            std::to_string(problem.unlisted) + '\0';
  }
  writeAll(to_, told);
}

void TrashChildHeard::take(std::string_view bytes) {
  pending.append(bytes);
  std::size_t at = 0;
  for (;;) {
    if (at == pending.size()) break;
    const char kind = pending[at];
    std::vector<std::string> fields;
    std::size_t end = at + 1;
    while (fields.size() < fieldsOf(kind)) {
      const std::size_t nul = pending.find('\0', end);
      if (nul == std::string::npos) break;
      fields.push_back(pending.substr(end, nul - end));
      end = nul + 1;
    }
    // The record is not whole yet, and its letter stays in pending: after f12, NUL, 3 it waits,
    // and a following 4, NUL makes the second field 34.
    if (fields.size() < fieldsOf(kind)) break;
    if (kind == 's') {
      started = true;
    } else {
      // Each kind but s counts as an answer, so found folders and problems do too.
      answered = true;
    }
    if (kind == 'f') {
      folders.emplace_back(static_cast<dev_t>(std::strtoull(fields[0].c_str(), nullptr, 10)),
                           static_cast<ino_t>(std::strtoull(fields[1].c_str(), nullptr, 10)));
    } else if (kind == 'p') {
      problems.push_back({std::move(fields[0]), std::move(fields[1]), fields[2] == "1",
                          static_cast<std::size_t>(std::strtoull(fields[3].c_str(), nullptr, 10))});
    }
    at = end;
  }
  pending.erase(0, at);
}

}  // namespace vesk::xdg

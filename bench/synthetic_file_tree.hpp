#pragma once
// Synthetic file trees for timing the file index: the same names on disk (for crawling, and
// for other tools to search) or straight into a NameIndex (for queries). Names are two or
// three words from a fixed list with a common extension, spread over 100 files per folder
// in a two-level tree, so any count and seed gives the same tree. The typing-latency
// measurement of the launcher uses these with 100,000 files.
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "platform/file_index/name_index.hpp"

namespace vesk::bench {

inline constexpr std::array<const char*, 48> kNameWords = {
    "report",  "quarterly", "budget", "invoice", "draft", "final",  "notes",    "meeting", "project", "plan",
    "summary", "review",    "photo",  "holiday", "scan",  "letter", "contract", "design",  "logo",    "backup",
    "data",    "export",    "sales",  "march",   "april", "2023",   "2024",     "v2",      "copy",    "old",
    "new",     "résumé",    "Straße", "test",    "main",  "config", "readme",   "build",   "release", "music",
    "track",   "video",     "clip",   "slides",  "deck",  "paper",  "thesis",   "chapter"};
inline constexpr std::array<const char*, 12> kExtensions = {".txt", ".pdf",  ".docx", ".jpg", ".png",  ".md",
                                                            ".cpp", ".json", ".mp3",  ".zip", ".xlsx", ".py"};
inline constexpr int kFilesPerFolder = 100;

inline std::string syntheticName(std::mt19937& random, int index) {
  auto word = [&] { return std::string(kNameWords[random() % kNameWords.size()]); };
  std::string name = word() + (random() % 2 ? " " : "_") + word();
  if (random() % 3 == 0) name += "-" + word();
  return name + " " + std::to_string(index) + kExtensions[random() % kExtensions.size()];
}

// Folder i of the tree: "d<i/50>/e<i%50>".
inline std::string syntheticFolder(int folder) {
  return "d" + std::to_string(folder / 50) + "/e" + std::to_string(folder % 50);
}

// Writes `files` empty files under `root` (which must exist); their times spread over a year.
inline void makeSyntheticTree(const std::string& root, int files, std::uint32_t seed = 7) {
  std::mt19937 random(seed);
  for (int folder = 0; folder * kFilesPerFolder < files; ++folder) {
    const std::string top = root + "/d" + std::to_string(folder / 50);
    ::mkdir(top.c_str(), 0755);
    const std::string leaf = root + "/" + syntheticFolder(folder);
    ::mkdir(leaf.c_str(), 0755);
    for (int i = folder * kFilesPerFolder; i < std::min(files, (folder + 1) * kFilesPerFolder); ++i)
      std::ofstream(leaf + "/" + syntheticName(random, i));
  }
}

// The same tree straight into an index under a root at `root`; returns the root's entry.
inline fileindex::EntryId fillSyntheticIndex(fileindex::NameIndex& index, const std::string& root, int files,
                                             std::uint32_t seed = 7) {
  using namespace fileindex;
  std::mt19937 random(seed);
  const EntryId rootId = index.addRoot(root);
  EntryId top = kNoEntry;
  const std::int64_t year = 365LL * 24 * 3600 * 1'000'000'000;
  for (int folder = 0; folder * kFilesPerFolder < files; ++folder) {
    if (folder % 50 == 0) top = index.add(rootId, EntryFacts{"d" + std::to_string(folder / 50), true, false, 0});
    const EntryId leaf = index.add(top, EntryFacts{"e" + std::to_string(folder % 50), true, false, 0});
    for (int i = folder * kFilesPerFolder; i < std::min(files, (folder + 1) * kFilesPerFolder); ++i)
      index.add(leaf, EntryFacts{syntheticName(random, i), false, true,
                                 1'700'000'000LL * 1'000'000'000 + static_cast<std::int64_t>(random() % year)});
  }
  return rootId;
}

}  // namespace vesk::bench

// The built programs hold no macOS words among the texts they can show: every
// string a user may read lies in the loaded, non-executable sections of the binary (UTF-8
// literals and Qt's UTF-16 literals alike), while symbol names and debug data lie elsewhere.
// Stored format names and identifiers that contain a word (revealInFinder) are allowed.
#include <elf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace vesk {
namespace {

// The bytes of the sections that hold initialised data: .rodata, .data, .data.rel.ro and the
// like, each searched on its own. ICU's data, linked in whole where ICU is static, is blanked:
// its place and charset names ("Mac Murdo", "csMacintosh") are the library's, never our texts.
std::vector<std::string> dataSections(const char* binary) {
  std::ifstream in(binary, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> sections;
  if (file.size() < sizeof(Elf64_Ehdr) || file.compare(0, SELFMAG, ELFMAG) != 0) return sections;
  Elf64_Ehdr header;
  std::memcpy(&header, file.data(), sizeof header);
  std::vector<Elf64_Shdr> all;
  for (int i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    const std::size_t at = header.e_shoff + std::size_t(i) * header.e_shentsize;
    if (at + sizeof section > file.size()) break;
    std::memcpy(&section, file.data() + at, sizeof section);
    all.push_back(section);
  }
  // Address ranges of ICU's data symbols (icudt<version>_dat), from the symbol table.
  std::vector<std::pair<Elf64_Addr, Elf64_Addr>> icuData;
  for (const Elf64_Shdr& table : all) {
    if (table.sh_type != SHT_SYMTAB || table.sh_link >= all.size()) continue;
    const Elf64_Shdr& names = all[table.sh_link];
    for (std::size_t at = table.sh_offset; at + sizeof(Elf64_Sym) <= table.sh_offset + table.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, file.data() + at, sizeof symbol);
      const std::size_t name = names.sh_offset + symbol.st_name;
      if (name < file.size() && file.compare(name, 5, "icudt") == 0)
        icuData.emplace_back(symbol.st_value, symbol.st_value + symbol.st_size);
    }
  }
  for (const Elf64_Shdr& section : all) {
    const bool data = section.sh_type == SHT_PROGBITS && (section.sh_flags & SHF_ALLOC) != 0 &&
                      (section.sh_flags & SHF_EXECINSTR) == 0;
    if (!data || section.sh_offset + section.sh_size > file.size()) continue;
    std::string bytes = file.substr(section.sh_offset, section.sh_size);
    for (const auto& [from, to] : icuData) {
      const Elf64_Addr begin = std::max<Elf64_Addr>(from, section.sh_addr);
      const Elf64_Addr end = std::min<Elf64_Addr>(to, section.sh_addr + section.sh_size);
      if (begin < end) std::fill(bytes.begin() + (begin - section.sh_addr), bytes.begin() + (end - section.sh_addr), '\0');
    }
    sections.push_back(std::move(bytes));
  }
  return sections;
}

std::string utf16(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += {c, '\0'};
  return out;
}

bool identifierByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A UTF-16 hit of one unit is text only beside another unit of text (a printable ASCII
// character); elsewhere two such bytes are as likely any other data.
bool besideUTF16Text(const std::string& section, std::size_t at, std::size_t size) {
  const auto text = [&](std::size_t unit) {
    return unit + 1 < section.size() && section[unit + 1] == '\0' && std::isprint(static_cast<unsigned char>(section[unit]));
  };
  return (at >= 2 && text(at - 2)) || text(at + size);
}

// Identifiers that may contain a word: the stored node type and the names of code.
const std::vector<std::string_view> kAllowedIdentifiers = {"revealInFinder", "RevealInFinder", "BoundaryFinder",
                                                           "ByteFinder"};

// Every place `needle` occurs in `binary`'s data, as the printable text around it, leaving out
// the occurrences inside an allowed identifier.
std::vector<std::string> occurrences(const char* binary, const std::string& needle, std::size_t stride) {
  std::vector<std::string> found;
  for (const std::string& section : dataSections(binary)) {
    for (std::size_t at = section.find(needle); at != std::string::npos; at = section.find(needle, at + 1)) {
      if (stride == 2 && (at % 2 != 0 || !besideUTF16Text(section, at, needle.size()))) continue;
      std::size_t from = at, to = at + needle.size();
      while (from >= stride && identifierByte(section[from - stride])) from -= stride;
      while (to < section.size() && identifierByte(section[to])) to += stride;
      std::string identifier;
      for (std::size_t i = from; i < to; i += stride) identifier += section[i];
      if (std::any_of(kAllowedIdentifiers.begin(), kAllowedIdentifiers.end(),
                      [&](std::string_view allowed) { return identifier.find(allowed) != std::string::npos; }))
        continue;
      // The string the occurrence lies in, for the failure message.
      std::size_t begin = at, end = at;
      while (begin > 0 && section[begin - 1] != '\0' && at - begin < 60) --begin;
      while (end < section.size() && section[end] != '\0' && end - at < 60) ++end;
      found.push_back(section.substr(begin, end - begin));
    }
  }
  return found;
}

const char* const kBinaries[] = {VESK_LAUNCHER_BINARY, VESK_MCP_BINARY};

TEST(ShownTexts, TheProgramsHoldNoMacWords) {
  const char* const words[] = {"Finder", "Safari", "Macintosh", "Mac ", "menu bar", "SF Pro", "System Settings",
                               "Quick Look", "Get Info"};
  for (const char* binary : kBinaries) {
    ASSERT_FALSE(dataSections(binary).empty()) << binary << " is no program this test can read";
    for (const char* word : words) {
      for (const auto& [needle, stride] : {std::pair{std::string(word), 1}, std::pair{utf16(word), 2}}) {
        EXPECT_EQ(occurrences(binary, needle, stride), std::vector<std::string>{}) << binary << ": " << word;
      }
    }
  }
}

TEST(ShownTexts, TheScanFindsAWordInAString) {
  // The programs' own known texts prove that the scan reads what they show.
  EXPECT_FALSE(occurrences(VESK_LAUNCHER_BINARY, "Show in Folder", 1).empty() &&
               occurrences(VESK_LAUNCHER_BINARY, utf16("Show in Folder"), 2).empty());
  EXPECT_FALSE(occurrences(VESK_MCP_BINARY, "on this computer", 1).empty());
}

}  // namespace
}  // namespace vesk

// The built programs hold no macOS words or key glyphs among the texts they can show: every
// string a user may read lies in the loaded, non-executable sections of the binary (UTF-8
// literals and Qt's UTF-16 literals alike), while symbol names and debug data lie elsewhere.
// Stored format names and identifiers that contain a word (revealInFinder) are allowed.
#include <elf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/text.hpp"

namespace vesk {
namespace {

// One section of initialised data: its name and bytes.
struct DataSection {
  std::string name;
  std::string bytes;
};

// The sections that hold initialised data: .rodata, .data, .data.rel.ro and the like, each
// searched on its own. ICU's data, linked in whole where ICU is static, is blanked: its place
// and charset names ("Mac Murdo", "csMacintosh") are the library's, never our texts.
std::vector<DataSection> readDataSections(const char* binary) {
  std::ifstream in(binary, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<DataSection> sections;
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
    for (std::size_t at = table.sh_offset; at + sizeof(Elf64_Sym) <= table.sh_offset + table.sh_size;
         at += sizeof(Elf64_Sym)) {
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
      if (begin < end)
        std::fill(bytes.begin() + (begin - section.sh_addr), bytes.begin() + (end - section.sh_addr), '\0');
    }
    std::string name;
    if (header.e_shstrndx < all.size() && all[header.e_shstrndx].sh_offset + section.sh_name < file.size())
      name = file.c_str() + all[header.e_shstrndx].sh_offset + section.sh_name;
    sections.push_back({std::move(name), std::move(bytes)});
  }
  return sections;
}

// The same, read once per program: the scans below search them many times over.
const std::vector<DataSection>& dataSections(const char* binary) {
  static std::map<std::string, std::vector<DataSection>> read;
  auto it = read.find(binary);
  if (it == read.end()) it = read.emplace(binary, readDataSections(binary)).first;
  return it->second;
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
    return unit + 1 < section.size() && section[unit + 1] == '\0' &&
           std::isprint(static_cast<unsigned char>(section[unit]));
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
  for (const auto& [name, section] : dataSections(binary)) {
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

// The key glyphs of macOS, which a Linux keyboard never prints: ⌘ ⌥ ⌃ ⇧ ↩ ⌫.
const char32_t kKeyGlyphs[] = {0x2318, 0x2325, 0x2303, 0x21E7, 0x21A9, 0x232B};

std::string utf8(char32_t glyph) {
  return {char(0xE0 | (glyph >> 12)), char(0x80 | ((glyph >> 6) & 0x3F)), char(0x80 | (glyph & 0x3F))};
}

char16_t unitAt(const std::string& section, std::size_t at) {
  return char16_t(static_cast<unsigned char>(section[at]) | static_cast<unsigned char>(section[at + 1]) << 8);
}

// A code unit that may stand in a text: printable ASCII, tab and line feed, or a character
// of the Basic Multilingual Plane past Latin-1's controls (surrogates and private use left out).
bool textUnit(char16_t unit) {
  if (unit == u'\t' || unit == u'\n' || (unit >= 0x20 && unit < 0x7F)) return true;
  return unit >= 0xA0 && !(unit >= 0xD800 && unit < 0xF900) && unit < 0xFFF0;
}

// The UTF-16 strings a glyph stands in: a zero-terminated run of text units, beginning after a
// zero unit or the section's start, mostly ASCII and holding a letter or digit, as Qt's
// string literals of the interface are laid out ("⌘K", "Press ⇧⌘V"). A glyph's two bytes
// elsewhere in data (tables, numbers, runs of other scripts) are no text.
std::vector<std::string> utf16GlyphTexts(const std::string& section, char32_t glyph) {
  std::vector<std::string> found;
  for (std::size_t at = 0; at + 1 < section.size(); at += 2) {
    if (unitAt(section, at) != glyph) continue;
    std::size_t begin = at, end = at;
    while (begin >= 2 && textUnit(unitAt(section, begin - 2))) begin -= 2;
    while (end + 3 < section.size() && textUnit(unitAt(section, end + 2))) end += 2;
    const bool terminated = end + 3 < section.size() && unitAt(section, end + 2) == 0;
    const bool started = begin == 0 || unitAt(section, begin - 2) == 0;
    std::string shown;
    int ascii = 0, other = 0;
    for (std::size_t unit = begin; unit <= end; unit += 2) {
      const char16_t code = unitAt(section, unit);
      shown += code < 0x80 ? char(code) : '?';
      ++(code < 0x80 ? ascii : other);
    }
    const bool letters =
        std::any_of(shown.begin(), shown.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (terminated && started && letters && other <= ascii + 2) found.push_back(shown);
  }
  return found;
}

// A byte that may stand in a UTF-8 text: printable ASCII, tab and line feed, or part of a
// character past ASCII (whether the whole run is well-formed is checked once it is found).
bool textByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code == '\t' || code == '\n' || (code >= 0x20 && code < 0x7F) || code >= 0x80;
}

// The UTF-8 strings a glyph stands in: a zero-terminated, well-formed run of text, beginning
// after a zero byte or the section's start and holding a letter or digit, as string literals
// are laid out. A glyph's three bytes elsewhere (tables, addresses, compressed data) are no text.
std::vector<std::string> utf8GlyphTexts(const std::string& section, char32_t glyph) {
  std::vector<std::string> found;
  const std::string bytes = utf8(glyph);
  for (std::size_t at = section.find(bytes); at != std::string::npos; at = section.find(bytes, at + 1)) {
    std::size_t begin = at, end = at + bytes.size();
    while (begin > 0 && textByte(section[begin - 1])) --begin;
    while (end < section.size() && textByte(section[end])) ++end;
    const bool started = begin == 0 || section[begin - 1] == '\0';
    const bool terminated = end < section.size() && section[end] == '\0';
    const std::string text = section.substr(begin, end - begin);
    const bool letters =
        std::any_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (started && terminated && letters && text::isValidUTF8(text)) found.push_back(text);
  }
  return found;
}

// Where the programs' string literals lie; other data (unwind tables, relocated pointers)
// holds any three bytes as readily as a glyph's.
bool holdsStrings(const std::string& sectionName) {
  return sectionName == ".rodata" || sectionName.starts_with(".rodata.");
}

// Every text of `binary` that holds a key glyph, in UTF-8 or in UTF-16.
std::vector<std::string> glyphTexts(const char* binary) {
  std::vector<std::string> found;
  for (const auto& [name, section] : dataSections(binary)) {
    if (!holdsStrings(name)) continue;
    for (char32_t glyph : kKeyGlyphs) {
      for (std::string& text : utf8GlyphTexts(section, glyph)) found.push_back(std::move(text));
      for (std::string& text : utf16GlyphTexts(section, glyph)) found.push_back(std::move(text));
    }
  }
  return found;
}

const char* const kBinaries[] = {VESK_LAUNCHER_BINARY, VESK_APPLICATION_BINARY, VESK_MCP_BINARY};

TEST(ShownTexts, TheProgramsHoldNoMacWords) {
  const char* const words[] = {"Finder", "Safari",          "Macintosh",  "Mac ",    "menu bar",
                               "SF Pro", "System Settings", "Quick Look", "Get Info"};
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
  EXPECT_FALSE(occurrences(VESK_APPLICATION_BINARY, "Show in Folder", 1).empty() &&
               occurrences(VESK_APPLICATION_BINARY, utf16("Show in Folder"), 2).empty());
  EXPECT_FALSE(occurrences(VESK_LAUNCHER_BINARY, "another copy is running but did not answer", 1).empty());
  EXPECT_FALSE(occurrences(VESK_MCP_BINARY, "on this computer", 1).empty());
}

TEST(ShownTexts, TheProgramsHoldNoMacKeyGlyphs) {
  for (const char* binary : kBinaries) {
    const auto& sections = dataSections(binary);
    ASSERT_TRUE(
        std::any_of(sections.begin(), sections.end(), [](const DataSection& s) { return holdsStrings(s.name); }))
        << binary << " is no program this test can read";
    EXPECT_EQ(glyphTexts(binary), std::vector<std::string>{}) << binary;
  }
}

TEST(ShownTexts, AGlyphCountsInUTF16OnlyInsideAString) {
  const auto bytes = [](std::u16string_view units) {
    std::string out;
    for (char16_t unit : units) out += {char(unit & 0xFF), char(unit >> 8)};
    return out;
  };
  struct Case {
    std::u16string_view section;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {std::u16string_view(u"\0Press \u2318K\0", 10), {"Press ?K"}},
      {std::u16string_view(u"\u2318K\0", 3), {"?K"}},
      {std::u16string_view(u"\0\u21E7\u2318V\0\0", 6), {"??V"}},
      {std::u16string_view(u"\x0007\u2318K\0", 4), {}},                // after a control unit: data
      {std::u16string_view(u"\0\u2318K\x0003\0", 5), {}},              // not ended by a zero unit
      {std::u16string_view(u"\0\u2318\u0100\0", 4), {}},               // no letter beside it
      {std::u16string_view(u"\0\u0100\u0101\u0102\u2318K\0", 7), {}},  // mostly other characters
      {std::u16string_view(u"\0\u2318", 2), {}},                       // runs off the end
  };
  for (const Case& c : cases) EXPECT_EQ(utf16GlyphTexts(bytes(c.section), 0x2318), c.texts) << &c - cases;
}

TEST(ShownTexts, AGlyphCountsInUTF8OnlyInsideAString) {
  using namespace std::string_literals;
  struct Case {
    std::string section;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"\0Press \xE2\x8C\x98K\0"s, {"Press \xE2\x8C\x98K"}},
      {"\xE2\x8C\x98K\0"s, {"\xE2\x8C\x98K"}},
      {"\0\xE2\x87\xA7\xE2\x8C\x98V\0\0"s, {"\xE2\x87\xA7\xE2\x8C\x98V"}},
      {"\x1B\x03\xE2\x8C\x98K\0"s, {}},  // after a control byte: a table, not a string
      {"\0\xE2\x8C\x98K\x03\0"s, {}},    // not ended by a zero byte
      {"\0\xE2\x8C\x98\0"s, {}},         // no letter beside it
      {"\0\xC0\xE2\x8C\x98K\0"s, {}},    // ill-formed around it
      {"\0\xE2\x8C\x98K"s, {}},          // runs off the end
  };
  for (const Case& c : cases) EXPECT_EQ(utf8GlyphTexts(c.section, 0x2318), c.texts) << &c - cases;
}

}  // namespace
}  // namespace vesk

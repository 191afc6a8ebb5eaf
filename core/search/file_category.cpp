/*
 * Keeps the stored name, the title and the content types of each file category in one static
 * table. The accessors look a category up by its enum value, and JSON is written with the same
 * stored name that rawValue() gives. Reading goes the other way, from a name to one of the listed
 * categories.
 */
#include "search/file_category.hpp"

#include "search/case_name.hpp"

namespace vesk {

namespace {

struct CategoryInfo {
  std::string_view rawValue;
  std::string_view title;
  std::vector<std::string> contentTypes;
};

// The rows must stand in the enum's order, because infoOf() uses the enum value as the index:
// images is 2 and picks the third row. The table is built on the first call and stays until the
// program ends, so references into it remain valid.
const std::array<CategoryInfo, 8>& categoryTable() {
  static const std::array<CategoryInfo, 8> table = {{
      {"folders", "Folders", {"public.folder"}},
      {"documents",
       "Documents",
       {"public.composite-content", "com.microsoft.word.doc", "org.openxmlformats.wordprocessingml.document",
        "com.apple.iwork.pages.sffpages", "public.spreadsheet", "public.presentation", "public.rtf"}},
      {"images", "Images", {"public.image"}},
      {"pdfs", "PDFs", {"com.adobe.pdf"}},
      {"code",
       "Source code & text",
       {"public.source-code", "public.plain-text", "public.script", "public.json", "public.xml"}},
      {"media", "Audio & video", {"public.audiovisual-content", "public.audio"}},
      {"archives", "Archives & disk images", {"public.archive", "public.disk-image"}},
      {"other", "Everything else", {}},
  }};
  return table;
}

const CategoryInfo& infoOf(FileCategory category) { return categoryTable()[static_cast<std::size_t>(category)]; }

}  // namespace

std::string_view rawValue(FileCategory category) { return infoOf(category).rawValue; }
std::string_view title(FileCategory category) { return infoOf(category).title; }
const std::vector<std::string>& contentTypes(FileCategory category) { return infoOf(category).contentTypes; }

std::optional<FileCategory> fileCategoryFromRawValue(std::string_view text) {
  return caseNamed(kAllFileCategories, text);
}

void to_json(nlohmann::json& j, FileCategory category) { j = std::string(rawValue(category)); }

void from_json(const nlohmann::json& j, FileCategory& category) {
  category = decodeCaseName(j, kAllFileCategories, "a file category");
}

}  // namespace vesk

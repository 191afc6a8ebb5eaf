#pragma once
// The groups of files a user can include in file results, each with the content types the
// file search uses for it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vesk {

enum class FileCategory { folders, documents, images, pdfs, code, media, archives, other };

inline constexpr std::array<FileCategory, 8> kAllFileCategories = {
    FileCategory::folders, FileCategory::documents, FileCategory::images,   FileCategory::pdfs,
    FileCategory::code,    FileCategory::media,     FileCategory::archives, FileCategory::other,
};

std::string_view rawValue(FileCategory category);
std::optional<FileCategory> fileCategoryFromRawValue(std::string_view text);

std::string_view title(FileCategory category);
// Uniform Type Identifiers, in order; none for `other`.
const std::vector<std::string>& contentTypes(FileCategory category);

void to_json(nlohmann::json& j, FileCategory category);
void from_json(const nlohmann::json& j, FileCategory& category);

}  // namespace vesk

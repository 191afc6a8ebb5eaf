#pragma once
// Reads the file metadata query language that the launcher's search core writes:
//   kMDItemDisplayName == "rep*"cdw && (kMDItemContentTypeTree == "public.image" || ...)
// Comparisons `attribute == "pattern"modifiers` and `!=`, joined with && and || (&& binds
// tighter), with parentheses. Patterns: `*` is a wildcard; \\ \" \* \' stand for the character
// itself; modifiers c (ignore case), d (ignore diacritics), w (from a word start). Pure; any thread.
#include <string_view>
#include <variant>

#include "platform/file_index/metadata_predicate.hpp"
#include "platform/file_metadata_query.hpp"

namespace vesk::fileindex {

std::variant<MetadataPredicate, FileQueryError> parseMetadataQuery(std::string_view text);

}  // namespace vesk::fileindex

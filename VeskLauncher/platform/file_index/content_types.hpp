#pragma once
// The nineteen content types that the launcher's file categories name, worked out from a file
// name alone (GIO's shared MIME database, no content sniffing). Any thread; each thread keeps
// its own small caches: of the MIME types it has seen, and of the guesses for the names that
// only an ending of the database matches, one per ending (mime_globs.hpp).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::fileindex {

// A set of the types below, one bit each (bit i is kContentTypeNames[i]).
using ContentTypeSet = std::uint32_t;

inline constexpr std::array<std::string_view, 19> kContentTypeNames = {
    "public.folder",
    "public.composite-content",
    "com.microsoft.word.doc",
    "org.openxmlformats.wordprocessingml.document",
    "com.apple.iwork.pages.sffpages",
    "public.spreadsheet",
    "public.presentation",
    "public.rtf",
    "public.image",
    "com.adobe.pdf",
    "public.source-code",
    "public.plain-text",
    "public.script",
    "public.json",
    "public.xml",
    "public.audiovisual-content",
    "public.audio",
    "public.archive",
    "public.disk-image",
};

inline constexpr ContentTypeSet kFolderType = 1u << 0;

// What a file of this name holds (every type it conforms to) and its own, most specific type
// (a single bit, or 0 when none of the nineteen fits).
struct FileTypes {
  ContentTypeSet tree = 0;
  ContentTypeSet primary = 0;
};
FileTypes typesOfFileName(std::string_view name);
inline constexpr FileTypes kFolderTypes{kFolderType, kFolderType};

// The names of the types in a set, in table order.
std::vector<std::string> contentTypeNames(ContentTypeSet types);

// Types whose files the content search reads as text.
bool isTextLike(ContentTypeSet types);

}  // namespace vesk::fileindex

/*
 * Turns a file name into a set of content types and one primary type picked from that set. A name
 * whose ending decides its type is answered from a per-thread map keyed by that ending; other
 * names go to GIO on each call. The MIME type GIO guesses is widened into a bit set by the rule
 * table and a few fix-ups, and a fixed order then chooses the primary bit. Both caches are
 * thread_local, so they need no lock and each thread fills its own.
 */
#include "platform/file_index/content_types.hpp"

#include "platform/file_index/mime_globs.hpp"
#include "platform/gio/gio_library.hpp"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <unordered_map>

namespace vesk::fileindex {

namespace {

// Each value is a bit position and the index of its name in kContentTypeNames, so both lists must
// keep the same order. For example, image is 8, its bit is 256 and its name is "public.image".
enum Type : unsigned {
  folder,
  composite,
  wordDoc,
  wordDocx,
  pages,
  spreadsheet,
  presentation,
  rtf,
  image,
  pdf,
  sourceCode,
  plainText,
  script,
  json,
  xml,
  audiovisual,
  audio,
  archive,
  diskImage,
};

constexpr ContentTypeSet bit(Type type) { return 1u << type; }

// The MIME types (and their subclasses) that stand for one of the nineteen.
struct MimeRule {
  Type type;
  std::initializer_list<const char*> mimeTypes;
};

// Image, audio and audiovisual have no rule here, as treeOfMimeType takes them from the MIME
// prefix. The order of the rules does not matter, since their bits are ORed together.
const std::initializer_list<MimeRule> kRules = {
    {wordDoc, {"application/msword"}},
    {wordDocx, {"application/vnd.openxmlformats-officedocument.wordprocessingml.document"}},
    {pages, {"application/vnd.apple.pages", "application/x-iwork-pages-sffpages"}},
    {spreadsheet,
     {"application/vnd.ms-excel", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
      "application/vnd.oasis.opendocument.spreadsheet", "application/vnd.apple.numbers",
      "application/x-iwork-numbers-sffnumbers"}},
    {presentation,
     {"application/vnd.ms-powerpoint", "application/vnd.openxmlformats-officedocument.presentationml.presentation",
      "application/vnd.oasis.opendocument.presentation", "application/vnd.apple.keynote",
      "application/x-iwork-keynote-sffkey"}},
    {composite,
     {"application/vnd.oasis.opendocument.text", "application/epub+zip", "application/postscript",
      "application/vnd.ms-word", "application/x-mobipocket-ebook"}},
    {rtf, {"application/rtf", "text/rtf"}},
    {pdf, {"application/pdf"}},
    {script,
     {"application/x-shellscript", "text/x-python", "text/x-python3", "application/x-perl", "text/x-perl",
      "application/x-ruby", "text/x-ruby", "application/x-php", "text/javascript", "application/javascript",
      "application/x-javascript", "text/x-lua", "application/x-csh", "text/x-tcl", "application/x-awk"}},
    {sourceCode, {"text/x-csrc",       "text/x-chdr",
                  "text/x-c++src",     "text/x-c++hdr",
                  "text/x-c",          "text/x-objcsrc",
                  "text/x-java",       "text/x-csharp",
                  "text/x-go",         "text/rust",
                  "text/x-rust",       "text/x-swift",
                  "text/x-kotlin",     "text/x-scala",
                  "text/x-haskell",    "text/x-makefile",
                  "text/x-cmake",      "text/css",
                  "text/x-pascal",     "text/x-fortran",
                  "text/x-dsrc",       "application/x-typescript",
                  "text/x-typescript", "text/x-sql"}},
    {plainText, {"text/plain"}},
    {json, {"application/json"}},
    {xml, {"application/xml", "text/xml"}},
    {diskImage,
     {"application/x-cd-image", "application/x-apple-diskimage", "application/x-raw-disk-image",
      "application/vnd.efi.iso", "application/vnd.efi.img", "application/x-iso9660-image"}},
    {archive,
     {"application/zip", "application/x-tar", "application/gzip", "application/x-bzip", "application/x-bzip2",
      "application/x-xz", "application/x-7z-compressed", "application/vnd.rar", "application/x-rar", "application/zstd",
      "application/x-compressed-tar", "application/x-bzip-compressed-tar", "application/x-xz-compressed-tar",
      "application/x-archive", "application/x-lzma", "application/x-cpio"}},
};

// From the most specific to the broadest: the first type a file holds is its own type.
constexpr std::array<Type, 18> kPrimaryOrder = {
    pdf,    wordDocx,   wordDoc,   pages, rtf,         spreadsheet, presentation, json,    xml,
    script, sourceCode, plainText, audio, audiovisual, image,       diskImage,    archive, composite,
};

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of throwing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

ContentTypeSet treeOfMimeType(const char* mime) {
  ContentTypeSet tree = 0;
  for (const MimeRule& rule : kRules) {
    for (const char* parent : rule.mimeTypes) {
      if (gio().contentTypeIsA(mime, parent)) {
        tree |= bit(rule.type);
        // One match settles this rule; the remaining rules are still tried, so a type can gain
        // several bits.
        break;
      }
    }
  }
  const std::string_view text = mime;
  if (startsWith(text, "image/")) tree |= bit(image);
  if (startsWith(text, "audio/")) tree |= bit(audio) | bit(audiovisual);
  if (startsWith(text, "video/")) tree |= bit(audiovisual);
  // Office documents are zip files underneath; they are documents, not archives.
  constexpr ContentTypeSet documents =
      bit(wordDoc) | bit(wordDocx) | bit(pages) | bit(spreadsheet) | bit(presentation) | bit(pdf) | bit(composite);
  // If a .docx type also counts as zip, wordDocx|archive (8 + 131072) becomes wordDocx|composite
  // (8 + 2).
  if (tree & documents) tree = (tree & ~bit(archive)) | bit(composite);
  // Must run before the next line: a script gains sourceCode here and through it plainText, giving
  // 4096 + 1024 + 2048 = 7168.
  if (tree & bit(script)) tree |= bit(sourceCode);
  if (tree & bit(sourceCode)) tree |= bit(plainText);
  return tree;
}

// Broad types are tried late because fuller trees carry them too: 7168 yields script, not
// plainText, and composite is left for documents with no closer type. An empty tree gives 0.
ContentTypeSet primaryOf(ContentTypeSet tree) {
  for (Type type : kPrimaryOrder)
    if (tree & bit(type)) return bit(type);
  return 0;
}

// GIO's guess from the whole name, through this thread's types of the MIME types seen.
FileTypes typesOfWholeName(std::string_view name) {
  thread_local std::unordered_map<std::string, FileTypes> byMimeType;
  // GIO takes a null-terminated string, which a string_view does not promise.
  const std::string fileName(name);
  gboolean uncertain = FALSE;
  char* mime = gio().contentTypeGuess(fileName.c_str(), nullptr, 0, &uncertain);
  if (!mime) return {};
  auto found = byMimeType.find(mime);
  if (found == byMimeType.end()) {
    const ContentTypeSet tree = treeOfMimeType(mime);
    found = byMimeType.emplace(mime, FileTypes{tree, primaryOf(tree)}).first;
  }
  // Freed only now because the lookup and the insertion both read it; the map's key is its own
  // copy.
  g_free(mime);
  return found->second;
}

// How often a thread looks whether the database's patterns changed: as often as GIO looks.
constexpr std::chrono::seconds kGlobsCheckInterval{5};

// The most endings whose guesses one thread keeps; a name's deciding ending is one of the
// database's endings, in the cases the names crawled spell it, so this is seldom reached.
constexpr std::size_t kMostEndingsKept = 4096;

}  // namespace

FileTypes typesOfFileName(std::string_view name) {
  struct Kept {
    std::shared_ptr<const MimeGlobs> globs;
    std::chrono::steady_clock::time_point asked;
    std::unordered_map<std::string, FileTypes> byEnding;
  };
  thread_local Kept kept;
  const auto now = std::chrono::steady_clock::now();
  if (!kept.globs || now - kept.asked >= kGlobsCheckInterval) {
    auto globs = mimeGlobsOfThisSession();
    // Holding the old shared_ptr keeps its address from being reused, so a different pointer means
    // a different pattern set, whose endings may decide otherwise.
    if (globs != kept.globs) kept.byEnding.clear();
    kept.globs = std::move(globs);
    kept.asked = now;
  }
  const std::optional<std::string_view> end = kept.globs->decidingEnd(name);
  // No single ending decides this name, so its result must not be kept for others.
  if (!end) return typesOfWholeName(name);
  const std::string ending(*end);
  if (auto found = kept.byEnding.find(ending); found != kept.byEnding.end()) return found->second;
  // The whole name is guessed but stored under its ending: if ".pdf" decides "a.pdf", "b.pdf"
  // reuses the result.
  const FileTypes types = typesOfWholeName(name);
  // A new ending arriving at 4096 empties the map and becomes its only entry; `types` is a copy
  // and survives.
  if (kept.byEnding.size() >= kMostEndingsKept) kept.byEnding.clear();
  kept.byEnding.emplace(ending, types);
  return types;
}

std::vector<std::string> contentTypeNames(ContentTypeSet types) {
  std::vector<std::string> names;
  // Bits beyond the table are ignored, and an empty set gives an empty list.
  for (std::size_t i = 0; i < kContentTypeNames.size(); ++i)
    if (types & (1u << i)) names.emplace_back(kContentTypeNames[i]);
  return names;
}

bool isTextLike(ContentTypeSet types) {
  // Json, xml and rtf are listed because their rules do not add plainText.
  return types & (bit(plainText) | bit(sourceCode) | bit(script) | bit(json) | bit(xml) | bit(rtf));
}

}  // namespace vesk::fileindex

/*
 * Binds libarchive's reading functions at run time: one pass looks each symbol up in the shared
 * library and fills a table of function pointers, and the accessor hands out that one table for
 * the rest of the process. Callers get a complete table or null, so a single null check covers
 * every function in it.
 */
#include "import/archive_library.hpp"

#include <optional>

#include "platform/run_time_library.hpp"

namespace vesk {
namespace {

std::optional<ArchiveLibrary> openLibrary() {
  RunTimeLibrary library("libarchive.so.13");
  ArchiveLibrary functions{};
  library.find(functions.readNew, "archive_read_new");
  library.find(functions.readFree, "archive_read_free");
  library.find(functions.supportFormatZip, "archive_read_support_format_zip");
  library.find(functions.openFilename, "archive_read_open_filename");
  library.find(functions.nextHeader, "archive_read_next_header");
  library.find(functions.readData, "archive_read_data");
  library.find(functions.readDataSkip, "archive_read_data_skip");
  library.find(functions.filterBytes, "archive_filter_bytes");
  library.find(functions.entryPathname, "archive_entry_pathname");
  library.find(functions.entryFiletype, "archive_entry_filetype");
  library.find(functions.entryHardlink, "archive_entry_hardlink");
  library.find(functions.entrySymlink, "archive_entry_symlink");
  library.find(functions.entrySize, "archive_entry_size");
  library.find(functions.entrySizeIsSet, "archive_entry_size_is_set");
  if (!library.complete()) return std::nullopt;
  // The table outlives the local `library`, so its pointers need libarchive to stay loaded after
  // the return.
  library.keep();
  return functions;
}

}  // namespace

const ArchiveLibrary* archiveLibrary() {
  // A failed opening is remembered too, so later calls return null without another try.
  static const std::optional<ArchiveLibrary> functions = openLibrary();  // thread-safe, once
  return functions ? &*functions : nullptr;
}

}  // namespace vesk

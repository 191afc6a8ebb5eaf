#pragma once
// libarchive's reading functions, opened the first time an archive is read instead of when
// the application starts, so that the library and the compression libraries it brings stay
// out of a launcher that never imports. Any thread; the library is opened once.
#include <archive.h>
#include <archive_entry.h>

namespace vesk {

struct ArchiveLibrary {
  decltype(&archive_read_new) readNew;
  decltype(&archive_read_free) readFree;
  decltype(&archive_read_support_format_zip) supportFormatZip;
  decltype(&archive_read_open_filename) openFilename;
  decltype(&archive_read_next_header) nextHeader;
  decltype(&archive_read_data) readData;
  decltype(&archive_read_data_skip) readDataSkip;
  decltype(&archive_filter_bytes) filterBytes;
  decltype(&archive_entry_pathname) entryPathname;
  decltype(&archive_entry_filetype) entryFiletype;
  decltype(&archive_entry_hardlink) entryHardlink;
  decltype(&archive_entry_symlink) entrySymlink;
  decltype(&archive_entry_size) entrySize;
  decltype(&archive_entry_size_is_set) entrySizeIsSet;
};

// The functions, or null when the library or one of them cannot be found.
const ArchiveLibrary* archiveLibrary();

}  // namespace vesk

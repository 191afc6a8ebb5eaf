#include "import/archive_library.hpp"

#include <dlfcn.h>

#include <optional>

namespace vesk {
namespace {

std::optional<ArchiveLibrary> openLibrary() {
  void* library = ::dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  bool complete = true;
  auto find = [&]<class Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    complete = complete && function != nullptr;
  };
  ArchiveLibrary functions{};
  find(functions.readNew, "archive_read_new");
  find(functions.readFree, "archive_read_free");
  find(functions.supportFormatZip, "archive_read_support_format_zip");
  find(functions.openFilename, "archive_read_open_filename");
  find(functions.nextHeader, "archive_read_next_header");
  find(functions.readData, "archive_read_data");
  find(functions.readDataSkip, "archive_read_data_skip");
  find(functions.filterBytes, "archive_filter_bytes");
  find(functions.entryPathname, "archive_entry_pathname");
  find(functions.entryFiletype, "archive_entry_filetype");
  find(functions.entryHardlink, "archive_entry_hardlink");
  find(functions.entrySymlink, "archive_entry_symlink");
  find(functions.entrySize, "archive_entry_size");
  find(functions.entrySizeIsSet, "archive_entry_size_is_set");
  if (complete) return functions;
  ::dlclose(library);
  return std::nullopt;
}

}  // namespace

const ArchiveLibrary* archiveLibrary() {
  static const std::optional<ArchiveLibrary> functions = openLibrary();  // thread-safe, once
  return functions ? &*functions : nullptr;
}

}  // namespace vesk

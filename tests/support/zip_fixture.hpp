/*
 * The constructor opens the archive, each later call appends one entry, and closing completes the
 * file, all through one libarchive writer. An entry goes out header first, then any bytes, and its
 * description is freed afterwards. Closing gives the writer up, so add entries before it and read
 * the archive after it.
 */
#pragma once
// Writes small zip archives for the import tests with libarchive's writer: regular files
// (stored or deflated), links, and long runs of zeros.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::testing {

class ZipFixture {
 public:
  explicit ZipFixture(const std::filesystem::path& file) : writer_(archive_write_new()) {
    archive_write_set_format_zip(writer_);
    archive_write_open_filename(writer_, file.c_str());
  }
  ~ZipFixture() { close(); }
  ZipFixture(const ZipFixture&) = delete;
  ZipFixture& operator=(const ZipFixture&) = delete;

  void file(const std::string& name, const std::string& bytes, bool deflate = true) {
    // The choice stays on the writer for later entries, so it is made again for each file, before
    // its header.
    if (deflate) archive_write_zip_set_compression_deflate(writer_);
    else archive_write_zip_set_compression_store(writer_);
    archive_entry* entry = header(name, AE_IFREG, static_cast<la_int64_t>(bytes.size()));
    archive_write_data(writer_, bytes.data(), bytes.size());
    archive_entry_free(entry);
  }

  // Feeds one block of 1 MiB repeatedly, so memory use doesn't grow with `count`: 2,500,000 bytes
  // go out as 1,048,576, 1,048,576 and 402,848.
  void zeros(const std::string& name, std::size_t count) {
    archive_write_zip_set_compression_deflate(writer_);
    archive_entry* entry = header(name, AE_IFREG, static_cast<la_int64_t>(count));
    const std::vector<char> block(1 << 20, 0);
    for (std::size_t left = count; left > 0;) {
      const std::size_t n = std::min(left, block.size());
      archive_write_data(writer_, block.data(), n);
      left -= n;
    }
    archive_entry_free(entry);
  }

  void symlink(const std::string& name, const std::filesystem::path& target) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFLNK);
    archive_entry_set_perm(entry, 0777);
    archive_entry_set_symlink(entry, target.c_str());
    archive_write_header(writer_, entry);
    archive_entry_free(entry);
  }

  void hardlink(const std::string& name, const std::string& target) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_hardlink(entry, target.c_str());
    // The entry only names its target, so no bytes follow the header.
    archive_entry_set_size(entry, 0);
    archive_write_header(writer_, entry);
    archive_entry_free(entry);
  }

  // Writes the zip's central directory. The null writer makes a second call, such as the
  // destructor's, do nothing.
  void close() {
    if (!writer_) return;
    archive_write_close(writer_);
    archive_write_free(writer_);
    writer_ = nullptr;
  }

 private:
  // The size is declared before any data is written; the caller frees the returned entry.
  archive_entry* header(const std::string& name, int type, la_int64_t size) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, size);
    archive_write_header(writer_, entry);
    return entry;
  }

  archive* writer_;
};

}  // namespace vesk::testing

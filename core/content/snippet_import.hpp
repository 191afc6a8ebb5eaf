#pragma once
// Turns a folder unpacked from another launcher's snippet export into a new snippet
// collection. The folder holds an optional "info.plist" with the keyword prefix and suffix and
// one ".json" file per snippet.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/snippet.hpp"

namespace vesk::SnippetImporter {

class ImportError : public std::runtime_error {
 public:
  enum class Kind { noSnippets, stopped };  // the folder yielded no snippet; the caller stopped the import

  explicit ImportError(Kind kind);
  Kind kind() const { return kind_; }
  bool operator==(const ImportError& other) const { return kind_ == other.kind_; }

 private:
  Kind kind_;
};

// Told after each file how many of the folder's snippet files have been read; returning false
// stops the import.
using ReadProgress = std::function<bool(std::size_t read, std::size_t total)>;

// A new collection named `name` with every snippet that could be read, in the order of the
// files' names. Files that cannot be read or decoded are skipped; throws ImportError
// (noSnippets) when none is left, and (stopped) when `progress` asked to stop.
SnippetCollection importCollection(const std::filesystem::path& folder, const std::string& name,
                                   const ReadProgress& progress = {});

// "{clipboard:N}" becomes the plain "{clipboard}"; every other placeholder stays as it is.
std::string convertPlaceholders(std::string_view text);

}  // namespace vesk::SnippetImporter

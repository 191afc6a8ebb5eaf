#pragma once
// Turns a folder unpacked from another launcher's snippet export into a new snippet
// collection. The folder holds an optional "info.plist" with the keyword prefix and suffix and
// one ".json" file per snippet.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/snippet.hpp"

namespace vesk::SnippetImporter {

class ImportError : public std::runtime_error {
 public:
  enum class Kind { noSnippets };  // the folder yielded no snippet

  explicit ImportError(Kind kind);
  Kind kind() const { return kind_; }
  bool operator==(const ImportError& other) const { return kind_ == other.kind_; }

 private:
  Kind kind_;
};

// A new collection named `name` with every snippet that could be read, in the order of the
// files' names. Files that cannot be read or decoded are skipped; throws ImportError
// (noSnippets) when none is left.
SnippetCollection importCollection(const std::filesystem::path& folder, const std::string& name);

// "{clipboard:N}" becomes the plain "{clipboard}"; every other placeholder stays as it is.
std::string convertPlaceholders(std::string_view text);

}  // namespace vesk::SnippetImporter

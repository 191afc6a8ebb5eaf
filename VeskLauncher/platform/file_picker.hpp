#pragma once
// Lets the user choose files or folders in a modal picker. Main thread only; the picker runs
// its own event loop until it closes. The application uses QFileDialog (QtFilePicker);
// tests use ScriptedFilePicker.
#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

struct PickRequest {
  enum class Kind { files, folders };

  Kind kind = Kind::files;
  std::string title;
  std::filesystem::path startFolder;
  // Shell patterns the chosen files must match ("*.desktop"); empty lets every file through.
  std::vector<std::string> nameFilters;
  bool severalAtOnce = true;

  bool operator==(const PickRequest&) const = default;
};

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // The chosen paths in the picker's order; empty when the user cancelled.
  virtual std::vector<std::filesystem::path> choose(const PickRequest& request) = 0;
};

}  // namespace vesk

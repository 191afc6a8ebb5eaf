#pragma once
// What a launcher result is, beyond its title: the short label at the right of its row and
// the content of the detail pane (each kind's handler says which), plus the snippet or
// clipboard entry a result stands for. Reads the model, the file system and the icon
// provider; reports nothing (what cannot be found is left out). Main thread only; the
// launcher keeps one.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "content/clipboard_item.hpp"
#include "content/snippet.hpp"
#include "launcher/chrome/detail_content.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "model/app_model.hpp"
#include "platform/file_types.hpp"
#include "platform/scheduler.hpp"
#include "search/ranked_result.hpp"

namespace vesk {

class ItemDescriber {
 public:
  // Text heroes show at most this many characters.
  static constexpr std::size_t kPreviewLength = 1200;

  ItemDescriber(AppModel& model, IconProvider& icons, const FileTypes& fileTypes, const Scheduler& clock);

  std::optional<std::string> label(const RankedResult& result) const;
  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory) const;
  std::optional<std::pair<SnippetCollection, Snippet>> snippet(const SearchItem& item) const;
  std::optional<ClipboardItem> clipboardItem(const SearchItem& item) const;

  // What the kinds' handlers describe from.
  AppModel& model() const { return model_; }
  IconProvider& icons() const { return icons_; }
  const FileTypes& fileTypes() const { return fileTypes_; }
  Date now() const { return clock_.now(); }

 private:
  AppModel& model_;
  IconProvider& icons_;
  const FileTypes& fileTypes_;
  const Scheduler& clock_;
};

}  // namespace vesk

#include "launcher/describer/item_describer.hpp"

#include <memory>

#include <QImageReader>

#include <unicode/calendar.h>

#include "content/relative_time.hpp"
#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "launcher/describer/file_metadata.hpp"
#include "launcher/describer/file_size_label.hpp"

namespace vesk {

namespace {

constexpr double kTileSize = 192;
constexpr double kPictureSize = 256;

std::unique_ptr<icu::Calendar> currentCalendar() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
  return U_FAILURE(status) ? nullptr : std::move(calendar);
}

std::string symbolOr(const SearchItem& item, const char* fallback) {
  return item.symbolName ? *item.symbolName : std::string(fallback);
}

std::string shortenedParent(const std::string& path) {
  return path::abbreviatingWithTilde(path::deletingLastPathComponent(path), path::homeDirectory());
}

// The snippet's typed form: prefix, keyword, suffix; nothing for an empty keyword.
std::optional<std::string> trigger(const SnippetCollection& collection, const Snippet& snippet) {
  if (snippet.keyword.empty()) return std::nullopt;
  return collection.prefix + snippet.keyword + collection.suffix;
}

}  // namespace

ItemDescriber::ItemDescriber(AppModel& model, IconProvider& icons, const FileTypes& fileTypes, const Scheduler& clock)
    : model_(model), icons_(icons), fileTypes_(fileTypes), clock_(clock) {}

std::optional<std::string> ItemDescriber::label(const RankedResult& result) const {
  const SearchItem& item = result.item;
  switch (item.kind) {
    case ItemKind::application: return result.learnedBoost > 0 ? "Learned" : "App";
    case ItemKind::systemSetting: return "Setting";
    case ItemKind::folder: return "Folder";
    case ItemKind::file: return item.path ? fileSizeLabel(*item.path) : std::nullopt;
    case ItemKind::calculator: return std::nullopt;
    case ItemKind::webSearch: return "Web";
    case ItemKind::systemCommand: return item.id.starts_with("mode:") ? "Mode" : "Command";
    case ItemKind::workflow: return "Workflow";
    case ItemKind::snippet: {
      auto found = snippet(item);
      return found ? trigger(found->first, found->second) : std::nullopt;
    }
    case ItemKind::clipboard: {
      auto entry = clipboardItem(item);
      if (!entry) return std::nullopt;
      if (entry->pinned) return "Pinned";
      auto calendar = currentCalendar();
      if (!calendar) return std::nullopt;
      return RelativeTime::shortString(entry->date, clock_.now(), *calendar);
    }
    case ItemKind::action: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::pair<SnippetCollection, Snippet>> ItemDescriber::snippet(const SearchItem& item) const {
  if (item.kind != ItemKind::snippet) return std::nullopt;
  // "snip:<collection>:<snippet>": at most two splits, empty parts dropped.
  std::vector<std::string> parts;
  std::string_view rest = item.id;
  while (parts.size() < 2) {
    auto colon = rest.find(':');
    if (colon == std::string_view::npos) break;
    if (colon > 0) parts.emplace_back(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
  }
  if (!rest.empty()) parts.emplace_back(rest);
  if (parts.size() != 3) return std::nullopt;
  for (const auto& collection : model_.snippetCollections.get()) {
    if (collection.id != parts[1]) continue;
    for (const auto& snippet : collection.snippets) {
      if (snippet.id == parts[2]) return std::pair{collection, snippet};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ClipboardItem> ItemDescriber::clipboardItem(const SearchItem& item) const {
  if (item.kind != ItemKind::clipboard || !item.argument) return std::nullopt;
  return model_.clipboardHistory->item(*item.argument);
}

DetailContent ItemDescriber::detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory) const {
  DetailContent content{item.id, hero::Symbol{symbolOr(item, "circle")}, item.title, item.subtitle, {}};
  const bool hasPath = item.path && !item.path->empty();
  switch (item.kind) {
    case ItemKind::application: {
      content.hero = hero::Tile{icons_.icon(item, kTileSize, iconDirectory)};
      content.subtitle = "Application";
      if (item.path) content.metadata.push_back({"Location", shortenedParent(*item.path)});
      if (auto picked = model_.engine().useCount(item.id); picked >= 1)
        content.metadata.push_back({"Picked", std::to_string(picked) + "\u00D7"});
      break;
    }
    case ItemKind::systemSetting:
      content.hero = hero::Tile{icons_.icon(item, kTileSize, iconDirectory)};
      content.subtitle = "Desktop Settings";
      break;
    case ItemKind::folder:
    case ItemKind::file:
      if (!hasPath) break;
      content.hero = hero::Picture{icons_.icon(item, kPictureSize, iconDirectory)};
      content.title = *item.path == "/" ? fileTypes_.displayName("/") : path::lastPathComponent(*item.path);
      content.subtitle = shortenedParent(*item.path);
      content.metadata = fileMetadata(*item.path, fileTypes_);
      break;
    case ItemKind::calculator:
      content.hero = hero::Calculation{item.subtitle, item.title};
      content.subtitle = "Calculator";
      content.metadata.push_back({"Expression", item.subtitle});
      break;
    case ItemKind::webSearch:
      content.hero = hero::Symbol{"globe"};
      content.subtitle = "Web search";
      if (item.argument) content.metadata.push_back({"URL", *item.argument});
      break;
    case ItemKind::systemCommand:
      content.hero = hero::Symbol{symbolOr(item, "power")};
      content.metadata.push_back({"Kind", item.id.starts_with("mode:") ? "Launcher mode" : "System command"});
      break;
    case ItemKind::workflow:
      content.hero = hasPath ? DetailHero{hero::Tile{icons_.icon(item, kTileSize, iconDirectory)}}
                             : DetailHero{hero::Symbol{symbolOr(item, "point.3.connected.trianglepath.dotted")}};
      break;
    case ItemKind::snippet: {
      const std::string text = item.argument.value_or("");
      content.hero = hero::Text{text::prefixCharacters(text, kPreviewLength), false};
      if (auto found = snippet(item)) {
        const auto& [collection, snippet] = *found;
        content.subtitle = collection.name;
        if (auto typed = trigger(collection, snippet)) content.metadata.push_back({"Keyword", *typed});
        content.metadata.push_back({"Collection", collection.name});
        content.metadata.push_back({"Length", std::to_string(text::characterCount(text)) + " characters"});
      }
      break;
    }
    case ItemKind::clipboard:
      if (auto entry = clipboardItem(item)) return clipboardDetail(item, *entry);
      break;
    case ItemKind::action: content.hero = hero::Symbol{symbolOr(item, "info.circle")}; break;
  }
  return content;
}

DetailContent ItemDescriber::clipboardDetail(const SearchItem& item, const ClipboardItem& entry) const {
  const std::string kindName(title(entry.kind));
  DetailContent content{item.id, hero::Text{}, kindName, {}, {}};
  content.subtitle = entry.sourceApp ? "Copied from " + *entry.sourceApp : "Copied";
  bool showsImage = false;
  if (entry.kind == ClipboardKind::image) {
    content.title = entry.text;
    if (auto file = model_.clipboardImageFile(entry)) {
      QImageReader reader(QString::fromStdString(file->string()));
      QImage picture = reader.read();
      if (!picture.isNull()) {
        content.hero = hero::Image{LauncherIcon{picture, false}};
        showsImage = true;
      }
    }
  }
  if (!showsImage) {
    const bool monospaced =
        entry.kind == ClipboardKind::link || entry.kind == ClipboardKind::colour || entry.kind == ClipboardKind::code;
    content.hero = hero::Text{text::prefixCharacters(entry.text, kPreviewLength), monospaced};
  }
  content.metadata.push_back({"Type", kindName});
  if (entry.sourceApp) content.metadata.push_back({"Source", *entry.sourceApp});
  if (auto calendar = currentCalendar())
    content.metadata.push_back({"Copied", RelativeTime::agoString(entry.date, clock_.now(), *calendar)});
  if (entry.kind != ClipboardKind::image)
    content.metadata.push_back({"Length", std::to_string(text::characterCount(entry.text)) + " characters"});
  if (entry.pinned) content.metadata.push_back({"Pinned", "Yes"});
  return content;
}

}  // namespace vesk

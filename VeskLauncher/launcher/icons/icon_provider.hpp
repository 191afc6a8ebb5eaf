#pragma once
// Every picture the launcher shows for a result: file and application icons from the
// desktop's icon theme, image files that results point to, and symbols as template images,
// all kept in one cache of 600 entries so that scrolling and typing do not reload them.
// Main thread only. The application uses one shared provider; tests make their own.
#include <filesystem>
#include <optional>
#include <string>

#include <QCache>
#include <QIcon>
#include <QString>

#include "platform/file_icons.hpp"
#include "platform/file_types.hpp"
#include "platform/icon_theme.hpp"
#include "platform/launcher_icon.hpp"
#include "search/search_item.hpp"

namespace vesk {

class IconProvider final : public FileIcons {
 public:
  static constexpr int kCacheLimit = 600;
  // A symbol's glyph is this part of the size asked for.
  static constexpr double kGlyphScale = 0.62;

  IconProvider(const FileTypes& fileTypes, const IconTheme& iconTheme);
  IconProvider(const IconProvider&) = delete;
  IconProvider& operator=(const IconProvider&) = delete;

  // The provider of the running application, over GIO and Qt's icon theme; app/ defines it,
  // the one place that names those forms.
  static IconProvider& shared();

  // The item's file icon when it has a path, else its symbol (or its kind's default).
  LauncherIcon icon(const SearchItem& item, double size,
                    const std::optional<std::filesystem::path>& iconDirectory = std::nullopt);
  // The icon of a file at `size` points: image files are read, everything else gets its
  // type's themed icon. A relative path resolves against `iconDirectory` when one is given.
  LauncherIcon fileIcon(const std::string& path, const std::optional<std::filesystem::path>& iconDirectory,
                        double size);
  LauncherIcon fileIcon(const std::string& path, double size) override { return fileIcon(path, std::nullopt, size); }
  // A template image of a symbol at 0.62 of `size`; unknown names give the question mark.
  LauncherIcon symbolImage(const std::string& name, double size);
  static std::string defaultSymbol(ItemKind kind);

  // Paths beginning with "/" or "~" are absolute ("~" expanded); others join the folder.
  static std::string resolvedPath(const std::string& path, const std::optional<std::filesystem::path>& iconDirectory);
  // "file:" + resolved path (any size), and "sym:" + name + ":" + whole points.
  static QString fileKey(const std::string& resolvedPath);
  static QString symbolKey(const std::string& name, double size);
  bool isCached(const QString& key) const { return cache_.contains(key); }
  // Lets go of the pictures drawn for files (image files and the drawings standing in for a
  // missing theme icon), the bulk of the cache; themed icons and symbols stay. For a hidden panel.
  void dropFilePictures();

 private:
  struct Cached {
    QIcon icon;    // themed icons, drawn at any size
    QImage image;  // pictures read from files and rendered symbols
    bool isTemplate = false;
  };

  Cached loadFileIcon(const std::string& resolved) const;
  QImage renderSymbol(const std::string& name, double glyphSize) const;

  const FileTypes& fileTypes_;
  const IconTheme& iconTheme_;
  QCache<QString, Cached> cache_{kCacheLimit};
};

}  // namespace vesk

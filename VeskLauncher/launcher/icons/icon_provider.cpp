#include "launcher/icons/icon_provider.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include "foundation/path_text.hpp"
#include "launcher/controller/thumbnail_loader.hpp"
#include "launcher/icons/symbol_names.hpp"
#include "launcher/kinds/kind_handler.hpp"

// The bundled drawings live in a static library, whose resources register only when asked.
static void registerSymbolDrawings() { Q_INIT_RESOURCE(symbols); }

namespace vesk {

namespace {

// Symbols are drawn finer than the screen needs, so views may scale them up.
constexpr double kSymbolOversampling = 3;

// Pictures read from files are kept no larger than this many points a side, the largest any
// view shows (the detail pane's picture), never at a camera's size.
constexpr double kLargestPicture = 256;

// The cache's kCacheLimit counts room of this many bytes: a themed icon or a small picture
// takes one, a larger picture as many as its pixels fill, so that the cache holds at most
// kCacheLimit of these (about 14 MiB) however large the pictures are.
constexpr qsizetype kCostUnitBytes = 24 * 1024;

const std::set<std::string>& imageExtensions() {
  static const std::set<std::string> extensions{"png", "jpg", "jpeg", "icns", "tiff", "gif", "heic", "pdf"};
  return extensions;
}

double screenScale() {
  auto* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

// What an entry of `image` (null for a themed icon) counts against the cache's limit.
qsizetype costOf(const QImage& image) {
  return std::max<qsizetype>(1, (image.sizeInBytes() + kCostUnitBytes - 1) / kCostUnitBytes);
}

QImage blank(double size, double scale) {
  const int pixels = std::max(1, static_cast<int>(std::ceil(size * scale)));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(scale);
  return image;
}

// A square picture of `size` points with `source` fitted inside, keeping its proportions.
QImage fittedSquare(const QImage& source, double size) {
  QImage square = blank(size, screenScale());
  if (source.isNull()) return square;
  QPainter painter(&square);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QSizeF fitted = QSizeF(source.size()).scaled(QSizeF(size, size), Qt::KeepAspectRatio);
  QRectF target(QPointF((size - fitted.width()) / 2, (size - fitted.height()) / 2), fitted);
  painter.drawImage(target, source);
  return square;
}

// Black strokes with white cut-outs become a mask: dark pixels ink, light ones holes.
QImage toMask(QImage drawing) {
  drawing = drawing.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < drawing.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(drawing.scanLine(y));
    for (int x = 0; x < drawing.width(); ++x) {
      const QRgb pixel = line[x];
      const int ink = qAlpha(pixel) * (255 - qGray(pixel)) / 255;
      line[x] = qRgba(0, 0, 0, ink);
    }
  }
  return drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

IconProvider::IconProvider(const FileTypes& fileTypes, const IconTheme& iconTheme)
    : fileTypes_(fileTypes), iconTheme_(iconTheme) {
  static const bool registered = (registerSymbolDrawings(), true);
  (void)registered;
}

LauncherIcon IconProvider::icon(const SearchItem& item, double size,
                                const std::optional<std::filesystem::path>& iconDirectory) {
  if (item.path && !item.path->empty()) return fileIcon(*item.path, iconDirectory, size);
  return symbolImage(item.symbolName ? *item.symbolName : defaultSymbol(item.kind), size);
}

std::string IconProvider::resolvedPath(const std::string& path,
                                       const std::optional<std::filesystem::path>& iconDirectory) {
  if (path.starts_with('/') || path.starts_with('~')) return path::expandingTilde(path);
  if (iconDirectory) return path::appendingPathComponent(iconDirectory->string(), path);
  return path;
}

QString IconProvider::fileKey(const std::string& resolvedPath) {
  return QStringLiteral("file:") + QString::fromStdString(resolvedPath);
}

QString IconProvider::symbolKey(const std::string& name, double size) {
  const long long whole = std::isfinite(size) ? static_cast<long long>(std::trunc(size)) : 0;
  return QStringLiteral("sym:") + QString::fromStdString(name) + u':' + QString::number(whole);
}

LauncherIcon IconProvider::fileIcon(const std::string& path, const std::optional<std::filesystem::path>& iconDirectory,
                                    double size) {
  const std::string resolved = resolvedPath(path, iconDirectory);
  const QString key = fileKey(resolved);
  Cached loaded;
  if (const Cached* cached = cache_.object(key)) {
    loaded = *cached;
  } else {
    loaded = loadFileIcon(resolved);
    cache_.insert(key, new Cached(loaded), costOf(loaded.image));
  }
  if (!loaded.image.isNull()) return LauncherIcon{fittedSquare(loaded.image, size), loaded.isTemplate};
  const double scale = screenScale();
  const int pixels = static_cast<int>(std::ceil(size * scale));
  return LauncherIcon{fittedSquare(loaded.icon.pixmap(QSize(pixels, pixels)).toImage(), size), loaded.isTemplate};
}

void IconProvider::dropFilePictures() {
  for (const QString& key : cache_.keys()) {
    if (key.startsWith(u"file:") && !cache_.object(key)->image.isNull()) cache_.remove(key);
  }
}

IconProvider::Cached IconProvider::loadFileIcon(const std::string& resolved) const {
  std::string extension = path::pathExtension(resolved);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (imageExtensions().contains(extension)) {
    // Read at the largest size any view shows, never at the camera's.
    const int largest = static_cast<int>(std::ceil(kLargestPicture * screenScale()));
    QImage image = scaledImage(resolved, QSize(largest, largest));
    if (!image.isNull()) return Cached{{}, image, false};
  }
  QIcon themed = iconTheme_.icon(fileTypes_.iconNames(resolved));
  if (!themed.isNull()) return Cached{themed, {}, false};
  // No theme icon: the launcher's own drawing of a folder, an application or a document.
  const QFileInfo info(QString::fromStdString(resolved));
  const char* symbol = info.isDir() ? "folder" : resolved.ends_with(".desktop") ? "app" : "doc";
  return Cached{{}, renderSymbol(symbol, 256), true};
}

LauncherIcon IconProvider::symbolImage(const std::string& name, double size) {
  const QString key = symbolKey(name, size);
  if (Cached* cached = cache_.object(key)) return LauncherIcon{cached->image, true};
  const Cached rendered{{}, renderSymbol(name, size * kGlyphScale), true};
  cache_.insert(key, new Cached(rendered), costOf(rendered.image));
  return LauncherIcon{rendered.image, true};
}

QImage IconProvider::renderSymbol(const std::string& name, double glyphSize) const {
  auto source = symbolSource(name);
  if (!source) source = symbolSource(kUnknownSymbol);
  const double scale = screenScale() * kSymbolOversampling;
  QImage glyph = blank(glyphSize, scale);
  const int pixels = glyph.width();
  QIcon themed;
  if (!source->freedesktopName.empty()) themed = iconTheme_.icon({std::string(source->freedesktopName) + "-symbolic"});
  if (!themed.isNull()) {
    QImage drawn = themed.pixmap(QSize(pixels, pixels)).toImage();
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, glyphSize, glyphSize), drawn);
    painter.end();
    return tinted(glyph, Qt::black);
  }
  // Qt's SVG image plugin draws it: QtSvg loads with the first drawing, not at start.
  QImageReader reader(QString::fromStdString(drawingPath(source->drawing)));
  reader.setScaledSize(QSize(pixels, pixels));
  QImage mask = toMask(reader.read());
  mask.setDevicePixelRatio(scale);
  return mask;
}

std::string IconProvider::defaultSymbol(ItemKind kind) { return launcher::kindHandler(kind).defaultSymbol(); }

}  // namespace vesk

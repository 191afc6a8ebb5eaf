#include "platform/wayland/data_control_clipboard.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <QImageReader>
#include <QString>

#include "platform/wayland/pipe_reader.hpp"

namespace vesk::wayland {

std::optional<TextFormat> textFormatAmong(const std::vector<std::string>& formats) {
  static const TextFormat wanted[] = {
      {"text/plain;charset=utf-8", false},
      {"UTF8_STRING", false},
      {"text/plain", false},  // Wayland programs mean UTF-8 by it
      {"STRING", true},
  };
  for (const TextFormat& format : wanted) {
    if (std::find(formats.begin(), formats.end(), format.name) != formats.end()) return format;
  }
  return std::nullopt;
}

std::optional<std::string> imageFormatAmong(const std::vector<std::string>& formats) {
  if (std::find(formats.begin(), formats.end(), "image/png") != formats.end()) return "image/png";
  const auto readable = QImageReader::supportedMimeTypes();
  for (const std::string& format : formats) {
    if (format.starts_with("image/") && readable.contains(QByteArray::fromStdString(format))) return format;
  }
  return std::nullopt;
}

DataControlClipboard::DataControlClipboard(WaylandConnection& connection, std::unique_ptr<DataControlDevice> device,
                                           Clipboard& writer)
    : connection_(connection), device_(std::move(device)), writer_(writer) {}

void DataControlClipboard::read(const std::string& format, std::size_t maxBytes,
                                std::function<void(std::optional<std::string>)> done) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return done(std::nullopt);
  if (!device_->receive(format, ends[1])) {
    ::close(ends[0]);
    return done(std::nullopt);
  }
  connection_.flush();  // the owner must have the pipe before anything comes through it
  PipeReader::start(ends[0], maxBytes, ownerPatience, readers_, std::move(done));
}

void DataControlClipboard::readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  auto format = textFormatAmong(device_->formats());
  if (!format) return done(std::nullopt);
  read(format->name, maxBytes,
       [maxBytes, latin1 = format->latin1, done = std::move(done)](std::optional<std::string> bytes) {
         if (!bytes) return done(std::nullopt);
         if (latin1) bytes = QString::fromLatin1(bytes->data(), static_cast<qsizetype>(bytes->size())).toStdString();
         done(clippedText(std::move(*bytes), maxBytes));
       });
}

void DataControlClipboard::readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) {
  auto format = imageFormatAmong(device_->formats());
  if (!format) return done(std::nullopt);
  read(*format, maxBytes, [maxBytes, format = *format, done = std::move(done)](std::optional<std::string> bytes) {
    if (!bytes) return done(std::nullopt);
    if (bytes->size() > maxBytes) return done(CopiedImage{{format, {}}, {}, true});
    done(CopiedImage{{format, QByteArray::fromStdString(*bytes)}, {}});
  });
}

}  // namespace vesk::wayland

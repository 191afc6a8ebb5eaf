#include "platform/wayland/data_control_clipboard.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <QBuffer>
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

namespace {

// A text as this process offers it: in the formats native programs ask for, then X11's name
// for UTF-8, which Xwayland hands on to X11 programs.
ClipboardSnapshot textContent(std::string_view text, bool transient) {
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  ClipboardSnapshot content;
  for (const char* format : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"}) {
    content.push_back(ClipboardFormat{format, bytes});
  }
  if (transient) content.push_back(ClipboardFormat{std::string(transientClipboardType), {}});
  return content;
}

// X11's requests of a selection's owner, which a compositor's bridge to X11 may list among a
// copy's formats (KWin lists TARGETS): no content comes of them, and put back they would offer
// none.
bool isSelectionRequest(const std::string& format) {
  return format == "TARGETS" || format == "TIMESTAMP" || format == "MULTIPLE" || format == "SAVE_TARGETS";
}

// The text among `content`'s formats, as readText takes it from another program.
std::optional<std::string> textOf(const ClipboardSnapshot& content) {
  std::vector<std::string> formats;
  for (const ClipboardFormat& format : content) formats.push_back(format.mimeType);
  auto format = textFormatAmong(formats);
  if (!format) return std::nullopt;
  const QByteArray& bytes = std::find_if(content.begin(), content.end(), [&](const ClipboardFormat& f) {
                              return f.mimeType == format->name;
                            })->data;
  if (format->latin1) return QString::fromLatin1(bytes).toStdString();
  return bytes.toStdString();
}

}  // namespace

DataControlClipboard::DataControlClipboard(WaylandConnection& connection, std::unique_ptr<DataControlDevice> device,
                                           Clipboard& writer)
    : connection_(connection), device_(std::move(device)), writer_(writer) {
  // Before any other observer, so that each sees the count moved.
  counted_ = device_->onChange([this] { ++clipboard_.count; });
}

bool DataControlClipboard::offer(Selection which, ClipboardSnapshot content) {
  if (!device_->offer(which, std::move(content))) return false;
  Changes& changes = which == Selection::clipboard ? clipboard_ : primary_;
  changes.written = ++changes.count;
  return true;
}

bool DataControlClipboard::holds(Selection which, std::int64_t count) const {
  const Changes& changes = which == Selection::clipboard ? clipboard_ : primary_;
  return changes.written == count && device_->offered(which);
}

std::int64_t DataControlClipboard::changeCount() const {
  return device_->canOffer(Selection::clipboard) ? clipboard_.count : writer_.changeCount();
}

std::int64_t DataControlClipboard::selectionChangeCount() const {
  return device_->canOffer(Selection::primary) ? primary_.count : writer_.selectionChangeCount();
}

bool DataControlClipboard::holdsWrite(std::int64_t count) const {
  return device_->canOffer(Selection::clipboard) ? holds(Selection::clipboard, count) : writer_.holdsWrite(count);
}

// The compositor tells of our own offer too, which moves the count: what the device still
// holds is what says the content is ours.
bool DataControlClipboard::holdsOwnContent() const {
  return device_->canOffer(Selection::clipboard) ? device_->offered(Selection::clipboard) != nullptr
                                                 : writer_.holdsOwnContent();
}

bool DataControlClipboard::holdsSelectionWrite(std::int64_t count) const {
  return device_->canOffer(Selection::primary) ? holds(Selection::primary, count) : writer_.holdsSelectionWrite(count);
}

// What this process offers is answered from here: asking Qt would have it wait on the main
// thread for X11's copy of it, which Xwayland can only get from this same main thread.
std::optional<std::string> DataControlClipboard::text() const {
  if (const ClipboardSnapshot* held = device_->offered(Selection::clipboard)) return textOf(*held);
  return writer_.text();
}

void DataControlClipboard::readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) {
  if (const ClipboardSnapshot* held = device_->offered(Selection::clipboard)) return done({*held});
  if (!device_->canOffer(Selection::clipboard)) return writer_.readSnapshot(maxBytes, std::move(done));
  auto formats = std::make_shared<std::vector<std::string>>();
  for (const std::string& format : device_->formats()) {
    if (!isSelectionRequest(format)) formats->push_back(format);
  }
  readEach(std::move(formats), 0, maxBytes, Clock::now() + ownerPatience, {}, std::move(done));
}

void DataControlClipboard::readEach(std::shared_ptr<std::vector<std::string>> formats, std::size_t next,
                                    std::size_t room, Clock::time_point answerBy, ClipboardSnapshot taken,
                                    std::function<void(ClipboardReading)> done) {
  if (next == formats->size()) {
    // Not a byte in any format is what a bridge to X11 sends for a program that did not answer:
    // nothing to put back, and no answer.
    if (!taken.empty() && std::ranges::all_of(taken, [](const ClipboardFormat& f) { return f.data.isEmpty(); }))
      return done({{}, false});
    return done({std::move(taken)});
  }
  const std::string format = (*formats)[next];
  read(format, room, answerBy,
       [this, formats = std::move(formats), next, room, answerBy, taken = std::move(taken),
        done = std::move(done)](std::optional<std::string> bytes) mutable {
         // An owner that failed or let its patience pass would only do so again, format after format.
         if (!bytes) return done({std::move(taken), false});
         std::size_t left = room;
         if (bytes->size() <= room) {
           left -= bytes->size();
           taken.push_back(ClipboardFormat{(*formats)[next], QByteArray::fromStdString(*bytes)});
         }
         readEach(std::move(formats), next + 1, left, answerBy, std::move(taken), std::move(done));
       });
}

void DataControlClipboard::readSelectedText(std::size_t maxBytes,
                                            std::function<void(std::optional<std::string>)> done) {
  if (const ClipboardSnapshot* held = device_->offered(Selection::primary)) {
    return done(clippedText(textOf(*held).value_or(""), maxBytes));
  }
  writer_.readSelectedText(maxBytes, std::move(done));
}

void DataControlClipboard::writeText(std::string_view text, bool transient) {
  if (!offer(Selection::clipboard, textContent(text, transient))) writer_.writeText(text, transient);
}

void DataControlClipboard::writeImage(QByteArray png) {
  if (!offer(Selection::clipboard, {ClipboardFormat{"image/png", png}})) writer_.writeImage(std::move(png));
}

void DataControlClipboard::restore(const ClipboardSnapshot& snapshot) {
  ClipboardSnapshot content = snapshot;
  const std::string transient(transientClipboardType);
  if (!content.empty() && std::none_of(content.begin(), content.end(),
                                       [&](const ClipboardFormat& format) { return format.mimeType == transient; })) {
    content.push_back(ClipboardFormat{transient, {}});
  }
  if (!offer(Selection::clipboard, std::move(content))) writer_.restore(snapshot);
}

void DataControlClipboard::writeSelectedText(std::string_view text) {
  if (!offer(Selection::primary, text.empty() ? ClipboardSnapshot{} : textContent(text, false))) {
    writer_.writeSelectedText(text);
  }
}

void DataControlClipboard::read(const std::string& format, std::size_t maxBytes, Clock::time_point answerBy,
                                std::function<void(std::optional<std::string>)> done) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return done(std::nullopt);
  if (!device_->receive(format, ends[1])) {
    ::close(ends[0]);
    return done(std::nullopt);
  }
  connection_.flush();  // the owner must have the pipe before anything comes through it
  PipeReader::start(ends[0], maxBytes, answerBy, ownerPatience, readers_, std::move(done));
}

void DataControlClipboard::readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  auto format = textFormatAmong(device_->formats());
  if (!format) return done(std::nullopt);
  read(format->name, maxBytes, Clock::now() + ownerPatience,
       [maxBytes, latin1 = format->latin1, done = std::move(done)](std::optional<std::string> bytes) {
         if (!bytes) return done(std::nullopt);
         if (latin1) bytes = QString::fromLatin1(bytes->data(), static_cast<qsizetype>(bytes->size())).toStdString();
         done(clippedText(std::move(*bytes), maxBytes));
       });
}

void DataControlClipboard::readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) {
  auto format = imageFormatAmong(device_->formats());
  if (!format) return done(std::nullopt);
  read(*format, maxBytes, Clock::now() + ownerPatience,
       [maxBytes, format = *format, done = std::move(done)](std::optional<std::string> bytes) {
         if (!bytes) return done(std::nullopt);
         if (bytes->size() > maxBytes) return done(CopiedImage{{format, {}}, {}, true});
         done(CopiedImage{{format, QByteArray::fromStdString(*bytes)}, {}});
       });
}

}  // namespace vesk::wayland

/*
 * Serves a read in one of two ways. Content that Qt holds in this process goes to the callback
 * before the call returns; another program's content is fetched on a thread and delivered later
 * through the event loop. Writes go through offer(), which moves the selection's counter and
 * remembers the content object, so that holds() can tell whether that very write is still in
 * place. The offered content counts reads of its data in a shared Reads, and code here that reads
 * such data back sets an OwnRead first.
 */
#include "platform/qt/qt_clipboard.hpp"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include "platform/x11/x11_selection_reader.hpp"

namespace vesk {

using QtClipboardReads = QtClipboard::Reads;

namespace {

// Targets that describe the selection rather than hold content, and Qt's own name for
// "an image in any of the offered image formats", which the image formats already hold.
bool isBookkeeping(const QString& format) {
  return format == QLatin1String("TARGETS") || format == QLatin1String("MULTIPLE") ||
         format == QLatin1String("TIMESTAMP") || format == QLatin1String("SAVE_TARGETS") ||
         format.startsWith(QLatin1String("application/x-qt-image"));
}

QStringList contentFormats(const QMimeData* data) {
  QStringList out;
  if (!data) return out;
  for (const QString& format : data->formats()) {
    if (!isBookkeeping(format) && !out.contains(format)) out.push_back(format);
  }
  return out;
}

// Content of ours that counts the times it is read by other programs, through Qt's answers to
// their selection requests; this process's own reads (under an OwnRead) are not counted.
class CountedMimeData final : public QMimeData {
 public:
  explicit CountedMimeData(std::shared_ptr<QtClipboardReads> reads) : reads_(std::move(reads)) {}

  // A picture given as a PNG file's bytes: offered as they are, and as Qt's image (which Qt
  // turns into its other image formats), decoded only when a reader asks for it.
  void setPicture(QByteArray png) {
    // QByteArray shares its bytes, so keeping the picture in both places does not copy it.
    setData(QStringLiteral("image/png"), png);
    picture_ = std::move(png);
  }
  QStringList formats() const override {
    QStringList out = QMimeData::formats();
    if (!picture_.isEmpty() && !out.contains(qtImage())) out.push_back(qtImage());
    return out;
  }
  bool hasFormat(const QString& mimeType) const override {
    return (!picture_.isEmpty() && mimeType == qtImage()) || QMimeData::hasFormat(mimeType);
  }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    // Counts retrievals, not pastes: a program that asks for two formats adds 2.
    if (!reads_->ownRead) ++reads_->count;
    // Decoded anew for each request; the image is not kept.
    if (!picture_.isEmpty() && mimeType == qtImage()) return QImage::fromData(picture_, "PNG");
    return QMimeData::retrieveData(mimeType, type);
  }

 private:
  static QString qtImage() { return QStringLiteral("application/x-qt-image"); }

  std::shared_ptr<QtClipboardReads> reads_;
  QByteArray picture_;
};

// Reads of this process's own content made while it lives do not count as another program's.
class OwnRead {
 public:
  // Remembers the flag it found, so an inner OwnRead puts back true and only the outermost one
  // puts back false.
  explicit OwnRead(QtClipboardReads& reads) : reads_(reads), outer_(std::exchange(reads.ownRead, true)) {}
  ~OwnRead() { reads_.ownRead = outer_; }
  OwnRead(const OwnRead&) = delete;
  OwnRead& operator=(const OwnRead&) = delete;

 private:
  QtClipboardReads& reads_;
  bool outer_;  // an OwnRead around this one
};

}  // namespace

QtClipboard::QtClipboard() {
  // Observers hear of clipboard changes only; a change of the primary selection just moves its
  // counter.
  changed_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, [this](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard) {
      ++clipboard_.count;
      changes_.notify();
    }
    if (mode == QClipboard::Selection) ++selection_.count;
  });
}

QtClipboard::~QtClipboard() {
  // The connection has no receiver object that would end it, so without this the lambda could run
  // with a dangling `this`.
  QObject::disconnect(changed_);
  fetches_.clear();  // asks each to stop and waits; what they delivered is dropped with mainThread_
}

void QtClipboard::readFormats(std::function<void(std::optional<std::vector<std::string>>)> done) {
  if (heldHere(QClipboard::Clipboard)) {
    std::vector<std::string> out;
    for (const QString& format : contentFormats(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard))) {
      out.push_back(format.toStdString());
    }
    return done(std::move(out));
  }
  fetch<std::optional<std::vector<std::string>>>(
      [](std::stop_token stop) -> std::optional<std::vector<std::string>> {
        auto targets = x11::readClipboardTargets(ownerPatience, std::move(stop));
        // A failed read stays apart from an empty list, which says that no content formats were
        // offered.
        if (!targets) return std::nullopt;
        std::vector<std::string> out;
        for (std::string& target : *targets) {
          if (!isBookkeeping(QString::fromStdString(target))) out.push_back(std::move(target));
        }
        return out;
      },
      std::move(done));
}

std::optional<std::string> QtClipboard::text() const {
  OwnRead own(*reads_);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

bool QtClipboard::heldHere(QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // On a platform other than xcb this is true for both selections, which keeps the X11 reader
  // threads from being used there.
  return (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection()) ||
         QGuiApplication::platformName() != QLatin1String("xcb");
}

template <class Result>
void QtClipboard::fetch(std::function<Result(std::stop_token)> work, std::function<void(Result)> done) {
  int number = nextFetch_++;
  // The thread may finish before emplace() returns. Its delivery is queued to the main thread,
  // which is still busy here, so erase(number) cannot run before the entry is in the map.
  fetches_.emplace(number, std::jthread([this, number, work = std::move(work),
                                         done = std::move(done)](std::stop_token stop) mutable {
                     auto fetched = std::make_shared<Result>(work(stop));
                     // The lambda runs on the thread that mainThread_ belongs to, so fetches_ is
                     // changed on the main thread alone and needs no lock.
                     QMetaObject::invokeMethod(
                         &mainThread_,
                         [this, number, fetched, done = std::move(done)]() mutable {
                           // Erasing joins the thread. `done` and the result have been moved into
                           // this lambda, so they outlive the thread's own closure, and no member
                           // is touched after `done` has been called.
                           fetches_.erase(number);  // the thread has nothing left to do
                           done(std::move(*fetched));
                         },
                         Qt::QueuedConnection);
                   }));
}

void QtClipboard::readText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  // Our own copy, or a clipboard that is not X11's: Qt holds it in this process.
  if (heldHere(QClipboard::Clipboard)) {
    auto copied = text();
    done(copied ? std::optional(clippedText(std::move(*copied), maxBytes)) : std::nullopt);
    return;
  }
  fetch<std::optional<std::string>>(
      [maxBytes](std::stop_token stop) {
        // Only the text is passed on, so an owner that did not answer looks like a copy without
        // text; readSelectedText tells the two apart.
        return x11::readSelectionText(x11::SelectionName::clipboard, maxBytes, ownerPatience, std::move(stop)).text;
      },
      std::move(done));
}

void QtClipboard::readImage(std::size_t maxBytes, std::function<void(std::optional<CopiedImage>)> done) {
  if (heldHere(QClipboard::Clipboard)) {
    // The inner scope ends the OwnRead before `done` runs, so that the flag covers this read and
    // nothing the callback does.
    QImage picture;
    {
      OwnRead own(*reads_);
      picture = QGuiApplication::clipboard()->image(QClipboard::Clipboard);
    }
    // Here the picture comes decoded and without bytes; a fetched one comes as encoded bytes with
    // a null picture. Callers have to handle both.
    done(picture.isNull() ? std::nullopt : std::optional(CopiedImage{{}, picture}));
    return;
  }
  // PNG first: every program that copies pictures offers it, and it loses nothing.
  std::vector<std::string> formats{"image/png"};
  // The rest are the types Qt has a reader for; PNG is skipped because it already stands first.
  for (const QByteArray& type : QImageReader::supportedMimeTypes()) {
    if (type != "image/png") formats.push_back(type.toStdString());
  }
  fetch<std::optional<CopiedImage>>(
      [maxBytes, formats = std::move(formats)](std::stop_token stop) -> std::optional<CopiedImage> {
        auto read = x11::readClipboardFormat(formats, maxBytes, ownerPatience, std::move(stop));
        if (!read) return std::nullopt;
        // A picture over the limit is reported by its format and the last flag, without bytes.
        // With a limit of 1000, a read of 1001 bytes ends here and one of 1000 does not.
        if (read->bytes.size() > maxBytes) return CopiedImage{{read->format, {}}, {}, true};
        // fromStdString copies, and the exchange lets the original go at the end of this
        // statement, so a large picture is not held twice for longer.
        QByteArray bytes = QByteArray::fromStdString(std::exchange(read->bytes, {}));
        return CopiedImage{{read->format, std::move(bytes)}, {}};
      },
      std::move(done));
}

void QtClipboard::writeText(std::string_view text, bool transient) {
  auto* data = offered();
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // The marker has no data of its own; it is there to be found among the formats.
  if (transient) data->setData(QString::fromLatin1(transientClipboardType.data(), transientClipboardType.size()), {});
  offer(clipboard_, data, QClipboard::Clipboard);
}

void QtClipboard::writeImage(QByteArray png) {
  auto* data = new CountedMimeData(reads_);  // offered(), with the picture's own formats
  data->setPicture(std::move(png));
  offer(clipboard_, data, QClipboard::Clipboard);
}

void QtClipboard::readSnapshot(std::size_t maxBytes, std::function<void(ClipboardReading)> done) {
  if (heldHere(QClipboard::Clipboard)) {
    ClipboardSnapshot own = ownSnapshot();
    ClipboardReading reading;
    std::size_t room = maxBytes;
    for (ClipboardFormat& format : own) {
      const auto size = static_cast<std::size_t>(format.data.size());
      // A format that does not fit is passed over, and later ones may still get in: with a limit
      // of 100, sizes 60, 50 and 30 keep the first and the third.
      if (size > room) continue;
      room -= size;
      reading.formats.push_back(std::move(format));
    }
    return done(std::move(reading));
  }
  fetch<ClipboardReading>(
      [maxBytes](std::stop_token stop) {
        auto content = x11::readClipboardContent(maxBytes, ownerPatience, std::move(stop));
        ClipboardReading reading{{}, content.complete};
        for (x11::SelectionBytes& format : content.formats) {
          reading.formats.push_back({std::move(format.format), QByteArray::fromStdString(format.bytes)});
        }
        return reading;
      },
      std::move(done));
}

ClipboardSnapshot QtClipboard::ownSnapshot() const {
  OwnRead own(*reads_);
  ClipboardSnapshot out;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  bool encodedImage = false;
  // Null data gives an empty list, so the loop does not dereference it.
  for (const QString& format : contentFormats(data)) {
    out.push_back(ClipboardFormat{format.toStdString(), data->data(format)});
    encodedImage |= format.startsWith(QLatin1String("image/"));
  }
  // An image this process put there is held as a picture, not as bytes of a format.
  if (data && data->hasImage() && !encodedImage) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (qvariant_cast<QImage>(data->imageData()).save(&buffer, "PNG")) out.push_back(ClipboardFormat{"image/png", png});
  }
  return out;
}

void QtClipboard::restore(const ClipboardSnapshot& snapshot) {
  // An empty snapshot means the clipboard held nothing, so it is cleared rather than given empty
  // content.
  if (snapshot.empty()) {
    offer(clipboard_, nullptr, QClipboard::Clipboard);
    return;
  }
  auto* data = offered();
  QImage image;
  for (const ClipboardFormat& format : snapshot) {
    data->setData(QString::fromStdString(format.mimeType), format.data);
    // The first image format that decodes becomes the picture; later ones are stored without being
    // decoded.
    if (image.isNull() && format.mimeType.starts_with("image/")) image = QImage::fromData(format.data);
  }
  // Readers in this process ask for a picture; other programs get the bytes as they were.
  if (!image.isNull()) data->setImageData(image);
  // Restored content is marked as transient, as writeText does on request. A marker already in the
  // snapshot is replaced, not doubled.
  data->setData(QString::fromLatin1(transientClipboardType.data(), transientClipboardType.size()), {});
  offer(clipboard_, data, QClipboard::Clipboard);
}

void QtClipboard::readSelectedText(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Without a primary selection the answer is an empty string, as when nothing is selected;
  // nullopt is kept for an owner that did not answer.
  if (!clipboard->supportsSelection()) return done(std::string());
  if (heldHere(QClipboard::Selection)) {
    std::string selected;
    {
      OwnRead own(*reads_);
      selected = clipboard->text(QClipboard::Selection).toStdString();
    }
    return done(clippedText(std::move(selected), maxBytes));
  }
  fetch<std::optional<std::string>>(
      [maxBytes](std::stop_token stop) -> std::optional<std::string> {
        auto read = x11::readSelectionText(x11::SelectionName::primary, maxBytes, ownerPatience, std::move(stop));
        if (!read.answered) return std::nullopt;
        return read.text.value_or("");
      },
      std::move(done));
}

void QtClipboard::writeSelectedText(std::string_view text) {
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  QMimeData* data = nullptr;
  // For empty text `data` stays null, and offer() then gives the selection up.
  if (!text.empty()) {
    data = offered();
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  offer(selection_, data, QClipboard::Selection);
}

QMimeData* QtClipboard::offered() const { return new CountedMimeData(reads_); }

bool QtClipboard::holdsOwnContent() const {
  // `written` turns null once Qt deletes the content. Without this test, a null from Qt would
  // compare equal to it and pass for our own.
  return clipboard_.written &&
         QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard) == clipboard_.written.data();
}

bool QtClipboard::holds(const Changes& changes, std::int64_t count, QClipboard::Mode mode) {
  // `count` is the counter as the caller read it after its write. If that was 7, the write holds
  // only while the counter is still 7 and Qt still returns the same object.
  return changes.count == count && changes.written &&
         QGuiApplication::clipboard()->mimeData(mode) == changes.written.data();
}

// Null gives the selection up.
void QtClipboard::offer(Changes& changes, QMimeData* data, QClipboard::Mode mode) {
  // The counter and the pointer are set before Qt is called, because its change signal may come
  // during that call and observers must already find the new state.
  ++changes.count;
  changes.written = data;
  if (data) {
    // Qt takes ownership of the content here; `written` only watches it.
    QGuiApplication::clipboard()->setMimeData(data, mode);
  } else {
    QGuiApplication::clipboard()->clear(mode);
  }
}

}  // namespace vesk

#pragma once
// Asks the session's file manager (org.freedesktop.FileManager1) to show items or their
// properties, and its previewer (org.gnome.NautilusPreviewer) to preview a file, without
// waiting for either. Main thread only; the fallback runs on the main thread
// when no file manager answers, and never once this object is gone.
#include <functional>

#include <QDBusMessage>
#include <QObject>
#include <QString>

namespace vesk {

class FileManagerClient final : public QObject {
 public:
  // `method` is "ShowItems", "ShowFolders" or "ShowItemProperties"; `uri` one file URI.
  void call(const QString& method, const QString& uri, std::function<void()> whenUnavailable);
  // `uri` one file URI, shown in the previewer's own window.
  void preview(const QString& uri, std::function<void()> whenUnavailable);

 private:
  // Sends `message`; `whenUnavailable` runs when it comes back as an error (nobody owns the
  // name, or the owner refused).
  void send(const QDBusMessage& message, std::function<void()> whenUnavailable);
};

}  // namespace vesk

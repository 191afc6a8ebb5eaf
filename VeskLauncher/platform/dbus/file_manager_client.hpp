#pragma once
// Asks the session's file manager (org.freedesktop.FileManager1) to show items or their
// properties, without waiting for it. Main thread only; the fallback runs on the main thread
// when no file manager answers, and never once this object is gone.
#include <functional>

#include <QObject>
#include <QString>

namespace vesk {

class FileManagerClient final : public QObject {
 public:
  // `method` is "ShowItems", "ShowFolders" or "ShowItemProperties"; `uri` one file URI.
  void call(const QString& method, const QString& uri, std::function<void()> whenUnavailable);
};

}  // namespace vesk

#pragma once
// Hands a folder or an address to the desktop's default handler (the file manager, the
// browser). Main thread only. Whether the handler managed is not reported: the desktop shows
// its own message when it fails. The application uses QDesktopServices (QtDesktopOpener);
// tests use RecordingDesktopOpener.
#include <QUrl>

namespace vesk {

class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // A folder is given as a file URL (QUrl::fromLocalFile).
  virtual void open(const QUrl& target) = 0;
};

}  // namespace vesk

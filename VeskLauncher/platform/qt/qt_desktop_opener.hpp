#pragma once
// Opens folders and addresses through QDesktopServices (xdg-open and the portals behind
// it). Main thread only.
#include "platform/desktop_opener.hpp"

namespace vesk {

class QtDesktopOpener final : public DesktopOpener {
 public:
  void open(const QUrl& target) override;
};

}  // namespace vesk

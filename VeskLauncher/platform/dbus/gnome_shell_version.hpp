#pragma once
// GNOME Shell's version, asked once on the session bus (the ShellVersion property of
// org.gnome.Shell) without waiting for it: the answer comes later on the main thread. Main
// thread only.
#include <functional>
#include <optional>
#include <string_view>

#include <QObject>

namespace vesk {

// The major part of a version such as "47.2" or "3.38.4"; nothing for text that starts with
// no number.
std::optional<int> majorVersion(std::string_view version);

class GnomeShellVersion final : public QObject {
 public:
  explicit GnomeShellVersion(QObject* parent = nullptr) : QObject(parent) {}
  // Calls `answer` once with the major version, or with nothing where no GNOME Shell answers
  // (another desktop, a bare mutter) or there is no session bus. A later ask replaces the
  // earlier one's answer; nothing is called once this object is gone.
  void ask(std::function<void(std::optional<int>)> answer);
};

}  // namespace vesk

#pragma once
// How much of a notice is kept, shown and said, wherever it goes: its title or body may be a
// script's output of megabytes or a file's name holding controls. Everything that posts or
// shows a notice shapes it here, before it queues, lays out, escapes or sends any of it. Pure;
// any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

struct NoticeText {
  std::string title;
  std::string body;
  bool operator==(const NoticeText&) const = default;
};

// The most of a title or a body that is kept when it is posted: two of them and the words
// around them go on one line to standard error uncut.
inline constexpr std::size_t kLongestKeptNoticePart = 30 * 1024;

// What is kept of a notice when it is posted: each part whole up to kLongestKeptNoticePart,
// else cut there, saying how much was left out.
NoticeText keptNotice(std::string_view title, std::string_view body);

// What a window, a tray's message or a notification server shows of a notice: the title's first
// 2 lines and 200 bytes, the body's first 6 lines and 600 bytes ("…" where cut), controls and
// marks that reorder text shown escaped (text::escapedControls), line feeds kept.
NoticeText shownNotice(std::string_view title, std::string_view body);

// A line for standard error that names the launcher once: "Vesk Launcher: " and `said`, or
// `said` alone where it begins with the name ("Vesk Launcher runs without a tray icon: …").
std::string launcherErrorLine(std::string_view said);

// The one line standard error gets for a notice: the title and body joined by ": " (either
// alone where the other is empty), as launcherErrorLine names it. printErrorLine escapes it.
std::string noticeErrorLine(std::string_view title, std::string_view body);

}  // namespace vesk

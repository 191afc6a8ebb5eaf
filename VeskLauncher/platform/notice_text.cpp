/*
 * Cuts a notice's title and body separately, with one limit for keeping and tighter ones for
 * showing. For standard error, noticeErrorLine joins the two and launcherErrorLine puts the name
 * in front.
 */
#include "platform/notice_text.hpp"

#include "foundation/shown_text.hpp"

namespace vesk {

namespace {

struct Room {
  std::size_t lines;
  std::size_t bytes;
};
constexpr Room kTitleRoom{2, 200};
constexpr Room kBodyRoom{6, 600};

std::string shown(std::string_view part, Room room) {
  // The cut comes first, so only what is left of a huge part is escaped.
  return text::escapedControls(text::firstLines(part, room.lines, room.bytes), text::LineFeeds::kept);
}

}  // namespace

NoticeText keptNotice(std::string_view title, std::string_view body) {
  return {text::cutSayingHowMuch(title, kLongestKeptNoticePart), text::cutSayingHowMuch(body, kLongestKeptNoticePart)};
}

NoticeText shownNotice(std::string_view title, std::string_view body) {
  return {shown(title, kTitleRoom), shown(body, kBodyRoom)};
}

std::string launcherErrorLine(std::string_view said) {
  constexpr std::string_view kName = "Vesk Launcher";
  if (said.starts_with(kName)) return std::string(said);
  std::string line(kName);
  line += ": ";
  line += said;
  return line;
}

std::string noticeErrorLine(std::string_view title, std::string_view body) {
  std::string said(title);
  // With title "Disk" and an empty body the line is "Vesk Launcher: Disk".
  if (!title.empty() && !body.empty()) said += ": ";
  said += body;
  return launcherErrorLine(said);
}

}  // namespace vesk

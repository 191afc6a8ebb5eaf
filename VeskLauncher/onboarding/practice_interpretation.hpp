#pragma once
// What the launcher would do with a text typed into the first-run window's practice field,
// told without doing any of it: nothing is opened, copied, expanded or learned, and no file
// search starts. Everything it reads comes in through PracticeSources, so it runs without
// widgets. Main thread only in the application (it runs the launcher's search there).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/date.hpp"
#include "onboarding/practice_examples.hpp"
#include "platform/launcher_icon.hpp"
#include "search/launcher_results.hpp"
#include "search/number_locale.hpp"

namespace vesk {

struct PracticeInterpretation {
  std::string symbol;                 // shown when there is no image
  std::optional<LauncherIcon> image;  // an application's or a file's icon
  std::string title;
  std::string subtitle;
  bool idle = false;  // the field holds nothing but white space: the row's muted look
};

struct PracticeSources {
  // The launcher's answer to a text typed without a mode prefix.
  std::function<LauncherResults(std::string_view text)> launcherSearch;
  std::size_t clipboardCount = 0;
  // Icons for a result's file and for an installed application (by bundle id); nothing when
  // there is none to show.
  std::function<std::optional<LauncherIcon>(const std::string& path)> fileIcon;
  std::function<std::optional<LauncherIcon>(const std::string& bundleID)> applicationIcon;
  // The application of the first practice example; nothing when this machine has none.
  std::optional<PracticeApplication> application;
  // How the calculator reads and writes numbers, as the launcher does.
  NumberLocale numbers;
  // The moment, locale and time zone that a date expansion shows.
  Date now;
  std::string locale;
  std::string timeZone;
  // Where snippet keywords expand in this session, which the snippet's subtitle says.
  SessionAbilities::Keywords keywords = SessionAbilities::Keywords::everywhere;
};

PracticeInterpretation practiceInterpretation(std::string_view raw, const PracticeSources& sources);

}  // namespace vesk

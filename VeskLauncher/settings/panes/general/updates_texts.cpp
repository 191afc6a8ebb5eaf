/*
 * Composes the Updates group's sentences from values handed in, including the current time and the
 * calendar, so the result depends on the arguments rather than on a clock read here.
 */
#include "settings/panes/general/updates_texts.hpp"

#include "content/relative_time.hpp"
#include "services/update_controller.hpp"

namespace vesk {

namespace {
constexpr const char* kSigned = "Updates are signed and verified before they install.";
}

std::string updatesFootnote(bool isConfigured, const Installation& installation, const std::optional<Date>& lastCheck,
                            Date now, const icu::Calendar& calendar) {
  // Tested first, so a build without a feed names its source even if a last check is stored.
  if (!isConfigured) return updatesFrom(installation);
  if (lastCheck) return "Last checked " + RelativeTime::agoString(*lastCheck, now, calendar) + ". " + kSigned;
  return std::string("Vesk checks once a day. ") + kSigned;
}

std::string versionLabel(const std::string& version) { return "Version " + version; }

std::optional<std::string> availableUpdateDetail(const std::optional<std::string>& availableVersion) {
  if (!availableVersion) return std::nullopt;
  return *availableVersion + " is available";
}

}  // namespace vesk

/*
 * Fills an update feed from build macros and the running program's location, and judges it
 * configured by URL and key alone, whatever the download site.
 */
#include "platform/updater.hpp"

#include "platform/program_folders.hpp"

namespace vesk {

bool UpdateFeed::isConfigured() const {
  auto usable = [](const std::string& value) { return !value.empty() && value.find("$(") == std::string::npos; };
  return usable(feedURL) && usable(publicKey);
}

UpdateFeed UpdateFeed::ofThisBuild() {
  return UpdateFeed{VESK_UPDATE_FEED_URL, VESK_UPDATE_PUBLIC_KEY, VESK_DOWNLOAD_SITE,
                    installationOf(launcherProgramOf(thisExecutable()))};
}

}  // namespace vesk

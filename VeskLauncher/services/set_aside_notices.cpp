/*
 * Turns growth of the model's set-aside list into notifications.
 */
#include "services/set_aside_notices.hpp"

namespace vesk {

// Subscribing may call tell() at once, so subscription_ must stay declared last.
SetAsideNotices::SetAsideNotices(AppModel& model, Notifications& notifications)
    : notifications_(notifications),
      subscription_(model.setAsideFiles.subscribe([this](const std::vector<SetAsideFile>& files) { tell(files); })) {}

void SetAsideNotices::tell(const std::vector<SetAsideFile>& files) {
  // With told_ at 2 and three files, only files[2] is posted.
  for (; told_ < files.size(); ++told_) {
    const SetAsideFile& file = files[told_];
    notifications_.post(file.title(), file.message());
  }
}

}  // namespace vesk

#pragma once
// Tells the user once of each entry of the data folder that the model set aside (a damaged
// or unusable file, a link where a folder should be): a desktop notification naming it and
// where its copy is, which the notifications say on standard error too. Main thread only;
// the model and the notifications outlive it.
#include <cstddef>

#include "model/app_model.hpp"
#include "platform/notifications.hpp"

namespace vesk {

class SetAsideNotices {
 public:
  // Tells at once what the model set aside while it was made, then each entry as it comes.
  SetAsideNotices(AppModel& model, Notifications& notifications);

 private:
  void tell(const std::vector<SetAsideFile>& files);

  Notifications& notifications_;
  std::size_t told_ = 0;  // the entries told so far: the list only grows
  Subscription subscription_;
};

}  // namespace vesk

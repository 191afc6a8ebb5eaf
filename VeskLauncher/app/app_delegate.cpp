#include "app/app_delegate.hpp"

#include "foundation/data_folder.hpp"

namespace vesk {

void AppDelegate::applicationDidFinishLaunching() {
  model_ = std::make_unique<AppModel>(AppModelServices{Paths::dataDirectory(), scheduler_, folderWatcher_, inputTrust_});
}

void AppDelegate::applicationWillTerminate() {
  if (model_) model_->saveAll();
}

}  // namespace vesk

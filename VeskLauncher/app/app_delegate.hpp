#pragma once
// Owns the model and the services for the life of the process and builds them in start-up
// order once the application object exists. Main thread only.
#include <memory>

#include "model/app_model.hpp"
#include "platform/qt/qt_folder_watcher.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/x11/x11_input_trust.hpp"

namespace vesk {

class AppDelegate {
 public:
  AppDelegate() = default;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  void applicationDidFinishLaunching();
  // Writes every store; called when the event loop ends, however it was asked to.
  void applicationWillTerminate();

  AppModel* model() const { return model_.get(); }

 private:
  QtScheduler scheduler_;
  QtFolderWatcher folderWatcher_;
  X11InputTrust inputTrust_;
  std::unique_ptr<AppModel> model_;
};

}  // namespace vesk

#pragma once
// Everything the launcher controller works through: the model, the workflow executor and
// the snippet expander, the desktop's seams and the panel's settings. The application
// delegate (and the tests' fixture) fills one in; all of it outlives the controller.
#include <filesystem>
#include <functional>
#include <memory>

#include "launcher/controller/script_filter_run.hpp"

class QSettings;

namespace vesk {

class ActiveApplicationTracker;
class Alerts;
class Clipboard;
class ColorScheme;
class FileMetadataSearch;
struct FileTypes;
class IconProvider;
class KeyPoster;
class Notifications;
class ProcessLauncher;
class SnippetExpander;
class WorkflowExecutor;
class Workspace;

struct LauncherControllerServices {
  AppModel& model;
  WorkflowExecutor& workflows;
  SnippetExpander& snippets;
  std::function<void()> openPreferences;
  Scheduler& scheduler;
  FileMetadataSearch& fileIndex;
  Clipboard& clipboard;
  KeyPoster& keys;
  ActiveApplicationTracker& applications;
  Workspace& workspace;
  ProcessLauncher& processes;
  Alerts& alerts;
  Notifications& notifications;
  IconProvider& icons;
  const FileTypes& fileTypes;
  const ColorScheme& colorScheme;
  // The application's own settings file (outside the data folder): the panel's position.
  QSettings& positions;
  // The freedesktop thumbnail cache (~/.cache/thumbnails).
  std::filesystem::path thumbnailCache;
  ScriptRunnerFactory scriptRunners = [](const std::filesystem::path& folder) {
    return std::make_shared<ProcessScriptRunner>(folder);
  };
};

}  // namespace vesk

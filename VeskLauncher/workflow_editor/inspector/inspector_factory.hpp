#pragma once
// Makes the workflow editor's side panel: the node inspector for a node that stands in the
// workflow, the workflow settings inspector otherwise. "Delete Node" removes the node with
// its connections; the editor then finds its selection gone and shows the workflow's panel.
// Main thread only; the services outlive every inspector made.
#include "services/workflow_executor.hpp"
#include "ui/shortcut_recorder.hpp"
#include "workflow_editor/canvas/workflow_editor_view.hpp"

namespace vesk {

struct InspectorServices {
  AppModel& model;
  WorkflowExecutor& executor;
  ShortcutRecorderServices recorder;  // its symbols serve the inspectors too
};

InspectorFactory inspectorFactory(InspectorServices services);

}  // namespace vesk

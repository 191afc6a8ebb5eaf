#pragma once
// The controls of a node's kind, one per row of kindRows(): text fields, pickers, the
// shortcut recorder, the script editor, the list items, the paste switch and help lines.
// Each control reads the node afresh and writes only its own field (see editKind). The rows
// are rebuilt when the node's rows change shape (another case, a condition's "Compare to"
// coming or going) and refreshed in place otherwise, so typing keeps focus. Main thread only.
#include <functional>
#include <vector>

#include <QWidget>

#include "ui/shortcut_recorder.hpp"
#include "workflow_editor/inspector/kind_rows.hpp"
#include "workflow_editor/inspector/node_source.hpp"

class QVBoxLayout;

namespace vesk {

class KindEditor final : public QWidget {
 public:
  KindEditor(const NodeSource& source, ShortcutRecorderServices services, QWidget* parent = nullptr);

  void refresh();
  // The row widgets, top to bottom, and the control that edits `field` (null without one).
  std::vector<QWidget*> rowWidgets() const;
  QWidget* control(KindField field) const;

 private:
  struct Shown {
    KindRow row;
    QWidget* widget;
    QWidget* control;
    std::function<void(const KindRow&)> refresh;
  };
  void rebuild(const WorkflowNode& node, const std::vector<KindRow>& rows);
  Shown make(const KindRow& row, std::size_t caseIndex);

  const NodeSource& source_;
  ShortcutRecorderServices services_;
  QVBoxLayout* column_ = nullptr;
  std::optional<std::size_t> shownCase_;
  std::vector<Shown> shown_;
};

}  // namespace vesk

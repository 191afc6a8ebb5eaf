/*
 * Turns the rows computed for a node's kind into widgets and keeps them in step with the workflow.
 * refresh() computes the rows afresh, then either updates the shown widgets or has rebuild()
 * replace them through make(). A control that edits is given a pair of closures: one looks the
 * node up and reads a field, the other writes through editKind with the case index the row was
 * built for. The closures refer to the NodeSource, which therefore has to outlive this widget.
 */
#include "workflow_editor/inspector/kind_editor.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/choice_menu.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"
#include "workflow_editor/inspector/inspector_field.hpp"
#include "workflow_editor/inspector/list_items_editor.hpp"
#include "workflow_editor/inspector/script_editor.hpp"

namespace vesk {
namespace {

using Control = KindRow::Control;

QStringList qtTitles(const std::vector<std::string>& titles) {
  QStringList out;
  for (const auto& title : titles) out << QString::fromStdString(title);
  return out;
}

// A caption above a control, both at the leading edge.
QWidget* captioned(const std::string& caption, QWidget* control, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::compact);
  stack->addWidget(new TokenLabel(QString::fromStdString(caption), &SettingsTokens::fg2, kitFont(textSize::callout),
                                  TokenLabel::Lines::one, column));
  // Menus, recorders and script editors arrive without a parent; this makes the column their
  // owner.
  control->setParent(column);
  stack->addWidget(control);
  return column;
}

// The text `field` of the node's kind, read afresh and written while the kind is of case
// `caseIndex`.
Binding<std::string> textBinding(const NodeSource& source, KindField field, std::size_t caseIndex) {
  // The pointer from textField is used at once and not kept, because the node is looked up again
  // at each read. A missing node, or a kind without the field, reads as an empty string.
  return {[&source, field] {
            const WorkflowNode* node = source.node();
            const std::string* value = node ? textField(node->kind, field) : nullptr;
            return value ? *value : std::string();
          },
          [&source, field, caseIndex](const std::string& value) {
            source.editKind(caseIndex, [&](NodeKind& kind) {
              // Looked up again inside the edit, since this is the kind being changed; if it has
              // no such field, nothing is written.
              if (std::string* target = textField(kind, field)) *target = value;
            });
          }};
}

// The shape of a list of rows: which control edits which field. Texts may change in place.
bool sameShape(const std::vector<KindRow>& a, const std::vector<KindRow>& b) {
  // Captions and placeholders are not compared, so a change in them alone is a refresh in place.
  // Choices are compared because a picker's titles and closures are fixed when it is built.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].control != b[i].control || a[i].field != b[i].field || a[i].choices != b[i].choices) return false;
  return true;
}

}  // namespace

KindEditor::KindEditor(const NodeSource& source, ShortcutRecorderServices services, QWidget* parent)
    : QWidget(parent), source_(source), services_(services) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(spacing::section);
  // shownCase_ is still empty and so differs from any case index, which makes this first call
  // build the rows.
  refresh();
}

std::vector<QWidget*> KindEditor::rowWidgets() const {
  std::vector<QWidget*> widgets;
  for (const Shown& shown : shown_) widgets.push_back(shown.widget);
  return widgets;
}

QWidget* KindEditor::control(KindField field) const {
  // A help row has a label and edits nothing, so it is passed over whatever its field says.
  for (const Shown& shown : shown_)
    if (shown.row.control != Control::help && shown.row.field == field) return shown.control;
  return nullptr;
}

void KindEditor::refresh() {
  const WorkflowNode* node = source_.node();
  const Workflow* workflow = source_.workflow();
  // Without the node or its workflow no rows can be computed; those already shown stay as they
  // are.
  if (!node || !workflow) return;
  const auto rows = kindRows(node->kind, workflow->name);
  std::vector<KindRow> current;
  for (const Shown& shown : shown_) current.push_back(shown.row);
  // Two kinds can have rows of the same shape, but the closures carry the case index they were
  // built with, so a change of case alone also forces a rebuild.
  if (shownCase_ != node->kind.payload.index() || !sameShape(rows, current)) return rebuild(*node, rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    shown_[i].row = rows[i];
    shown_[i].refresh(rows[i]);
  }
}

void KindEditor::rebuild(const WorkflowNode& node, const std::vector<KindRow>& rows) {
  for (const Shown& shown : shown_) {
    column_->removeWidget(shown.widget);
    shown.widget->hide();
    shown.widget->deleteLater();  // a control may be inside its own signal
  }
  // Drops the refresh closures too, which hold raw pointers to the widgets now awaiting deletion.
  shown_.clear();
  // Set before the loop, because make() gets its case index from here.
  shownCase_ = node.kind.payload.index();
  for (const KindRow& row : rows) {
    Shown shown = make(row, *shownCase_);
    column_->addWidget(shown.widget);
    shown_.push_back(std::move(shown));
  }
}

KindEditor::Shown KindEditor::make(const KindRow& row, std::size_t caseIndex) {
  // The closures below capture this local reference by reference; that binds them to the
  // NodeSource itself, so they stay valid after make() returns.
  const NodeSource& source = source_;
  const KindField field = row.field;
  switch (row.control) {
    case Control::text: {
      auto* widget = new InspectorField(QString::fromStdString(row.caption), textBinding(source, field, caseIndex),
                                        row.placeholder, row.monospaced, row.multiline, this);
      return {row, widget, widget, [widget](const KindRow& now) {
                // The prompt can change while the row keeps its shape, so it is taken from the new
                // row each time.
                widget->setPrompt(now.placeholder);
                widget->refresh();
              }};
    }
    case Control::picker: {
      // The menu lists the row's choices; its index is a position among them.
      Binding<std::optional<std::size_t>> choice{
          [&source, field, choices = row.choices]() -> std::optional<std::size_t> {
            const WorkflowNode* node = source.node();
            const auto held = node ? choiceIndex(node->kind, field) : std::nullopt;
            // `held` may be empty here; an empty optional equals no element, so the search then
            // runs to the end.
            const auto at = std::find(choices.begin(), choices.end(), held);
            if (!held || at == choices.end()) return std::nullopt;
            // Converts a table index to a menu position: with choices {0, 2, 3}, a held index 2 is
            // shown as position 1.
            return static_cast<std::size_t>(at - choices.begin());
          },
          [&source, field, caseIndex, choices = row.choices](const std::optional<std::size_t>& position) {
            if (!position || *position >= choices.size()) return;
            // The way back: with choices {0, 2, 3}, picking position 2 stores table index 3.
            source.editKind(caseIndex, [&](NodeKind& kind) { setChoice(kind, field, choices[*position]); });
          }};
      std::vector<std::string> titles;
      // choiceTitles() covers the whole enumeration, so it is read by table index and not by menu
      // position.
      for (std::size_t index : row.choices) titles.push_back(choiceTitles(field)[index]);
      auto* menu = new ChoiceMenu(QString::fromStdString(row.caption), qtTitles(titles), choice);
      menu->setFont(kitFont(textSize::subhead));
      return {row, captioned(row.caption, menu, this), menu, [menu](const KindRow&) { menu->refresh(); }};
    }
    case Control::shortcut: {
      // A missing node, a node of another kind and an unset shortcut all read as no combo. Writing
      // an empty value clears the shortcut.
      Binding<std::optional<KeyCombo>> combo{[&source]() -> std::optional<KeyCombo> {
                                               const WorkflowNode* node = source.node();
                                               const auto* hotkey = node ? node->kind.as<NodeKind::Hotkey>() : nullptr;
                                               return hotkey ? hotkey->combo : std::nullopt;
                                             },
                                             [&source, caseIndex](const std::optional<KeyCombo>& value) {
                                               source.editKind(caseIndex, [&](NodeKind& kind) {
                                                 if (auto* hotkey = kind.as<NodeKind::Hotkey>()) hotkey->combo = value;
                                               });
                                             }};
      auto* recorder = new ShortcutRecorder(combo, true, services_);
      return {row, captioned(row.caption, recorder, this), recorder,
              [recorder](const KindRow&) { recorder->refresh(); }};
    }
    case Control::script: {
      auto* editor = new ScriptEditor(textBinding(source, KindField::script, caseIndex));
      return {row, captioned(row.caption, editor, this), editor, [editor](const KindRow&) { editor->refresh(); }};
    }
    case Control::items: {
      // The items are read and written as a whole list, so changing one item replaces the complete
      // vector in the node.
      Binding<std::vector<ListFilterItem>> items{[&source] {
                                                   const WorkflowNode* node = source.node();
                                                   const auto* filter =
                                                       node ? node->kind.as<NodeKind::ListFilter>() : nullptr;
                                                   return filter ? filter->items : std::vector<ListFilterItem>{};
                                                 },
                                                 [&source, caseIndex](const std::vector<ListFilterItem>& value) {
                                                   source.editKind(caseIndex, [&](NodeKind& kind) {
                                                     if (auto* filter = kind.as<NodeKind::ListFilter>())
                                                       filter->items = value;
                                                   });
                                                 }};
      auto* editor = new ListItemsEditor(items, services_.symbols, this);
      return {row, editor, editor, [editor](const KindRow&) { editor->refresh(); }};
    }
    case Control::paste: {
      auto* line = new QWidget(this);
      auto* layout = new QHBoxLayout(line);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(new TokenLabel(QString::fromStdString(row.caption), &SettingsTokens::fg,
                                       kitFont(textSize::subhead), TokenLabel::Lines::one, line));
      // The stretch takes up the spare width and so pushes the switch to the trailing edge.
      layout->addStretch(1);
      auto* toggle = new VeskSwitch(line);
      // The caption is a separate label, so the switch needs the text as its own accessible name.
      toggle->setAccessibleName(QString::fromStdString(row.caption));
      layout->addWidget(toggle);
      toggle->bind(Binding<bool>{[&source] {
                                   const WorkflowNode* node = source.node();
                                   const auto* copy = node ? node->kind.as<NodeKind::CopyToClipboard>() : nullptr;
                                   return copy && copy->paste;
                                 },
                                 [&source, caseIndex](const bool& on) {
                                   source.editKind(caseIndex, [&](NodeKind& kind) {
                                     if (auto* copy = kind.as<NodeKind::CopyToClipboard>()) copy->paste = on;
                                   });
                                 }});
      return {row, line, toggle, [toggle](const KindRow&) { toggle->refresh(); }};
    }
    case Control::help: {
      auto* label = new TokenLabel(QString::fromStdString(row.caption), &SettingsTokens::fg3,
                                   kitFont(textSize::footnote), TokenLabel::Lines::wrapped, this);
      // Angle brackets in a help text appear as typed instead of being read as rich text.
      label->setTextFormat(Qt::PlainText);
      return {row, label, label, [label](const KindRow& now) { label->setText(QString::fromStdString(now.caption)); }};
    }
  }
  // Reached when row.control matches no case. The empty widget keeps one shown entry per row,
  // which refresh() relies on when it pairs them by index, and the empty closure keeps that entry
  // callable.
  return {row, new QWidget(this), nullptr, [](const KindRow&) {}};
}

}  // namespace vesk

/*
 * Lists the connections leaving the inspected node, each row with its target's name, a modifier
 * menu and a remove button. Refresh compares a key of what the rows show with the last one built,
 * and then either updates the menus in place or rebuilds all rows. The controls keep only a
 * connection id and go back to the node source for each read and edit, so they act on the workflow
 * as it stands.
 */
#include "workflow_editor/inspector/connections_section.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/buttons.hpp"
#include "ui/choice_menu.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/connection_rows.hpp"
#include "workflow_editor/inspector/inspector_card.hpp"

namespace vesk {

ConnectionsSection::ConnectionsSection(const NodeSource& source, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), source_(source), symbols_(symbols) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::compact);
  stack->addWidget(
      new TokenLabel("Connections", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one, this));
  card_ = new InspectorCard(this);
  stack->addWidget(card_);
  refresh();
}

void ConnectionsSection::refresh() {
  const Workflow* workflow = source_.workflow();
  const WorkflowNode* node = source_.node();
  // Without a workflow or node the list is empty, so the loops below that dereference both do not
  // run.
  const auto connections = workflow && node ? outgoing(*workflow, node->id) : std::vector<WorkflowConnection>{};
  setVisible(!connections.empty());

  // Three entries per connection: id, badge and target name, such as "c1", "T", "Open page". The
  // modifier is left out on purpose of the comparison, so changing it refreshes the existing menus
  // and does not replace the one in use.
  std::vector<std::string> key;
  for (const auto& connection : connections) {
    key.push_back(connection.id);
    key.push_back(portBadge(node->kind, connection.fromPort).value_or(""));
    key.push_back(nodeLabel(*workflow, connection.to));
  }
  if (key == shownKey_) {
    for (const Row& row : rows_) row.modifier->refresh();
    return;
  }
  shownKey_ = key;
  // The card's lines and the rows pointing into them are dropped together, so no row refers to a
  // widget of the old list.
  card_->clear();
  rows_.clear();

  QStringList labels;
  for (auto modifier : modifierChoices()) labels << QString::fromStdString(modifierLabel(modifier));
  for (const auto& connection : connections) {
    // Copied for the handlers, which run long after the local connections list is gone.
    const std::string id = connection.id;
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(spacing::regular);
    TokenLabel* badge = nullptr;
    if (auto text = portBadge(node->kind, connection.fromPort)) {
      badge = new TokenLabel(QString::fromStdString(*text), &SettingsTokens::fg2,
                             kitFont(textSize::caption, QFont::Bold), TokenLabel::Lines::one, line);
      layout->addWidget(badge);
    }
    layout->addWidget(new SymbolView(symbols_, "arrow.right", 11, &SettingsTokens::fg3, QSize(12, 16), line));
    auto* target = new TokenLabel(QString::fromStdString(nodeLabel(*workflow, connection.to)), &SettingsTokens::fg,
                                  kitFont(textSize::subhead), TokenLabel::Lines::one, line);
    // Node names are the user's text; markup in them is to be shown as typed.
    target->setTextFormat(Qt::PlainText);
    // An ignored width hint lets a long name give way to the menu and button and not widen the
    // panel.
    target->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(target, 1);
    layout->addSpacing(4);
    // The handlers hold this by reference, so the node source must outlive the row's controls.
    const NodeSource& source = source_;
    auto* modifier = new ChoiceMenu(
        "Modifier", labels,
        Binding<std::optional<std::size_t>>{
            [&source, id]() -> std::optional<std::size_t> {
              const Workflow* workflow = source.workflow();
              const auto held = workflow ? connectionModifier(*workflow, id) : ConnectionModifier::none;
              const auto& choices = modifierChoices();
              // The position in modifierChoices, which is also the order of the labels: shift
              // gives 3.
              return static_cast<std::size_t>(std::find(choices.begin(), choices.end(), held) - choices.begin());
            },
            [&source, id](const std::optional<std::size_t>& index) {
              const auto& choices = modifierChoices();
              // No choice, or an index beyond the list, leaves the workflow untouched.
              if (!index || *index >= choices.size()) return;
              source.editWorkflow([&](Workflow& workflow) { setConnectionModifier(workflow, id, choices[*index]); });
            }},
        line);
    modifier->setFont(kitFont(textSize::caption));
    modifier->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    modifier->setFixedWidth(84);
    layout->addWidget(modifier);
    auto* remove = new SymbolButton(symbols_, "xmark.circle", 13, &SettingsTokens::fg2, QSize(18, 18), line);
    remove->setToolTip("Remove connection");
    // With this section as context, the connection ends when the section is destroyed.
    QObject::connect(remove, &QAbstractButton::clicked, this, [&source, id] {
      source.editWorkflow([&](Workflow& workflow) { workflow.removeConnection(id); });
    });
    layout->addWidget(remove);
    card_->addChild(line);
    rows_.push_back(Row{id, badge, target, modifier, remove});
  }
}

}  // namespace vesk

// The node inspector's connections list over the model.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/workflow_editor/inspector/inspector_fixture.hpp"
#include "ui/buttons.hpp"
#include "ui/choice_menu.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/connections_section.hpp"
#include "workflow_editor/inspector/inspector_card.hpp"

namespace vesk::testing {
namespace {

using Modifier = ConnectionModifier;

// Drives the connections section of a real node inspector and checks both what its rows show and
// what they write to the model. The fixture stores one workflow whose node n0 has three outgoing
// connections and one incoming, so a row's index differs from the connection's index in the model.
// Edits go through a row's menu or remove button, and the results are read back from the model,
// not from the widgets.
class ConnectionsList : public InspectorTest {
 protected:
  void SetUp() override {
    store({NodeKind::Condition{}, NodeKind::LargeType{}, NodeKind::RunScript{}, NodeKind::Keyword{}}, "w", "W",
          {{"c1", "n0", "false", "n1", Modifier::none},
           {"c2", "n3", "out", "n0", Modifier::none},
           {"c3", "n0", "true", "n2", Modifier::command},
           {"c4", "n0", "true", "gone", Modifier::none}});
  }
  std::vector<Modifier> modifiers() {
    std::vector<Modifier> out;
    for (const auto& c : model().workflows.get()[0].connections) out.push_back(c.modifier);
    return out;
  }
};

TEST_F(ConnectionsList, AConditionsRowsReadTFInListOrderAndAMissingTargetReadsQuestionMark) {
  // The note is set before the inspector is built, so the row can read it at once; it takes the
  // place of the kind's title as the target's label.
  model().updateNode("w", "n2", [](WorkflowNode& n) { n.note = "Script"; });
  auto inspector = nodeInspector("w", "n0");
  const auto& rows = inspector->connections()->rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(inspector->connections()->isVisible());
  std::vector<std::pair<QString, QString>> shown;
  for (const auto& row : rows) shown.emplace_back(row.badge->text(), row.target->text());
  EXPECT_EQ(shown, (std::vector<std::pair<QString, QString>>{{"F", "Large Type"}, {"T", "Script"}, {"T", "?"}}));
  EXPECT_EQ(rows[1].modifier->currentText(), "Ctrl held");
  EXPECT_EQ(rows[1].modifier->width(), 84);
  EXPECT_EQ(rows[0].remove->toolTip(), "Remove connection");
  // Hairlines stand only between rows, so three rows give two.
  EXPECT_EQ(inspector->connections()->card()->separatorLines().size(), 2u);
}

TEST_F(ConnectionsList, NoOutgoingConnectionsNoSectionAndNoBadgeForOnePort) {
  auto target = nodeInspector("w", "n1");  // incoming only
  EXPECT_FALSE(target->connections()->isVisible());
  auto keyword = nodeInspector("w", "n3");
  ASSERT_EQ(keyword->connections()->rows().size(), 1u);
  // The badge pointer is null when the kind has a single port, so code that walks the rows must
  // check it first.
  EXPECT_EQ(keyword->connections()->rows()[0].badge, nullptr);
  EXPECT_EQ(keyword->connections()->rows()[0].target->text(), "Condition");
}

TEST_F(ConnectionsList, HeldKeysChangeOnlyTheirConnectionAndRemoveTakesOnlyItsOwn) {
  auto inspector = nodeInspector("w", "n0");
  // Row 2 is c4, which is index 3 in the model, because the incoming c2 gets no row. This pointer
  // is used again after the first write, so a modifier change must not replace the row's menu.
  ChoiceMenu* menu = inspector->connections()->rows()[2].modifier;
  const int shift = menu->findText("Shift held");
  ASSERT_EQ(shift, 3);
  menu->setCurrentIndex(shift);
  // The signal is emitted by hand to stand for the user's choice, after the index is set so that
  // menu and signal agree.
  emit menu->activated(shift);
  EXPECT_EQ(modifiers(), (std::vector<Modifier>{Modifier::none, Modifier::none, Modifier::command, Modifier::shift}));
  // Super, the last choice, is the stored control modifier.
  const int super = menu->findText("Super held");
  ASSERT_EQ(super, 4);
  menu->setCurrentIndex(super);
  emit menu->activated(super);
  EXPECT_EQ(modifiers(), (std::vector<Modifier>{Modifier::none, Modifier::none, Modifier::command, Modifier::control}));
  EXPECT_EQ(menu->currentText(), "Super held");

  inspector->connections()->rows()[0].remove->click();
  // Pending events run before the rows are counted, so a deferred rebuild of the list has happened
  // by then.
  QApplication::processEvents();
  EXPECT_EQ(ids(model().workflows.get()[0].connections), (std::vector<std::string>{"c2", "c3", "c4"}));
  EXPECT_EQ(model().workflows.get()[0].nodes.size(), 4u);
  EXPECT_EQ(inspector->connections()->rows().size(), 2u);
}

}  // namespace
}  // namespace vesk::testing

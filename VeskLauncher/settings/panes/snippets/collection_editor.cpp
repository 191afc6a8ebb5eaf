/*
 * Builds a form that edits one collection of the model, found by its id. An edit travels from a
 * widget through the binding that collectionField makes for one member of the collection. The way
 * back is refresh(), which looks the collection up and copies its values into the widgets. Nothing
 * here subscribes to the model, so the owner has to call refresh() after a change made elsewhere.
 */
#include "settings/panes/snippets/collection_editor.hpp"

#include <QVBoxLayout>

#include "settings/panes/snippets/bound_text_field.hpp"
#include "settings/panes/snippets/rounded_box.hpp"
#include "settings/panes/snippets/snippet_bindings.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk {

CollectionEditor::CollectionEditor(AppModel& model, std::string collectionID, AppListServices apps, QWidget* parent)
    : QWidget(parent), model_(model), id_(std::move(collectionID)) {
  setObjectName("collectionEditor");
  auto* form = SettingsForm::filling(*this);

  auto* headingBox = new QWidget;
  auto* headingLines = new QVBoxLayout(headingBox);
  headingLines->setContentsMargins(4, 14, 4, 0);
  headingLines->setSpacing(spacing::tight);
  // Created empty: refresh() gives it the collection's name.
  heading_ =
      new TokenLabel("", &SettingsTokens::fg, kitFont(textSize::title3, QFont::DemiBold), TokenLabel::Lines::one);
  headingLines->addWidget(heading_);
  headingLines->addWidget(new TokenLabel("Choose a snippet in the list to edit it.", &SettingsTokens::fg3,
                                         kitFont(textSize::callout), TokenLabel::Lines::wrapped));
  form->add(headingBox);

  auto* collection = new SettingsGroup(
      QString("Collection"),
      QString("A prefix like ; stops snippets from expanding by accident while you type ordinary words."));
  auto* nameRow = new SettingsRow("Name", std::nullopt);
  // The bindings take id_, not the collectionID parameter, which the initialiser list has already
  // moved from. A pointer to member tells each binding which field of the collection it edits.
  name_ = boundTextField("", kitFont(textSize::body), "Name", collectionField(model_, id_, &SnippetCollection::name));
  nameRow->addTrailing(fieldBox(name_, 200));
  collection->addRow(nameRow);
  enabled_ = new SwitchRow("Enabled", QString("Off stops every snippet in this collection from expanding."),
                           collectionField(model_, id_, &SnippetCollection::isEnabled));
  collection->addRow(enabled_);
  auto* prefixRow = new SettingsRow("Keyword prefix", QString("Typed before every keyword, e.g. ;"));
  prefix_ = boundTextField("e.g. ;", kitMonospacedFont(textSize::body), "Keyword prefix",
                           collectionField(model_, id_, &SnippetCollection::prefix));
  prefixRow->addTrailing(fieldBox(prefix_, 120));
  collection->addRow(prefixRow);
  auto* suffixRow = new SettingsRow("Keyword suffix", QString("Typed after every keyword. Usually empty."));
  suffix_ = boundTextField("none", kitMonospacedFont(textSize::body), "Keyword suffix",
                           collectionField(model_, id_, &SnippetCollection::suffix));
  suffixRow->addTrailing(fieldBox(suffix_, 120));
  collection->addRow(suffixRow);
  form->add(collection);

  auto* appsGroup = new SettingsGroup(QString("Don't expand in these apps"), std::nullopt);
  // The rows go into the group's card and share one binding to the whole identifier list, unlike
  // the text fields, which each have a binding to a single string.
  excluded_ = new AppListRows(
      *appsGroup->card(), collectionField(model_, id_, &SnippetCollection::excludedBundleIDs), apps,
      AppListStyle{
          .bundleIDLine = true, .removeAtPosition = true, .placeholder = {"app.dashed", &SettingsTokens::fg3}});
  form->add(appsGroup);
  // The fields were made without text, so this fills them before the editor is first shown.
  refresh();
}

// Finds the collection anew on each call: a pointer kept from an earlier one could dangle once the
// model's list is replaced.
void CollectionEditor::refresh() {
  const SnippetCollection* collection = findCollection(model_, id_);
  if (!collection) return;  // the pane replaces an editor whose collection went
  heading_->setText(QString::fromStdString(collection->name.empty() ? "Collection" : collection->name));
  name_->showText(QString::fromStdString(collection->name));
  // The switch was given its whole binding and reads the value itself. The text fields kept only
  // the setter, so they are handed their text.
  enabled_->control()->refresh();
  prefix_->showText(QString::fromStdString(collection->prefix));
  suffix_->showText(QString::fromStdString(collection->suffix));
  excluded_->refresh();
}

}  // namespace vesk

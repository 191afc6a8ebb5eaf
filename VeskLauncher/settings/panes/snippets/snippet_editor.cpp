/*
 * Builds a scrolling column of sections whose fields are bound to the model by the two ids, and
 * fills them from the model in refresh(). Edits travel from a widget through its binding, or
 * through updateSnippetOf, into the model; they don't touch the other widgets. Only the
 * constructor calls refresh() here, so the owner has to call it after each change of the model for
 * the preview, heading and switches to follow.
 */
#include "settings/panes/snippets/snippet_editor.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/panes/agents/selectable_label.hpp"
#include "settings/panes/snippets/bound_text_field.hpp"
#include "settings/panes/snippets/rounded_box.hpp"
#include "settings/panes/snippets/snippet_bindings.hpp"
#include "settings/panes/snippets/snippet_text_edit.hpp"
#include "settings/panes/snippets/snippet_texts.hpp"
#include "settings/panes/snippets/token_chip.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/layouts.hpp"
#include "ui/review.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk {

namespace {

TokenLabel* caption(const QString& text) {
  return new TokenLabel(text, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one);
}

}  // namespace

SnippetEditor::SnippetEditor(AppModel& model, std::string collectionID, std::string snippetID, SymbolIcons& symbols,
                             QWidget* parent)
    : QScrollArea(parent),
      model_(model),
      collectionID_(std::move(collectionID)),
      snippetID_(std::move(snippetID)),
      symbols_(symbols) {
  setObjectName("snippetEditor");
  setFrameShape(QFrame::NoFrame);
  // The body takes the viewport's width, so with the horizontal scroll bar off the wrapped texts
  // reflow instead of running out of sight.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 18, 24, 24);
  column->setSpacing(spacing::group);

  banner_ = new AgentReviewBanner(
      "snippet", [this] { approve(); }, symbols_);
  column->addWidget(banner_);
  column->addWidget(makeNameAndKeyword());
  column->addWidget(makeText());
  column->addWidget(makePreview());
  column->addWidget(makeOptions());
  // Takes up the spare height, which would otherwise be spread among the sections.
  column->addStretch(1);
  setWidget(body);
  // This has to come after setWidget, which takes ownership of the body and turns its background
  // filling on.
  body->setAutoFillBackground(false);  // the pane paints the background
  viewport()->setAutoFillBackground(false);
  // Comes last because refresh() uses widgets from every section without checking them for null.
  refresh();
}

// The name column has the stretch and takes all the width that the fixed keyword column leaves.
QWidget* SnippetEditor::makeNameAndKeyword() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::wide);

  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(spacing::compact);
  nameColumn->addWidget(caption("Name"));
  name_ = boundTextField("Snippet name", kitFont(textSize::body), "Name",
                         snippetField(model_, collectionID_, snippetID_, &Snippet::name));
  name_->setObjectName("snippetName");
  nameColumn->addWidget(fieldBox(name_));
  row->addLayout(nameColumn, 1);

  auto* keywordBox = new QWidget;
  // Prefix, keyword and suffix share this width: less the field's insets, 180 - 18 = 162 points
  // are left for the three together.
  keywordBox->setFixedWidth(180);
  auto* keywordColumn = new QVBoxLayout(keywordBox);
  keywordColumn->setContentsMargins(0, 0, 0, 0);
  keywordColumn->setSpacing(spacing::compact);
  keywordColumn->addWidget(caption("Keyword"));
  prefix_ = new TokenLabel("", &SettingsTokens::fg3, kitMonospacedFont(textSize::body), TokenLabel::Lines::one);
  // Fixed keeps the label at the width of its text, so the keyword starts right after the prefix.
  // The suffix is treated the same way.
  prefix_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  keyword_ = boundTextField("keyword", kitMonospacedFont(textSize::body), "Keyword",
                            snippetField(model_, collectionID_, snippetID_, &Snippet::keyword));
  keyword_->setObjectName("snippetKeyword");
  suffix_ = new TokenLabel("", &SettingsTokens::fg3, kitMonospacedFont(textSize::body), TokenLabel::Lines::one);
  suffix_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  RoundedBox* field = fieldBox(prefix_);
  // fieldBox gave its content, here the prefix, stretch 1. It goes back to 0 so that the keyword
  // field alone grows.
  field->row()->setStretch(0, 0);
  field->row()->addWidget(keyword_, 1, Qt::AlignVCenter);
  field->row()->addWidget(suffix_, 0, Qt::AlignVCenter);
  keywordColumn->addWidget(field);
  row->addWidget(keywordBox, 0, Qt::AlignTop);
  return box;
}

// The text editor and the chips both write the snippet's content in the model. A chip doesn't
// touch the editor widget: the inserted token shows there once refresh() passes the change on to
// text_.
QWidget* SnippetEditor::makeText() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing::regular);

  auto* header = new QHBoxLayout;
  header->addWidget(caption("Snippet"));
  header->addStretch(1);
  header->addWidget(new TokenLabel("Click a token to insert it", &SettingsTokens::fg3, kitFont(textSize::footnote),
                                   TokenLabel::Lines::one));
  column->addLayout(header);

  auto* textBox = new RoundedBox(&SettingsTokens::ctl, &SettingsTokens::ctlb, 9, QMargins(7, 8, 7, 8));
  // The height stays the same however long the text is, and leaves 150 - 8 - 8 = 134 points for
  // the editor.
  textBox->setFixedHeight(150);
  text_ = new SnippetTextEdit(snippetField(model_, collectionID_, snippetID_, &Snippet::content));
  textBox->row()->addWidget(text_);
  column->addWidget(textBox);

  chipRow_ = new QWidget;
  chipRow_->setObjectName("tokenChips");
  auto* flow = new SettingsFlowLayout(6, 6, chipRow_);
  flow->setContentsMargins(0, 0, 0, 0);
  for (std::string_view token : insertableTokens) {
    // The length is passed along because a string_view need not end in a null character. The click
    // handler below keeps the view itself, so the characters behind insertableTokens must outlive
    // the chips.
    auto* chip = new TokenChip(QString::fromUtf8(token.data(), static_cast<qsizetype>(token.size())));
    QObject::connect(chip, &QAbstractButton::clicked, this, [this, token] {
      // insertToken works on the snippet as the model holds it at the time of the click, and its
      // result replaces the whole snippet.
      updateSnippetOf(model_, collectionID_, snippetID_, [token](Snippet& s) { s = insertToken(s, token); });
    });
    flow->addWidget(chip);
    chips_.push_back(chip);
  }
  column->addWidget(chipRow_);
  return box;
}

// The heading is three labels side by side, because the trigger in the middle has its own font and
// colour. All three start empty and get their texts in refresh().
QWidget* SnippetEditor::makePreview() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing::regular);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(spacing::none);
  headingLead_ = caption("");
  headingTrigger_ =
      new TokenLabel("", &SettingsTokens::acc, kitMonospacedFont(textSize::callout), TokenLabel::Lines::one);
  headingTail_ = caption("");
  // With no spacing in the row and each label held to the width of its text, the three read as one
  // line. The stretch after them takes the rest of the width.
  for (TokenLabel* run : {headingLead_, headingTrigger_, headingTail_}) {
    run->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    heading->addWidget(run);
  }
  heading->addStretch(1);
  column->addLayout(heading);

  auto* previewBox = new RoundedBox(&SettingsTokens::card, &SettingsTokens::cardb, 10, QMargins(14, 12, 14, 12));
  preview_ =
      new SelectableLabel("", &SettingsTokens::fg, kitFont(textSize::bodyLarge), SelectableLabel::Lines::wrapped);
  preview_->setObjectName("snippetPreview");
  previewBox->row()->addWidget(preview_, 1);
  column->addWidget(previewBox);
  return box;
}

// The first two switches are bound to this snippet by its ids, the last two to the settings in the
// model. Those two therefore show the same values in the editor of any snippet.
QWidget* SnippetEditor::makeOptions() {
  auto* group =
      new SettingsGroup(std::nullopt, QString("Word boundaries and clipboard restoring apply to every snippet."));
  enabled_ =
      new SwitchRow("Enabled", std::nullopt, snippetField(model_, collectionID_, snippetID_, &Snippet::isEnabled));
  autoExpands_ = new SwitchRow("Expand as I type", QString("Off means it's only pasted from the launcher."),
                               snippetField(model_, collectionID_, snippetID_, &Snippet::autoExpands));
  wordBoundary_ =
      new SwitchRow("Only at word boundaries", std::nullopt,
                    settingsField(model_.settings, &AppSettings::snippets, &SnippetSettings::requireWordBoundary));
  restoreClipboard_ =
      new SwitchRow("Restore clipboard after pasting", std::nullopt,
                    settingsField(model_.settings, &AppSettings::snippets, &SnippetSettings::restoreClipboard));
  for (SwitchRow* row : {enabled_, autoExpands_, wordBoundary_, restoreClipboard_}) group->addRow(row);
  return group;
}

// The flag goes first, then the switch: two writes, in this order.
void SnippetEditor::approve() {
  // Each write looks the snippet up again, so the second does nothing if the snippet has gone
  // after the first. In between, the model holds a snippet that is no longer pending but still has
  // its old isEnabled.
  updateSnippetOf(model_, collectionID_, snippetID_, [](Snippet& s) { s.pendingReview = false; });
  updateSnippetOf(model_, collectionID_, snippetID_, [](Snippet& s) { s.isEnabled = true; });
}

// Joins the three labels with nothing in between, so the spaces around the trigger must be part of
// the lead and tail texts.
QString SnippetEditor::headingText() const {
  return headingLead_->text() + headingTrigger_->text() + headingTail_->text();
}

// Carries the model's present values into every section. If the collection or the snippet is gone,
// it returns before touching a widget, and the editor keeps showing what it last showed.
void SnippetEditor::refresh() {
  const SnippetCollection* collection = findCollection(model_, collectionID_);
  const Snippet* snippet = findSnippet(model_, collectionID_, snippetID_);
  if (!collection || !snippet) return;  // the pane replaces an editor whose snippet went

  banner_->setVisible(snippet->pendingReview);
  name_->showText(QString::fromStdString(snippet->name));
  keyword_->showText(QString::fromStdString(snippet->keyword));
  prefix_->setText(QString::fromStdString(collection->prefix));
  // An empty prefix or suffix is hidden, so that the layout gives it no room beside the keyword.
  prefix_->setVisible(!collection->prefix.empty());
  suffix_->setText(QString::fromStdString(collection->suffix));
  suffix_->setVisible(!collection->suffix.empty());
  text_->refresh();

  // The collection is needed here as well as the snippet, since the heading is made from both.
  const PreviewHeading heading = previewHeading(*collection, *snippet);
  headingLead_->setText(QString::fromStdString(heading.lead));
  headingTrigger_->setText(QString::fromStdString(heading.trigger));
  headingTail_->setText(QString::fromStdString(heading.tail));
  // The context is taken anew at each refresh, so the preview stays as it is until the next one.
  preview_->setText(QString::fromStdString(editorPreview(snippet->content, currentPreviewContext())));

  // While the snippet awaits approval its switch is locked. In this editor approve() is what turns
  // it on, and it clears the flag that locks the switch.
  enabled_->control()->setEnabled(!snippet->pendingReview);
  for (SwitchRow* row : {enabled_, autoExpands_, wordBoundary_, restoreClipboard_}) row->control()->refresh();
}

}  // namespace vesk

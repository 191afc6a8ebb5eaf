/*
 * Stacks a heading, a form and a row of buttons, and turns each way of answering into a call of
 * onFinish_. Insert and Return go through submit(), which gathers the texts under their field
 * names; Cancel and Escape pass nullopt. fields_ and edits_ run in parallel, so one index names a
 * field and its editor throughout. Nothing here hides the window or remembers an earlier answer,
 * so the receiver has to cope with a repeated one.
 */
#include "ui/fill_in/fill_in_view.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit_sizes.hpp"

namespace vesk {

FillInView::FillInView(const std::string& title, std::vector<SnippetTemplate::FillField> fields,
                       std::function<void(std::optional<FillValues>)> onFinish, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), onFinish_(std::move(onFinish)) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(20, 20, 20, 20);
  stack->setSpacing(spacing::wide);
  setMinimumWidth(360);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(spacing::regular);
  QIcon symbol = QIcon::fromTheme(QStringLiteral("insert-text"));
  // A theme without this icon gives a null QIcon; the heading then starts with the text instead of
  // an empty label.
  if (!symbol.isNull()) {
    auto* icon = new QLabel(this);
    icon->setPixmap(symbol.pixmap(16, 16));
    heading->addWidget(icon);
  }
  title_ = new QLabel(title.empty() ? QStringLiteral("Fill in snippet") : QString::fromStdString(title), this);
  QFont headline = title_->font();
  headline.setBold(true);
  title_->setFont(headline);
  heading->addWidget(title_, 1);
  stack->addLayout(heading);

  auto* form = new QFormLayout;
  // Each field adds exactly one editor, in order; submit(), field() and the prefilling below index
  // both lists together and rely on that.
  for (const auto& field : fields_) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromStdString(field.name));
    connect(edit, &QLineEdit::returnPressed, this, &FillInView::submit);
    form->addRow(QString::fromStdString(field.name), edit);
    edits_.push_back(edit);
  }
  stack->addLayout(form);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  insert_ = new QPushButton(QStringLiteral("Insert"), this);
  insert_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, [this] { onFinish_(std::nullopt); });
  connect(insert_, &QPushButton::clicked, this, &FillInView::submit);
  buttons->addWidget(cancel_);
  buttons->addWidget(insert_);
  stack->addLayout(buttons);

  for (std::size_t i = 0; i < fields_.size(); ++i) edits_[i]->setText(QString::fromStdString(fields_[i].defaultValue));
}

void FillInView::prepareFields() {
  if (edits_.empty()) return;
  // The default text is selected, as Tab selects it in the next field: typing replaces it.
  edits_.front()->setFocus(Qt::OtherFocusReason);
  edits_.front()->selectAll();
}

void FillInView::submit() {
  FillValues values;
  for (std::size_t i = 0; i < fields_.size(); ++i) values.emplace(fields_[i].name, edits_[i]->text().toStdString());
  // The report comes last because the callback may close the prompt.
  onFinish_(std::move(values));
}

QString FillInView::titleText() const { return title_->text(); }

// The first match wins if two fields share a name; an unknown name gives null.
QLineEdit* FillInView::field(const std::string& name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == name) return edits_[i];
  }
  return nullptr;
}

void FillInView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    onFinish_(std::nullopt);
    return;
  }
  // A default button answers Return by itself only inside a QDialog, so a plain widget handles the
  // key here.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    submit();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vesk

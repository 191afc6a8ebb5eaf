/*
 * Builds a message box from a question, runs it modally and answers with the index of the clicked
 * button in the question's own list.
 */
#include "platform/qt/qt_confirmer.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vesk {

namespace {

QMessageBox::Icon iconOf(Question::Style style) {
  switch (style) {
    case Question::Style::informational: return QMessageBox::Information;
    case Question::Style::warning: return QMessageBox::Warning;
    case Question::Style::critical: return QMessageBox::Critical;
  }
  // Catches a value no case names; with no default label, compilers can still warn about an
  // enumerator left out.
  return QMessageBox::Warning;
}

}  // namespace

std::optional<std::size_t> QtConfirmer::ask(const Question& question) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QStringLiteral("Vesk Launcher"));
  box.setIcon(iconOf(question.style));
  box.setText(QString::fromStdString(question.message));
  box.setInformativeText(QString::fromStdString(question.informative));
  std::vector<QPushButton*> buttons;
  for (std::size_t i = 0; i < question.buttons.size(); ++i) {
    const QString title = QString::fromStdString(question.buttons[i]);
    // The match is exact, case included. A "Cancel" button takes the reject role even if
    // destructiveButton names its index, and Escape then answers with it.
    const bool cancel = title == QStringLiteral("Cancel");
    const auto role = cancel                            ? QMessageBox::RejectRole
                      : question.destructiveButton == i ? QMessageBox::DestructiveRole
                                                        : QMessageBox::AcceptRole;
    buttons.push_back(box.addButton(title, role));
    if (cancel) box.setEscapeButton(buttons.back());
  }
  if (!buttons.empty()) box.setDefaultButton(buttons.front());
  box.exec();
  // Compares pointers because the box may arrange its buttons by role, while `buttons` keeps the
  // question's order: with {"Delete", "Cancel"}, Cancel gives 1.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return i;
  }
  return std::nullopt;
}

}  // namespace vesk

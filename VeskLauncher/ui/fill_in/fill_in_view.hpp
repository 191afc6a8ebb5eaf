#pragma once
// The form of the fill-in prompt: the snippet's name, one text field per fill-in field
// (prefilled with its default) and the buttons Cancel (Escape) and Insert (Return, also
// from any field). It reports through onFinish, as often as the user asks; FillInPrompt
// makes that once. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "content/snippet_template.hpp"
#include "platform/fill_in_prompter.hpp"

class QLineEdit;
class QLabel;
class QPushButton;

namespace vesk {

class FillInView final : public QWidget {
 public:
  // `onFinish` gets the values on Insert and nothing on Cancel.
  FillInView(const std::string& title, std::vector<SnippetTemplate::FillField> fields,
             std::function<void(std::optional<FillValues>)> onFinish, QWidget* parent = nullptr);

  // Gives the keyboard focus to the first field; called when the prompt is shown.
  void prepareFields();
  void submit();

  QString titleText() const;
  QLineEdit* field(const std::string& name) const;
  QPushButton* insertButton() const { return insert_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<SnippetTemplate::FillField> fields_;
  std::vector<QLineEdit*> edits_;  // one per field, in order
  std::function<void(std::optional<FillValues>)> onFinish_;
  QLabel* title_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace vesk

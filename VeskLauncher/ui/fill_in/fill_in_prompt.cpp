#include "ui/fill_in/fill_in_prompt.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace vesk {

namespace {

// The prompt's window: whatever closes or hides it is reported, so the prompt can tell
// the user's dismissal from its own finish.
class PromptWindow final : public QWidget {
 public:
  explicit PromptWindow(std::function<void()> dismissed)
      : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
        dismissed_(std::move(dismissed)) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    dismissed_();
  }
  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    dismissed_();
  }

 private:
  std::function<void()> dismissed_;
};

}  // namespace

FillInPrompt::FillInPrompt(const std::string& title, std::vector<SnippetTemplate::FillField> fields,
                           Completion completion)
    : completion_(std::move(completion)) {
  auto report =
      self_.guard([](FillInPrompt& prompt, std::optional<FillValues> values) { prompt.finish(std::move(values)); });
  auto* window = new PromptWindow([report] { report(std::nullopt); });
  window_ = window;
  view_ = new FillInView(title, std::move(fields), report, window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  window->setWindowTitle(view_->titleText());
  window->resize(window->sizeHint());  // as large as the form needs, one row per field
}

FillInPrompt::~FillInPrompt() {
  self_.forget();
  // The completion may drop the prompt from inside the window's own event handling.
  if (window_) window_->deleteLater();
}

void FillInPrompt::show() {
  if (!window_ || finished_) return;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  view_->prepareFields();
}

void FillInPrompt::finish(std::optional<FillValues> values) {
  if (finished_) return;
  finished_ = true;
  if (window_) window_->hide();
  Completion completion = std::move(completion_);
  if (completion) completion(std::move(values));
}

}  // namespace vesk

#include "ui/notice_popup.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/notice_placement.hpp"
#include "ui/plain_scroll_area.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

constexpr int kWidth = 360;
constexpr int kLeastWidth = 260;  // beside a window that leaves less than kWidth
constexpr int kMargin = 12;       // from the screen's edges

// Names of files and workflows are shown as they are, never read as markup, and a command
// the text names stays on one line.
TokenLabel* plainLabel(const QString& text, const QFont& font) {
  return new TokenLabel(text, nullptr, font, TokenLabel::Lines::wrapped);
}

QString headingText(const std::string& text, int times) {
  const QString heading = QString::fromStdString(text);
  return times == 1 ? heading : QStringLiteral("%1 (%2 times)").arg(heading).arg(times);
}

// The part of the screen the window may take.
QRect freeArea(const QScreen& screen) {
  QRect area = screen.availableGeometry().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  if (screen.availableGeometry() == screen.geometry()) area.setTop(area.top() + NoticePopup::kUntoldBarRoom);
  return area;
}

// What of the application's windows the notices keep clear of.
enum class Kept {
  windows,  // every window on show, whole
  content,  // of an ordinary window (Settings, the first-run window) only its frame's title bar
            // and what shows inside: its controls and text; one above all others, as the
            // notices are (the panel, a fill-in prompt), whole
};

// Whether `widget` shows something of its own where it is: a control or a text, or a view's
// viewport, where the view paints its rows; not a plain container, which shows what it holds.
bool showsContent(const QWidget& widget) {
  const QList<QWidget*> children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (std::any_of(children.begin(), children.end(), [](const QWidget* child) { return child->isVisible(); }))
    return false;
  if (widget.metaObject() != &QWidget::staticMetaObject) return true;
  const auto* view = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
  return widget.autoFillBackground() || (view && view->viewport() == &widget);
}

// Where an ordinary window shows something: its title bar, and the part in view of each widget
// that shows content.
void addContent(const QWidget& window, std::vector<QRect>& kept) {
  const QRect frame = window.frameGeometry(), inside = window.geometry();
  if (inside.top() > frame.top()) kept.emplace_back(frame.topLeft(), QPoint(frame.right(), inside.top() - 1));
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isWindow() || !widget->isVisible() || !showsContent(*widget)) continue;
    const QRect shown = widget->visibleRegion().boundingRect();
    if (!shown.isEmpty()) kept.emplace_back(widget->mapToGlobal(shown.topLeft()), shown.size());
  }
}

// The application's windows on show that the notices keep clear of: not this one, nor a menu
// or a tooltip, which come and go under the pointer.
std::vector<QRect> windowsKeptClear(const QWidget& notices, Kept what) {
  std::vector<QRect> kept;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window == &notices || !window->isVisible() || window->isMinimized()) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    if (what == Kept::content && !(window->windowFlags() & Qt::WindowStaysOnTopHint)) {
      addContent(*window, kept);
    } else {
      kept.push_back(window->frameGeometry());
    }
  }
  return kept;
}

}  // namespace

class NoticePopup::WindowWatch final : public QObject {
 public:
  explicit WindowWatch(NoticePopup& popup) : QObject(&popup), popup_(popup) {
    qApp->installEventFilter(this);
    placing_.setSingleShot(true);
    placing_.setInterval(0);  // once, for however many changes one turn of the event loop brings
    connect(&placing_, &QTimer::timeout, this, [this] {
      if (popup_.isVisible() || popup_.steppedAside_) popup_.fitAndPlace(false);
    });
  }
  ~WindowWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
        if (watched->isWidgetType() && concerns(*static_cast<QWidget*>(watched))) placing_.start();
        break;
      default: break;
    }
    return false;
  }

 private:
  // Whether the notices' place may depend on `widget`: a window of the application, or what an
  // ordinary one holds (the notices may lie over its part that shows nothing).
  bool concerns(const QWidget& widget) const {
    const QWidget* window = widget.window();
    if (window == &popup_) return false;
    return &widget == window || !(window->windowFlags() & Qt::WindowStaysOnTopHint);
  }

  NoticePopup& popup_;
  QTimer placing_;
};

NoticePopup::NoticePopup()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      scroll_(new QScrollArea),
      notices_(new QVBoxLayout),
      windowWatch_(new WindowWatch(*this)) {
  // Shown without taking the keyboard from the window the user types in: no window manager
  // places or focuses it, and a compositor gives none of its kind (a utility window that
  // bypasses the window manager) the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Vesk Launcher Notices"));
  setAccessibleName(QStringLiteral("Vesk Launcher notices"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(spacing::wide, spacing::wide, spacing::wide, spacing::wide);
  outer->setSpacing(spacing::loose);
  auto* list = new QWidget;
  list->setLayout(notices_);
  notices_->setContentsMargins(0, 0, 0, 0);
  notices_->setSpacing(spacing::wide);
  // Height the notices do not need stays under the last, never between them.
  notices_->addStretch(1);
  makeSeeThroughScrollArea(*scroll_);
  scroll_->setWidget(list);
  scroll_->setFocusPolicy(Qt::NoFocus);
  outer->addWidget(scroll_);
  auto* dismiss = new QPushButton(QStringLiteral("Dismiss"));
  dismiss->setAccessibleDescription(QStringLiteral("Closes these notices (Escape)"));
  connect(dismiss, &QPushButton::clicked, this, &QWidget::close);
  dismiss_ = dismiss;
  takeKeyboardOnClick(this);
  takeKeyboardOnClick(dismiss);
  outer->addWidget(dismiss, 0, Qt::AlignRight);

  closing_.setSingleShot(true);
  closing_.setInterval(kShownFor);
  connect(&closing_, &QTimer::timeout, this, [this] {
    steppedAside_ = false;
    close();
  });
}

void NoticePopup::add(const std::string& title, const std::string& body) {
  // A window closed since is opened with the new notice alone.
  if (!isVisible() && !steppedAside_)
    while (!shown_.empty()) remove(0);
  int times = 1;
  const auto same = std::find_if(shown_.begin(), shown_.end(),
                                 [&](const Shown& each) { return each.title == title && each.body == body; });
  if (same != shown_.end()) {
    times = same->times + 1;
    remove(static_cast<std::size_t>(same - shown_.begin()));
  }
  while (shown_.size() >= static_cast<std::size_t>(kMostNotices)) remove(0);

  auto* notice = new QWidget;
  auto* rows = new QVBoxLayout(notice);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(spacing::close);
  // The title, or the body where there is none, says how many times the notice came.
  Shown added{title, body, times, notice};
  if (!title.empty()) {
    added.heading = plainLabel(headingText(title, times), kitFont(textSize::body, QFont::DemiBold));
    rows->addWidget(added.heading);
  }
  if (!body.empty()) {
    added.text =
        plainLabel(title.empty() ? headingText(body, times) : QString::fromStdString(body), kitFont(textSize::body));
    rows->addWidget(added.text);
  }
  for (QLabel* label : notice->findChildren<QLabel*>()) takeKeyboardOnClick(label);
  notice->setAccessibleName(QString::fromStdString(title.empty() ? body : title));
  notice->setAccessibleDescription(QString::fromStdString(title.empty() ? std::string() : body));
  notices_->insertWidget(notices_->count() - 1, notice);
  shown_.push_back(added);
  // A widget added to an open window's layout would be shown later from the event loop, and
  // left out of the height measured now.
  notice->show();

  fitAndPlace(true);
  if (isVisible() && !underMouse()) closing_.start();
}

void NoticePopup::withdraw(const std::string& title, const std::string& body) {
  const auto it = std::find_if(shown_.begin(), shown_.end(),
                               [&](const Shown& each) { return each.title == title && each.body == body; });
  if (it == shown_.end()) return;
  remove(static_cast<std::size_t>(it - shown_.begin()));
  if (shown_.empty()) {
    steppedAside_ = false;
    close();
    return;
  }
  fitAndPlace(false);
}

void NoticePopup::remove(std::size_t index) {
  notices_->removeWidget(shown_[index].notice);
  delete shown_[index].notice;
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(index));
}

QStringList NoticePopup::shownNotices() const {
  QStringList shown;
  for (const Shown& each : shown_) {
    QStringList lines;
    for (const QLabel* label : each.notice->findChildren<QLabel*>()) lines << label->text();
    shown << lines.join('\n');
  }
  return shown;
}

void NoticePopup::fitAndPlace(bool show) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  layout()->activate();
  QWidget* list = scroll_->widget();
  list->layout()->activate();
  const QMargins margins = layout()->contentsMargins();
  const int around = margins.top() + margins.bottom() + layout()->spacing() + dismiss_->sizeHint().height();
  const auto listHeightAt = [&](int width) {
    const int listWidth = width - margins.left() - margins.right();
    return list->hasHeightForWidth() ? list->heightForWidth(listWidth) : list->sizeHint().height();
  };
  std::optional<QRect> place = QRect(pos(), QSize(kWidth, listHeightAt(kWidth) + around));
  if (screen) {
    // Dismiss keeps its room, and the notices at least the first lines of one; what they cannot
    // have of the rest scrolls.
    const int least = around + std::min(listHeightAt(kWidth), 3 * fontMetrics().lineSpacing());
    const NoticeSize size{kWidth, kLeastWidth, [&](int width) { return listHeightAt(width) + around; }, least};
    // Clear of every window of ours where there is room; else over a part of an ordinary one
    // (Settings, the first-run window) that holds no control and no text, but never over one
    // that stays above.
    place = noticePlace(freeArea(*screen), size, windowsKeptClear(*this, Kept::windows), kMargin);
    if (!place) place = noticePlace(freeArea(*screen), size, windowsKeptClear(*this, Kept::content), kMargin);
  }
  if (!place) {
    // Its clock stops while it waits: the notices it keeps are each shown their while.
    steppedAside_ = !shown_.empty();
    closing_.stop();
    hide();
    return;
  }
  place->setHeight(fitNotices(place->width() - margins.left() - margins.right(), place->height() - around) + around);
  scroll_->setFixedHeight(place->height() - around);
  setFixedSize(place->size());
  // The first notice in view at the top, once the list has its new height.
  QTimer::singleShot(0, scroll_, [this] {
    if (firstInView_ < shown_.size()) scroll_->verticalScrollBar()->setValue(shown_[firstInView_].notice->y());
  });
  move(place->topLeft());
  if (std::exchange(steppedAside_, false)) {
    show = true;
    if (!underMouse()) closing_.start();
  }
  if (show) {
    QWidget::show();
    raise();
  }
}

int NoticePopup::fitNotices(int width, int room) {
  for (const Shown& each : shown_) {
    for (TokenLabel* label : {each.heading, each.text}) {
      if (!label) continue;
      label->setMostLines(0);
      label->show();
    }
  }
  const int spacing = notices_->spacing();
  const auto heightOf = [](const Shown& each, int at) { return each.notice->layout()->totalHeightForWidth(at); };
  int whole = 0;
  for (const Shown& each : shown_) whole += heightOf(each, width) + (whole ? spacing : 0);
  firstInView_ = 0;
  if (whole <= room) return whole;
  // The latest notices that fit whole, beside the scroll bar, so that none shows in part.
  width -= scroll_->verticalScrollBar()->sizeHint().width();
  int used = 0;
  std::size_t first = shown_.size();
  for (; first > 0; --first) {
    const int next = heightOf(shown_[first - 1], width) + (used ? spacing : 0);
    if (used + next > room) break;
    used += next;
  }
  firstInView_ = std::min(first, shown_.size() - 1);
  if (used > 0) return used;
  // The latest alone is taller: its title first, cut only where the room ends, then as many
  // whole lines of its body as fit, the last ending in "…"; no body shows without its title.
  const Shown& latest = shown_.back();
  int left = room;
  if (latest.heading) {
    latest.heading->setMostLines(std::max(1, left / latest.heading->fontMetrics().lineSpacing()));
    left -= latest.heading->heightForWidth(width) + latest.notice->layout()->spacing();
  }
  if (latest.text) {
    const int lines = left / latest.text->fontMetrics().lineSpacing();
    latest.text->setMostLines(std::max(1, lines));
    latest.text->setVisible(lines > 0 || !latest.heading);
  }
  return std::min(room, heightOf(latest, width));
}

void NoticePopup::paintEvent(QPaintEvent*) {
  // An edge that sets the window apart from a window of the same colour behind it.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NoticePopup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool NoticePopup::eventFilter(QObject* watched, QEvent* event) {
  // A window no window manager handles is given the keyboard by the application itself.
  if (event->type() == QEvent::MouseButtonPress && !isActiveWindow()) activateWindow();
  return QWidget::eventFilter(watched, event);
}

void NoticePopup::takeKeyboardOnClick(QWidget* part) { part->installEventFilter(this); }

void NoticePopup::enterEvent(QEnterEvent*) { closing_.stop(); }

void NoticePopup::leaveEvent(QEvent*) {
  if (isVisible()) closing_.start();
}

}  // namespace vesk

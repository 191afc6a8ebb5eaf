#include "ui/notice_popup.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

constexpr int kWidth = 360;
constexpr int kMargin = 12;  // from the screen's edges

// Names of files and workflows are shown as they are, never read as markup, and a command
// the text names stays on one line.
QLabel* plainLabel(const std::string& text, const QFont& font) {
  return new TokenLabel(QString::fromStdString(text), nullptr, font, TokenLabel::Lines::wrapped);
}

}  // namespace

NoticePopup::NoticePopup()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      notices_(new QVBoxLayout) {
  // Shown without taking the keyboard from the window the user types in: no window manager
  // places or focuses it, and a compositor gives none of its kind (a utility window that
  // bypasses the window manager) the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Vesk Launcher Notices"));
  setAccessibleName(QStringLiteral("Vesk Launcher notices"));
  setFixedWidth(kWidth);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(spacing::wide, spacing::wide, spacing::wide, spacing::wide);
  outer->setSpacing(spacing::loose);
  notices_->setSpacing(spacing::wide);
  outer->addLayout(notices_);
  auto* dismiss = new QPushButton(QStringLiteral("Dismiss"));
  dismiss->setAccessibleDescription(QStringLiteral("Closes these notices (Escape)"));
  connect(dismiss, &QPushButton::clicked, this, &QWidget::close);
  takeKeyboardOnClick(this);
  takeKeyboardOnClick(dismiss);
  outer->addWidget(dismiss, 0, Qt::AlignRight);

  closing_.setSingleShot(true);
  closing_.setInterval(kShownFor);
  connect(&closing_, &QTimer::timeout, this, &QWidget::close);
}

void NoticePopup::add(const std::string& title, const std::string& body) {
  while (notices_->count() >= kMostNotices) {
    QLayoutItem* oldest = notices_->takeAt(0);
    delete oldest->widget();
    delete oldest;
  }
  if (!isVisible()) {
    // A window closed since is opened with the new notice alone.
    while (QLayoutItem* shown = notices_->takeAt(0)) {
      delete shown->widget();
      delete shown;
    }
  }
  auto* notice = new QWidget;
  auto* rows = new QVBoxLayout(notice);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(spacing::close);
  if (!title.empty()) rows->addWidget(plainLabel(title, kitFont(textSize::body, QFont::DemiBold)));
  if (!body.empty()) rows->addWidget(plainLabel(body, kitFont(textSize::body)));
  for (QLabel* label : notice->findChildren<QLabel*>()) takeKeyboardOnClick(label);
  notice->setAccessibleName(QString::fromStdString(title.empty() ? body : title));
  notice->setAccessibleDescription(QString::fromStdString(title.empty() ? std::string() : body));
  notices_->addWidget(notice);
  // A widget added to an open window's layout would be shown later from the event loop, and
  // left out of the height measured now.
  notice->show();

  // As tall as the wrapped lines need at the window's width, no taller.
  layout()->activate();
  resize(kWidth, heightForWidth(kWidth));
  placeInCorner();
  show();
  raise();
  if (!underMouse()) closing_.start();
}

QStringList NoticePopup::shownNotices() const {
  QStringList shown;
  for (int i = 0; i < notices_->count(); ++i) {
    QStringList lines;
    for (const QLabel* label : notices_->itemAt(i)->widget()->findChildren<QLabel*>()) lines << label->text();
    shown << lines.join('\n');
  }
  return shown;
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

void NoticePopup::placeInCorner() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.right() + 1 - kMargin - width(), area.top() + kMargin);
}

}  // namespace vesk

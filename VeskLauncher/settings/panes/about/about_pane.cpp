/*
 * Builds the About block once in the constructor, top to bottom in one column, and connects its
 * two buttons to the update controller and the desktop opener. Only the description changes
 * afterwards: its text follows the published session abilities, and its height is fixed anew when
 * the text or the width changes, by the session callback and by eventFilter() respectively.
 */
#include "settings/panes/about/about_pane.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/data_folder.hpp"
#include "platform/desktop_opener.hpp"
#include "services/update_controller.hpp"
#include "settings/window/app_version.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/session_texts.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_logo_view.hpp"

namespace vesk {

namespace {

constexpr int kDescriptionWidth = 420;

// `widget` centred on a line of its own, `above` points below the previous one.
void addCentred(QVBoxLayout& column, QWidget* widget, int above = 0) {
  if (above > 0) column.addSpacing(above);
  column.addWidget(widget, 0, Qt::AlignHCenter);
}

}  // namespace

AboutPane::AboutPane(AboutPaneServices services, QWidget* parent) : QWidget(parent) {
  setObjectName("aboutPane");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(spacing::roomy);
  // With the equal stretch at the end this keeps the block in the vertical middle.
  column->addStretch(1);

  auto* logo = new VeskLogoView(128);
  auto* shadow = new QGraphicsDropShadowEffect(logo);
  shadow->setColor(QColor(0, 0, 0, 46));
  shadow->setBlurRadius(20);
  shadow->setOffset(0, 6);
  logo->setGraphicsEffect(shadow);
  addCentred(*column, logo);

  addCentred(*column,
             new TokenLabel("Vesk Launcher", &SettingsTokens::fg, kitFont(textSize::largeTitle, QFont::DemiBold),
                            TokenLabel::Lines::one),
             10);
  version_ = new TokenLabel("Version " + QString::fromStdString(appVersion()), &SettingsTokens::fg3,
                            kitFont(textSize::body), TokenLabel::Lines::one);
  addCentred(*column, version_);

  // The sentence takes up to 420 points and as many lines as it needs, centred either way.
  description_ = new TokenLabel(QString(), &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::wrapped);
  // Refers to the object outside the pane, not to `services`, which ends with the constructor
  // while the callback lives on.
  Published<SessionAbilities>& session = services.session;
  followPublished(*this, session, [this, &session] {
    description_->setText(QString::fromStdString(aboutText(session.get())));
    // A new sentence can need more lines at the same width, and then no resize would correct the
    // height.
    description_->setFixedHeight(description_->heightForWidth(description_->width()));
  });
  description_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  description_->setMaximumWidth(kDescriptionWidth);
  description_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  description_->installEventFilter(this);
  auto* descriptionLine = new QHBoxLayout;
  descriptionLine->addStretch(0);
  // Only the label has a stretch factor, so it grows first, up to its maximum; what is left goes
  // to both sides. A pane 600 wide has 520 inside the margins: 420 for the label and 50 on each
  // side. At 400 the label gets all 320.
  descriptionLine->addWidget(description_, 1);
  descriptionLine->addStretch(0);
  column->addLayout(descriptionLine);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(spacing::loose);
  buttons->addStretch(1);
  check_ = new ControlButton(QString::fromUtf8("Check for Updates\u2026"));
  check_->setObjectName("checkForUpdatesButton");
  QObject::connect(check_, &QAbstractButton::clicked, this,
                   [&updates = services.updates] { updates.checkForUpdates(); });
  buttons->addWidget(check_, 0, Qt::AlignVCenter);
  openFolder_ = new ControlButton("Open Data Folder");
  openFolder_->setObjectName("openDataFolderButton");
  QObject::connect(openFolder_, &QAbstractButton::clicked, this, [&opener = services.opener] {
    // The path is worked out at the click; fromLocalFile keeps characters such as # or % part of
    // the path.
    opener.open(QUrl::fromLocalFile(QString::fromStdString(Paths::dataDirectory().string())));
  });
  buttons->addWidget(openFolder_, 0, Qt::AlignVCenter);
  buttons->addStretch(1);
  column->addSpacing(6);
  column->addLayout(buttons);

  addCentred(*column,
             new TokenLabel(QString::fromUtf8("\u00a9 2025 The Vesk Launcher developers"), &SettingsTokens::fg3,
                            kitFont(textSize::callout), TokenLabel::Lines::one),
             10);
  licence_ = new TokenLabel("Free software under " + QString::fromStdString(appLicense()), &SettingsTokens::fg3,
                            kitFont(textSize::callout), TokenLabel::Lines::one);
  addCentred(*column, licence_);
  column->addStretch(1);
}

// A wrapped label asks the layout for the height of its narrowest form; it gets the height
// of the lines it needs at the width it was given instead.
bool AboutPane::eventFilter(QObject* watched, QEvent* event) {
  // Setting the height can cause another resize, but it ends there: the width is the same, so the
  // height comes out the same.
  if (watched == description_ && event->type() == QEvent::Resize) {
    description_->setFixedHeight(description_->heightForWidth(description_->width()));
  }
  return QWidget::eventFilter(watched, event);
}

// The factory keeps a copy of the struct's references, so the services must outlive it as well as
// the panes.
PaneFactory aboutPaneFactory(AboutPaneServices services) {
  return [services] { return new AboutPane(services); };
}

}  // namespace vesk

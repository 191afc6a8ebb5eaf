#include "settings/panes/general/position_control.hpp"

#include <functional>

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

#include "settings/panes/general/position_scale.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

// The slider drawn in the settings palette: a thin track, filled in the accent colour up to
// a white knob. Its geometry (and so what the pointer hits) stays the style's.
class TokenSlider final : public QSlider {
 public:
  TokenSlider() : QSlider(Qt::Horizontal) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const SettingsTokens& t = tokensOf(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    const QRectF track(2, middle - 2, width() - 4, 4);
    fillRounded(painter, track, 2, t.switchOff);
    fillRounded(painter, QRectF(track.left(), track.top(), handle.center().x() - track.left(), 4), 2, t.acc);
    const QRectF knob(handle.center().x() - 9, middle - 9, 18, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knob.translated(0, 0.5).adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
    if (hasFocus()) strokeInside(painter, knob.adjusted(-2, -2, 2, 2), 11, t.acc, 2);
  }
};

// A 48 by 32 screen with the panel bar `inset` points below its top. The accessibility tree
// sees nothing of it: it only repeats the slider.
class ScreenPicture final : public QWidget {
 public:
  explicit ScreenPicture(std::function<double()> inset) : inset_(std::move(inset)) { setFixedSize(48, 32); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const SettingsTokens& t = tokensOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF screen = rect();
    fillRounded(painter, screen, 4, t.field);
    strokeInside(painter, screen, 4, t.ctlb, 1);
    fillRounded(painter, QRectF((width() - 24) / 2.0, inset_(), 24, 4), 2, t.acc);
  }

 private:
  std::function<double()> inset_;
};

}  // namespace

PositionControl::PositionControl(Binding<double> value, QWidget* parent) : QWidget(parent), value_(std::move(value)) {
  setObjectName("positionControl");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::loose);
  row->addWidget(new TokenLabel("Higher", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one), 0,
                 Qt::AlignVCenter);
  slider_ = new TokenSlider;
  slider_->setRange(0, kPositionSteps);
  slider_->setSingleStep(5);
  slider_->setPageStep(37);
  slider_->setFixedSize(180, 22);
  slider_->setAccessibleName("Position on screen");
  row->addWidget(slider_, 0, Qt::AlignVCenter);
  row->addWidget(new TokenLabel("Lower", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one), 0,
                 Qt::AlignVCenter);
  picture_ = new ScreenPicture([this] { return barInset(); });
  row->addWidget(picture_, 0, Qt::AlignVCenter);
  // Programmatic changes happen with signals blocked (refresh), so this hears the user only.
  QObject::connect(slider_, &QSlider::valueChanged, this, [this](int step) {
    value_.set(positionAtStep(step));
    picture_->update();
  });
  refresh();
}

void PositionControl::refresh() {
  QSignalBlocker quiet(slider_);
  slider_->setValue(positionStep(value_.get()));
  picture_->update();
}

double PositionControl::barInset() const { return panelBarInset(value_.get()); }

}  // namespace vesk

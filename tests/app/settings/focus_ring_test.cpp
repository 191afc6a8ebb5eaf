// The keyboard focus of the settings, first-run and workflow-editor controls: every control the
// kit paints itself shows a ring in the highlight colour when Tab reaches it, in both palettes,
// a text field shows it around its box, a click hides it until the next key, a scroll area
// clips it, and the colour stands out from every background it lies on.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "onboarding/onboarding_button.hpp"
#include "onboarding/shortcut_key_cap.hpp"
#include "settings/panes/snippets/rounded_box.hpp"
#include "settings/panes/snippets/token_chip.hpp"
#include "settings/panes/web_searches/fallback_toggle.hpp"
#include "settings/window/sidebar_nav_row.hpp"
#include "ui/buttons.hpp"
#include "ui/chip_toggle.hpp"
#include "ui/choice_menu.hpp"
#include "ui/code_text.hpp"
#include "ui/copy_box.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/vesk_switch.hpp"
#include "workflow_editor/inspector/script_editor.hpp"
#include "workflow_editor/inspector/test_button.hpp"
#include "workflow_editor/palette/palette_item.hpp"

namespace vesk::testing {
namespace {

// The highlight colour over `background`, which may be translucent over `under`.
double ringContrast(const SettingsTokens& t, const QColor& background, const QColor& under) {
  const QColor ring = widgetPalette(t).color(QPalette::Highlight);
  QColor shown = background;
  if (background.alpha() < 255) {
    const QColor opaque = background.toRgb();
    shown = mixedColour(under, QColor(opaque.red(), opaque.green(), opaque.blue()), background.alphaF());
  }
  return contrastRatio(ring, shown);
}

// WCAG asks 3:1 of what marks a control's state against what lies next to it.
TEST(FocusRingColour, StandsOutFromEveryBackgroundInBothPalettes) {
  for (const SettingsTokens* t : {&SettingsTokens::light(), &SettingsTokens::dark()}) {
    const char* scheme = t == &SettingsTokens::light() ? "light" : "dark";
    const struct {
      const char* name;
      QColor background;
    } backgrounds[] = {{"window", t->win},      {"card", t->card},
                       {"sidebar", t->sidebar}, {"canvas", t->canvas},
                       {"control", t->ctl},     {"field on a card", mixedColour(t->card, t->field, 1)}};
    for (const auto& b : backgrounds) EXPECT_GE(ringContrast(*t, b.background, t->win), 3.0) << scheme << ' ' << b.name;
  }
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(QColor(10, 132, 255), QColor(10, 132, 255)), 1.0, 1e-9);
}

bool isHighlight(const QColor& pixel, const QColor& highlight) {
  return std::abs(pixel.red() - highlight.red()) + std::abs(pixel.green() - highlight.green()) +
             std::abs(pixel.blue() - highlight.blue()) <
         40;
}

// Whether a ring in the highlight colour runs just outside `control` (in the image's
// coordinates) on all four sides, through the middle of each.
bool ringAround(const QImage& image, const QRect& control, const QColor& highlight) {
  const int out = kFocusRingGap + kFocusRingWidth / 2 + 1;
  const QPoint centre = control.center();
  for (QPoint at : {QPoint(control.left() - out, centre.y()), QPoint(control.right() + out, centre.y()),
                    QPoint(centre.x(), control.top() - out), QPoint(centre.x(), control.bottom() + out)}) {
    if (!image.rect().contains(at) || !isHighlight(image.pixelColor(at), highlight)) return false;
  }
  return true;
}

// Whether any of `area` is in the highlight colour.
bool anyHighlight(const QImage& image, const QRect& area, const QColor& highlight) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.rect().contains(x, y) && isHighlight(image.pixelColor(x, y), highlight)) return true;
  return false;
}

// A window of the settings' look with a focus ring, a control to test, and a plain focusable
// widget far from it to hold the focus otherwise.
class FocusRingTest : public SettingsTest {
 protected:
  void open(SettingsScheme scheme, QWidget* control) {
    root_ = std::make_unique<QWidget>();
    provider_ = new TokensProvider(*root_);
    provider_->force(scheme);
    ring_ = new FocusRing(*root_);
    auto* column = new QVBoxLayout(root_.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(control, 0, Qt::AlignLeft);
    column->addStretch(1);
    elsewhere_ = new QCheckBox("Elsewhere");
    column->addWidget(elsewhere_, 0, Qt::AlignLeft);
    root_->resize(420, 320);
    root_->show();
    root_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root_.get()));
  }
  QImage shot() {
    QApplication::processEvents();
    return root_->grab().toImage();
  }
  QRect inRoot(const QWidget& widget) const { return {widget.mapTo(root_.get(), QPoint()), widget.size()}; }
  QColor highlight() const { return root_->palette().color(QPalette::Highlight); }

  std::unique_ptr<QWidget> root_;
  TokensProvider* provider_ = nullptr;
  FocusRing* ring_ = nullptr;
  QCheckBox* elsewhere_ = nullptr;
  bool on_ = false;
  std::string text_ = "echo hi";
  std::optional<std::size_t> choice_ = 0;
};

struct Control {
  const char* name;
  // Makes the control; `focus` is set to the widget that takes the focus, the control or a
  // field in it, and `ringed` to the box the ring goes around where that is not the control.
  std::function<QWidget*(QWidget*& focus, QWidget*& ringed)> make;
};

TEST_F(FocusRingTest, EveryControlTheKitPaintsShowsItsFocusInBothPalettes) {
  const auto itself = [](auto* widget, QWidget*& focus) {
    focus = widget;
    return widget;
  };
  const std::vector<Control> controls = {
      {"switch", [&](QWidget*& f, QWidget*&) { return itself(new VeskSwitch, f); }},
      {"button", [&](QWidget*& f, QWidget*&) { return itself(new ControlButton("Reset"), f); }},
      {"prominent button", [&](QWidget*& f, QWidget*&) { return itself(new ControlButton("Add", true), f); }},
      {"text button",
       [&](QWidget*& f, QWidget*&) {
         return itself(new TextButton("Delete Node", kitFont(textSize::body), &SettingsTokens::acc), f);
       }},
      {"remove button", [&](QWidget*& f, QWidget*&) { return itself(new RemoveButton(symbols_, "Remove"), f); }},
      {"chip",
       [&](QWidget*& f, QWidget*&) {
         return itself(new ChipToggle("PDF", {[this] { return on_; }, {}}), f);
       }},
      {"fallback toggle",
       [&](QWidget*& f, QWidget*&) {
         return itself(new FallbackToggle(symbols_, {[this] { return on_; }, {}}), f);
       }},
      {"token chip", [&](QWidget*& f, QWidget*&) { return itself(new TokenChip("{clipboard}"), f); }},
      {"sidebar row",
       [&](QWidget*& f, QWidget*&) {
         auto* row = new SidebarNavRow(PreferencesSection::general, symbols_);
         row->setFixedWidth(200);
         return itself(row, f);
       }},
      {"selected sidebar row",
       [&](QWidget*& f, QWidget*&) {
         auto* row = new SidebarNavRow(PreferencesSection::general, symbols_);
         row->setFixedWidth(200);
         row->setSelected(true);
         return itself(row, f);
       }},
      {"first-run button",
       [&](QWidget*& f, QWidget*&) {
         return itself(new OnboardingButton("Get Started", OnboardingButton::Style::primary), f);
       }},
      {"first-run step button",
       [&](QWidget*& f, QWidget*&) {
         return itself(new OnboardingButton("Open Settings", OnboardingButton::Style::step), f);
       }},
      {"shortcut key cap",
       [&](QWidget*& f, QWidget*&) {
         auto* cap = new ShortcutKeyCap;
         cap->setText("Ctrl+Space");
         return itself(cap, f);
       }},
      {"approve button", [&](QWidget*& f, QWidget*&) { return itself(new ReviewApproveButton("Approve"), f); }},
      {"palette item",
       [&](QWidget*& f, QWidget*&) {
         auto* item = new PaletteItem(symbols_, NodeKind::defaults()[0], QColor(10, 132, 255));
         item->setFixedWidth(160);
         return itself(item, f);
       }},
      {"test button", [&](QWidget*& f, QWidget*&) { return itself(new TestButton(symbols_), f); }},
      {"choice menu",
       [&](QWidget*& f, QWidget*&) {
         return itself(new ChoiceMenu("Remember", {"Never", "For 10 seconds"},
                                      {[this] { return choice_; }, [this](auto c) { choice_ = c; }}),
                       f);
       }},
      {"script editor",
       [&](QWidget*& f, QWidget*&) {
         auto* editor = new ScriptEditor({[this] { return text_; }, [this](const std::string& s) { text_ = s; }});
         editor->setFixedSize(300, 80);
         return itself(editor, f);
       }},
      {"text field in its box",
       [&](QWidget*& f, QWidget*&) {
         auto* field = new QLineEdit;
         field->setFrame(false);
         f = field;
         RoundedBox* box = fieldBox(field, 220);
         return static_cast<QWidget*>(box);
       }},
      {"line to copy, beside its button",
       [&](QWidget*& f, QWidget*& ringed) {
         auto* box = new CopyBox("bindsym ctrl+space exec VeskLauncher --toggle", [] {});
         box->setFixedWidth(380);
         f = box->text();
         ringed = box->text()->parentWidget();
         return static_cast<QWidget*>(box);
       }},
  };
  for (SettingsScheme scheme : {SettingsScheme::light, SettingsScheme::dark}) {
    const char* palette = scheme == SettingsScheme::light ? "light" : "dark";
    for (const Control& c : controls) {
      QWidget* focus = nullptr;
      QWidget* ringed = nullptr;
      QWidget* control = c.make(focus, ringed);
      if (!ringed) ringed = control;
      open(scheme, control);
      elsewhere_->setFocus(Qt::TabFocusReason);
      const QImage without = shot();
      focus->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(focus->hasFocus()) << c.name;
      const QImage with = shot();

      const QRect area = inRoot(*ringed);
      EXPECT_EQ(ring_->ringed(), ringed) << palette << ' ' << c.name;
      EXPECT_TRUE(ringAround(with, area, highlight())) << palette << ' ' << c.name;
      EXPECT_FALSE(ringAround(without, area, highlight())) << palette << ' ' << c.name;
      const QRect around = area.adjusted(-4, -4, 4, 4);
      EXPECT_NE(with.copy(around), without.copy(around)) << palette << ' ' << c.name;
      if (::testing::Test::HasFailure()) saveScreenshot(with, std::string("focus-failed-") + c.name + ".png");
      root_.reset();
    }
  }
}

// A click moves the focus without a ring, as the pointer shows where the user is; the next key
// shows it, and Tab onward keeps it.
TEST_F(FocusRingTest, AClickHidesTheRingUntilTheNextKey) {
  auto* button = new ControlButton("Reset");
  open(SettingsScheme::light, button);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_EQ(ring_->ringed(), nullptr);
  EXPECT_FALSE(ringAround(shot(), inRoot(*button), highlight()));

  QTest::keyClick(button, Qt::Key_Shift);
  EXPECT_EQ(ring_->ringed(), button);
  EXPECT_TRUE(ringAround(shot(), inRoot(*button), highlight()));
  elsewhere_->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(ring_->ringed(), elsewhere_);

  QTest::mousePress(root_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
  EXPECT_EQ(ring_->ringed(), nullptr) << "a click anywhere in the window";
  QTest::mouseRelease(root_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
}

// A control scrolled partly out of view is ringed only within the scroll area; one scrolled
// away shows no ring; the ring follows it as it scrolls.
TEST_F(FocusRingTest, AScrollAreaClipsTheRingOfAControlInIt) {
  auto* scroll = new QScrollArea;
  scroll->setFixedSize(300, 120);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setFixedSize(280, 600);
  auto* button = new ControlButton("Deep", false, false, content);
  button->move(40, 200);
  scroll->setWidget(content);
  open(SettingsScheme::dark, scroll);
  button->setFocus(Qt::TabFocusReason);
  scroll->verticalScrollBar()->setValue(0);
  const QRect viewport = inRoot(*scroll->viewport());

  // Scrolled so that the button's top lies above the viewport.
  scroll->verticalScrollBar()->setValue(205);
  QImage image = shot();
  ASSERT_EQ(ring_->ringed(), button);
  EXPECT_FALSE(anyHighlight(image, QRect(viewport.left(), 0, viewport.width(), viewport.top()), highlight()))
      << "nothing drawn over the window above the scroll area";
  const QRect shown = inRoot(*button) & viewport;
  EXPECT_TRUE(isHighlight(image.pixelColor(shown.left() - 2, shown.center().y()), highlight()))
      << "the ring's left side";

  scroll->verticalScrollBar()->setValue(400);
  shot();
  EXPECT_EQ(ring_->ringed(), nullptr);
  scroll->verticalScrollBar()->setValue(150);
  EXPECT_TRUE(ringAround(shot(), inRoot(*button), highlight()));
}

}  // namespace
}  // namespace vesk::testing

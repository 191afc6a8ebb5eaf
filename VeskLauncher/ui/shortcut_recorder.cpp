/*
 * Lets the user set a shortcut by pressing it. Recording lasts as long as catcher_ exists:
 * toggleRecording() creates it, key presses arrive in handle(), and stopRecording() destroys it,
 * so there is no separate flag to keep in step. The combination lives in the binding, which
 * handle() and the clear button write. refresh() sets both buttons from the binding and the
 * recording state, so it has to follow a change of either.
 */
#include "ui/shortcut_recorder.hpp"

#include <QHBoxLayout>
#include <QPushButton>

#include "platform/beeper.hpp"
#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/recorder_key_catcher.hpp"
#include "ui/recorder_key_rules.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

// The services are held as references and have to outlive the recorder.
ShortcutRecorder::ShortcutRecorder(Binding<std::optional<KeyCombo>> combo, bool allowsClearing,
                                   ShortcutRecorderServices services, QWidget* parent)
    : QWidget(parent), combo_(std::move(combo)), allowsClearing_(allowsClearing), services_(services) {
  setObjectName("shortcutRecorder");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::regular);
  record_ = new QPushButton;
  record_->setObjectName("recordButton");
  record_->setFont(kitFont(textSize::body, QFont::Medium));
  record_->setMinimumWidth(120);
  row->addWidget(record_);
  clear_ = new SymbolButton(services.symbols, "xmark.circle.fill", 13, &SettingsTokens::fg3, QSize(18, 18));
  clear_->setObjectName("clearButton");
  clear_->setToolTip("Remove shortcut");
  clear_->setAccessibleName("Remove shortcut");
  row->addWidget(clear_);

  QObject::connect(record_, &QPushButton::clicked, this, [this] { toggleRecording(); });
  QObject::connect(clear_, &QAbstractButton::clicked, this, [this] {
    combo_.set(std::nullopt);
    refresh();
  });
  refresh();
}

// Defined here because the header only declares RecorderKeyCatcher, and the unique_ptr needs the
// complete type to delete it.
ShortcutRecorder::~ShortcutRecorder() = default;

bool ShortcutRecorder::event(QEvent* event) {
  // The constructor may run before the recorder has a parent, when no provider can be found. By
  // the time it is polished for showing, it normally sits in its tree.
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyButtonColours();
  // Out of sight (its window closed or hidden, its pane left) the recorder records nothing.
  if (event->type() == QEvent::Hide && isRecording()) stopRecording();
  // Nor does it once its window is no longer the active one (the keyboard goes back).
  if (event->type() == QEvent::WindowDeactivate && isRecording()) stopRecording();
  return QWidget::event(event);
}

void ShortcutRecorder::applyButtonColours() {
  const SettingsTokens& t = tokensOf(this);
  QPalette palette = record_->palette();
  palette.setColor(QPalette::Button, t.ctl);
  palette.setColor(QPalette::ButtonText, t.fg);
  palette.setColor(QPalette::Window, t.card);
  record_->setPalette(palette);
}

void ShortcutRecorder::refresh() {
  const std::optional<KeyCombo> combo = combo_.get();
  if (isRecording()) record_->setText(QString::fromUtf8("Type shortcut\u2026"));
  else if (combo) record_->setText(QString::fromStdString(combo->displayString()));
  else record_->setText("Record Shortcut");
  // Hidden during recording too, when the next accepted key decides the value.
  clear_->setVisible(allowsClearing_ && combo && !isRecording());
}

void ShortcutRecorder::toggleRecording() {
  if (isRecording()) {
    stopRecording();
    return;
  }
  catcher_ =
      std::make_unique<RecorderKeyCatcher>(services_.hotKeys, *this, [this](const PressedKey& key) { handle(key); });
  refresh();
}

void ShortcutRecorder::handle(const PressedKey& key) {
  const RecorderOutcome outcome = recorderOutcome(key, allowsClearing_);
  switch (outcome.kind) {
    // A refused key returns without stopping, so recording goes on and the user can try another
    // one.
    case RecorderOutcome::Kind::refuse: services_.beeper.beep(); return;
    case RecorderOutcome::Kind::record: combo_.set(outcome.combo); break;
    case RecorderOutcome::Kind::clear: combo_.set(std::nullopt); break;
    case RecorderOutcome::Kind::finish: break;
  }
  // The binding has been written by now, so the refresh() in this call shows the new combination.
  stopRecording();
}

void ShortcutRecorder::stopRecording() {
  // Reset before refresh(), which would otherwise still see a recording and keep the prompt on the
  // button.
  catcher_.reset();
  refresh();
}

std::optional<std::string> shortcutTakenMessage(const KeyCombo& hotkey, const std::optional<KeyCombo>& refused) {
  if (refused != hotkey) return std::nullopt;
  return "Another program uses " + hotkey.displayString() + ". Choose another shortcut.";
}

void showShortcutState(TokenLabel& label, const std::optional<std::string>& taken, const std::string& usual) {
  label.setText(QString::fromStdString(taken.value_or(usual)));
  label.setFixedColour(taken ? SettingsTokens::warning() : QColor());
}

}  // namespace vesk

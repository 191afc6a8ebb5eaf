/*
 * Builds the first-run view and keeps it in step with the model. Published values and the view's
 * own flags (recording, shortcut confirmed, examples tried) feed refresh(), which rewrites the
 * step cards and starts or stops the key capture. Text in the practice field goes through
 * queryChanged(), which marks tried examples and then has refreshInterpretation() work out the
 * result row. fitHeight() fixes the view's height to its content within the screen's limit, and
 * runs again when the layout, the window's position or the screen changes. Showing starts the
 * permission poll; hiding ends it and any capture.
 */
#include "onboarding/onboarding_view.hpp"

#include <algorithm>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "content/template_date_format.hpp"
#include "model/app_model.hpp"
#include "onboarding/application_icon.hpp"
#include "onboarding/example_button.hpp"
#include "onboarding/interpretation_row.hpp"
#include "onboarding/notice_banner.hpp"
#include "onboarding/onboarding_button.hpp"
#include "onboarding/onboarding_key_catcher.hpp"
#include "onboarding/onboarding_steps.hpp"
#include "onboarding/practice_card.hpp"
#include "onboarding/practice_examples.hpp"
#include "onboarding/practice_section.hpp"
#include "onboarding/section_header.hpp"
#include "onboarding/shortcut_key_cap.hpp"
#include "onboarding/step_card.hpp"
#include "platform/app_catalog.hpp"
#include "platform/file_icons.hpp"
#include "platform/input_trust.hpp"
#include "ui/binding.hpp"
#include "ui/editor_tab_exit.hpp"
#include "ui/focus_ring.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_scroll_area.hpp"
#include "ui/session_texts.hpp"
#include "ui/set_aside_notice.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/shortcut_offer_view.hpp"
#include "ui/shortcut_recorder.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_logo_view.hpp"
#include "ui/vesk_switch.hpp"
#include "ui/window_fit.hpp"

namespace vesk {

namespace {
constexpr double kIconSize = 24;

QString qText(const std::string& utf8) { return QString::fromStdString(utf8); }
// Wrapped labels make a layout's height depend on its width, so such a layout is asked for the
// height at that width; others give their size hint.
int heightAt(const QLayout& layout, int width) {
  return layout.hasHeightForWidth() ? layout.totalHeightForWidth(width) : layout.totalSizeHint().height();
}
// The user's web browser and file manager, then the terminals this desktop may have.
std::vector<std::string> practiceCandidates(const AppCatalog& catalog) {
  std::vector<std::string> out;
  for (const char* type : {"x-scheme-handler/https", "inode/directory"}) {
    // A type without a default application adds nothing, so the list may start directly with the
    // fixed names below.
    if (auto id = catalog.defaultApplication(type)) out.push_back(*id);
  }
  // Added even when it is already the default file manager, so the list can hold a name twice.
  out.push_back("org.gnome.Nautilus");
  out.insert(out.end(), kPracticeTerminals.begin(), kPracticeTerminals.end());
  return out;
}

}  // namespace

// The examples are built from application_, so that member has to be declared before examples_:
// members are initialised in the order of their declaration, not of this list.
OnboardingView::OnboardingView(OnboardingServices services, std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent),
      services_(services),
      onFinish_(std::move(onFinish)),
      shortcutConfirmed_(initialShortcutConfirmed(services.model.settings.get().hotkey)),
      application_(practiceApplication(practiceCandidates(services.catalog), services.model.engine().applications())),
      examples_(practiceExamples(application_, services.model.session.get().keywords)) {
  setObjectName("onboardingView");
  setFixedWidth(kWidth);
  setFont(kitFont(textSize::body));
  new TokensProvider(*this);
  new FocusRing(*this);
  new EditorTabExit(*this);
  // Must exist before refresh() first runs, since that ends with a call to the catcher. The second
  // callback clears the flag after a capture has ended, and its refresh() redraws the card without
  // the recording text.
  catcher_ = std::make_unique<OnboardingKeyCatcher>(
      services_.hotKeys, services_.beeper, *this, [this](std::optional<KeyCombo> combo) { record(combo); },
      [this] {
        isRecording_ = false;
        refresh();
      });

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(28, 40, 28, 0);
  column->setSpacing(spacing::block);
  column->addWidget(welcomeHeader());
  addSetAsideNotice(*column, services_.model.setAsideFiles);
  column->addWidget(stepsSection());
  practice_ = new PracticeSection(services_.symbols, examples_);
  column->addWidget(practice_);
  scroll_ = new QScrollArea;
  scroll_->setObjectName("onboardingScroll");
  makeSeeThroughScrollArea(*scroll_);
  scroll_->setWidget(content);
  // QScrollArea fills the widget it is given; the window's background shows through instead.
  content->setAutoFillBackground(false);
  content->installEventFilter(this);  // its layout requests, as this view's own

  // The steps and the footer, then the notice across the foot: a notice that comes once the
  // window shows (the desktop is found to have no tray) adds its room under everything, which
  // keeps its place under the pointer.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(spacing::none);
  auto* stack = new QVBoxLayout;
  stack->setContentsMargins(0, 0, 0, 24);
  stack->setSpacing(spacing::block);
  // The stretch gives the scroll area the height the footer leaves, so in a short window the steps
  // scroll while the footer stays in sight.
  stack->addWidget(scroll_, 1);
  footer_ = footer();
  stack->addWidget(footer_);
  outer->addLayout(stack, 1);
  // Kept for contentHeight(), which adds this layout's margins and spacing itself.
  body_ = stack;
  notice_ = new NoticeBanner;
  outer->addWidget(notice_);

  QLineEdit* field = practice_->card()->field();
  // textChanged also fires when the program sets the text, so a clicked example and one typed by
  // hand take the same path.
  QObject::connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { queryChanged(text); });
  for (ExampleButton* button : practice_->exampleButtons()) {
    QObject::connect(button, &QAbstractButton::clicked, this, [this, button] { tryExample(button->example()); });
  }
  auto* finish = new QShortcut(this);
  // Key_Enter is the key on the number pad, which Qt tells apart from Return.
  finish->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  QObject::connect(finish, &QShortcut::activated, this, [this] { finishFromKeyboard(); });

  // The subscriptions come after the widgets are built, because refresh() uses the cards, the key
  // cap, the offer, the switch and the catcher without checking for null.
  followPublished(*this, services_.model.settings, [this] {
    refresh();
    refreshInterpretation();  // the launcher's search reads the settings too
  });
  followPublished(*this, services_.model.accessibilityTrusted, [this] { refresh(); });
  followPublished(*this, services_.model.refusedHotkey, [this] { refresh(); });
  followPublished(*this, services_.model.desktopHotkey, [this] { refresh(); });
  followPublished(*this, services_.model.session, [this] { refresh(); });
  followPublished(*this, services_.desktopShortcut.gnome.added, [this] { refresh(); });
  followPublished(*this, services_.desktopShortcut.gnome.failure, [this] { refresh(); });
  followPublished(*this, services_.model.clipboardHistory, [this] { refreshInterpretation(); });
  fitHeight();
}

OnboardingView::~OnboardingView() {
  // The timer's callback holds this view, so it must not outlive it; the view can be destroyed
  // without a hide event having come first.
  if (permissionTimer_) services_.clock.cancel(*permissionTimer_);
}

bool OnboardingView::practiceFocused() const { return practice_->card()->field()->hasFocus(); }

QWidget* OnboardingView::welcomeHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::group);
  auto* logo = new VeskLogoView(64);
  auto* shadow = new QGraphicsDropShadowEffect(logo);
  shadow->setColor(QColor(0, 0, 0, 38));
  shadow->setBlurRadius(12);
  shadow->setOffset(0, 3);
  logo->setGraphicsEffect(shadow);
  row->addWidget(logo, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::snug);
  texts->addWidget(new TokenLabel("Welcome to Vesk Launcher", &SettingsTokens::fg,
                                  kitFont(textSize::title1, QFont::DemiBold), TokenLabel::Lines::one));
  // Starts empty: the sentence depends on the session, and refresh() fills it in.
  welcomeLine_ = new TokenLabel(QString(), &SettingsTokens::fg2, kitFont(textSize::body), TokenLabel::Lines::wrapped);
  texts->addWidget(welcomeLine_);
  row->addLayout(texts, 1);
  return header;
}

QWidget* OnboardingView::stepsSection() {
  auto* section = new QWidget;
  auto* stack = new QVBoxLayout(section);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::roomy);
  stepsHeader_ = new SectionHeader("Set up", QString());
  stack->addWidget(stepsHeader_);
  // shortcutControl() also sets keyCap_, and the switch's builder below sets loginSwitch_;
  // refresh() relies on both.
  steps_[0] = new StepCard(services_.symbols, 1, "Your shortcut", qText(shortcutDetail(false)), shortcutControl());
  // Nothing is granted on Linux: the step says whether snippets work here, with nothing to press.
  steps_[1] = new StepCard(
      services_.symbols, 2, "Snippets",
      qText(snippetsDetail(services_.model.session.get(), services_.model.accessibilityTrusted.get(), false)),
      new QWidget);
  steps_[2] = new StepCard(services_.symbols, 3, "Start at login", "Keep Vesk ready whenever you log in.",
                           launchAtLoginSwitch());
  // Adding the shortcut to GNOME's is the user's word on it, as recording one is: the step
  // counts as done once GNOME holds it.
  offer_ = new ShortcutOfferView(services_.desktopShortcut.clipboard, [this] {
    // The flag alone does not tick the card: in a Wayland session refresh() also wants the
    // shortcut to reach everywhere. Changes to gnome.added and gnome.failure refresh the card
    // again later.
    shortcutConfirmed_ = true;
    services_.desktopShortcut.gnome.add();
    refresh();
  });
  steps_[0]->addBelow(offer_);
  for (StepCard* step : steps_) stack->addWidget(step);
  return section;
}

QWidget* OnboardingView::shortcutControl() {
  keyCap_ = new ShortcutKeyCap;
  QObject::connect(keyCap_, &QAbstractButton::clicked, this, [this] {
    // A second click ends the capture without a result: refresh() passes the cleared flag to the
    // catcher, which drops its monitor and reports nothing, so the shortcut stays as it was.
    isRecording_ = !isRecording_;
    refresh();
  });
  return keyCap_;
}

QWidget* OnboardingView::launchAtLoginSwitch() {
  loginSwitch_ = new VeskSwitch;
  loginSwitch_->setAccessibleName("Start at login");
  loginSwitch_->bind(settingsField(services_.model.settings, &AppSettings::launchAtLogin));
  return loginSwitch_;
}

QWidget* OnboardingView::footer() {
  auto* footer = new QWidget;
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(28, 0, 28, 0);
  row->setSpacing(spacing::loose);
  row->addWidget(new TokenLabel(qText("You can change all of this later in Settings (" +
                                      keyText(KeyCode::comma, KeyCombo::Modifiers::command) + ")."),
                                &SettingsTokens::fg3, kitFont(textSize::callout), TokenLabel::Lines::one),
                 1, Qt::AlignVCenter);
  row->addSpacing(10);
  getStarted_ = new OnboardingButton("Get Started", OnboardingButton::Style::primary);
  getStarted_->setObjectName("getStartedButton");
  // The button finishes wherever the focus is, unlike the Return shortcut, which goes through
  // finishFromKeyboard().
  QObject::connect(getStarted_, &QAbstractButton::clicked, this, [this] { onFinish_(); });
  row->addWidget(getStarted_, 0, Qt::AlignVCenter);
  return footer;
}

// Recomputes the whole state of the steps from the model and the view's flags and writes it to the
// widgets, so callers need not say what changed. The two kinds of session differ in how the
// shortcut is judged: by its reach under Wayland, by whether it was refused under X11.
void OnboardingView::refresh() {
  const AppSettings& settings = services_.model.settings.get();
  const SessionAbilities& session = services_.model.session.get();
  const bool wayland = session.wayland();
  const bool keysReadable = services_.model.accessibilityTrusted.get();
  const bool triedSnippet = tried_.contains(kPracticeSnippet);
  const bool snippetsDone = snippetsStepDone(session, keysReadable, triedSnippet);
  bool shortcutWorks = false;
  if (wayland) {
    const GnomeShortcutKeeper& gnome = services_.desktopShortcut.gnome;
    const ShortcutReach reach = shortcutReach(
        session, settings.hotkey, {gnome.command(), gnome.added.get(), services_.model.desktopHotkey.get()});
    // A warning about the old shortcut would hide the request to press keys, so it waits until
    // recording ends.
    const bool warn = reach.warning && !isRecording_;
    showShortcutState(*steps_[0]->detailLabel(), warn ? std::optional(reach.detail) : std::nullopt,
                      isRecording_ ? shortcutDetail(true) : reach.detail);
    offer_->showOffer(reach.offer, gnome.added.get(), gnome.failure.get());
    // Both are needed: a shortcut the user has confirmed but that does not reach everywhere leaves
    // the step open.
    shortcutWorks = shortcutConfirmed_ && reach.reachesEverywhere;
  } else {
    // While recording, the card says what to do; the refusal of the old shortcut waits.
    const auto taken =
        isRecording_ ? std::nullopt : shortcutTakenMessage(settings.hotkey, services_.model.refusedHotkey.get());
    showShortcutState(*steps_[0]->detailLabel(), taken, shortcutDetail(isRecording_));
    // An empty offer, since adding the shortcut to GNOME's is handled in the Wayland branch alone.
    offer_->showOffer({}, false, std::nullopt);
    shortcutWorks = shortcutConfirmed_ && !taken;
  }
  welcomeLine_->setText(wayland ? "Find apps and files fast, insert snippets, and build workflows."
                                : "Find apps and files fast, expand snippets anywhere, and build workflows.");
  // Counts shortcutWorks and not shortcutConfirmed_, so the number matches the cards' ticks: a
  // confirmed but refused shortcut with snippets ready and login on reads "2 of 3 done".
  stepsHeader_->setCaption(QString::number(doneCount(shortcutWorks, snippetsDone, settings.launchAtLogin)) +
                           " of 3 done");
  keyCap_->showLabel(qText(settings.hotkey.displayString()), isRecording_);
  steps_[0]->setDone(shortcutWorks);
  steps_[1]->setDetail(qText(snippetsDetail(session, keysReadable, triedSnippet)));
  steps_[1]->setDone(snippetsDone);
  steps_[2]->setDone(settings.launchAtLogin);
  loginSwitch_->refresh();
  // Here the recording flag reaches the catcher, so code that changes isRecording_ has to call
  // refresh() for the capture to start or stop.
  catcher_->update(isRecording_);
}

// Called by the catcher with no combination for Escape: the shortcut in the settings then stays,
// but it counts as confirmed, as the user has looked at it. isRecording_ is still true here; the
// catcher's stop callback clears it next.
void OnboardingView::record(std::optional<KeyCombo> combo) {
  if (combo) services_.model.settings.modify([&](AppSettings& settings) { settings.hotkey = *combo; });
  shortcutConfirmed_ = true;
  refresh();
}

void OnboardingView::refreshAccessibility() {
  const bool trusted = services_.permission.isTrusted();
  // Written when the answer differs, so a poll that finds nothing new leaves the published value
  // alone.
  if (trusted != services_.model.accessibilityTrusted.get()) services_.model.accessibilityTrusted.set(trusted);
}

bool OnboardingView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The content changed, or the window put something above it or took it away.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Move) fitHeight();
  return handled;
}

bool OnboardingView::eventFilter(QObject* watched, QEvent* event) {
  // Resizing the scrolled content does not by itself resize this view, so its layout requests are
  // watched here. The event is passed on to the base class, not swallowed.
  if (watched == scroll_->widget() && event->type() == QEvent::LayoutRequest) fitHeight();
  // A window manager may frame the window after it shows: the window moves then.
  if (watched == window() && event->type() == QEvent::Move) fitHeight();
  return QWidget::eventFilter(watched, event);
}

void OnboardingView::fitHeight() {
  const int content = contentHeight();
  // The content's height, cut to the screen's limit, but not below what the layout needs at least.
  // Content 900 with a limit of 700 gives 700 and a scroll bar; content 600 gives 600 without one;
  // a layout minimum of 750 would win over the limit of 700.
  const int height = std::max(layout()->minimumSize().height(), std::min(content, heightLimit()));
  // Said here rather than left to the scroll area: a scroll bar shown for a moment narrows the
  // content, whose lines then wrap and keep it shown.
  scroll_->setVerticalScrollBarPolicy(height < content ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // fitHeight() answers layout requests, and fixing the height can cause another one; leaving a
  // height that already fits untouched ends that circle.
  if (height != this->height() || minimumHeight() != height || maximumHeight() != height) setFixedHeight(height);
}

// Adds up what the view would need without scrolling, measured at kWidth and not from present
// sizes, so the result does not depend on an earlier fit. With content 640, a footer of 30, no
// notice and a spacing of 20, the sum is 0 + 640 + 20 + 30 + 24 = 714.
int OnboardingView::contentHeight() const {
  const QMargins margins = body_->contentsMargins();
  // isHidden() counts a notice that has been set before the window is on screen, which isVisible()
  // would miss.
  const int notice = notice_->isHidden() ? 0 : heightAt(*notice_->layout(), kWidth);
  return notice + margins.top() + heightAt(*scroll_->widget()->layout(), kWidth) + body_->spacing() +
         heightAt(*footer_->layout(), kWidth) + margins.bottom();
}

void OnboardingView::setNotice(const QString& text) {
  notice_->say(text);
  // Fits at once, so the notice gets its room without waiting for a layout request.
  fitHeight();
}

QString OnboardingView::notice() const { return notice_->text(); }

int OnboardingView::heightLimit() const {
  const QScreen* shownOn = screen();
  // Without a screen there is nothing to fit into, so the content's own height decides.
  if (!shownOn) return QWIDGETSIZE_MAX;
  // The window's frame, and what else its layout holds (a notice above this view) as tall as
  // it asks to be: the window may not have been laid out anew yet.
  const QWidget& shownIn = *window();
  const QRect frame = shownIn.frameGeometry();
  const QRect inner = shownIn.geometry();
  // The frame's thickness on each side: a frame starting at 50 around contents starting at 80 has
  // a title bar of 30. QRect's right and bottom lie one inside the true edge, which cancels out in
  // the differences.
  const QMargins reported(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
  int around = 0;
  // This view's height is fixed, so maximumHeight() is its share of the window's layout. A layout
  // asking for 760 around a view of 700 leaves 60 for the rest, which comes off the limit.
  if (&shownIn != this && shownIn.layout()) around = heightAt(*shownIn.layout(), shownIn.width()) - maximumHeight();
  return heightInside(shownOn->availableGeometry().height(), reported) - around;
}

void OnboardingView::followScreen() {
  if (window() != this) window()->installEventFilter(this);  // once, however often asked
  QWindow* shownIn = window()->windowHandle();
  // The native window exists from the first show on; before that there is no screen to follow.
  if (!shownIn) return;
  // Drops the earlier connection first, as this runs at every show and a second one would fit the
  // height twice for one change.
  QObject::disconnect(screenWindow_);
  screenWindow_ = QObject::connect(shownIn, &QWindow::screenChanged, this, [this] {
    // Runs again on a new screen, so that changes to the available area are heard from that screen
    // and no longer from the old one.
    followScreen();
    fitHeight();
  });
  QObject::disconnect(screenChanges_);
  if (QScreen* shownOn = shownIn->screen())
    screenChanges_ = QObject::connect(shownOn, &QScreen::availableGeometryChanged, this, [this] { fitHeight(); });
}

void OnboardingView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followScreen();
  fitHeight();  // on the screen it shows on, in the window it shows in
  // Asked at once, so the cards need not wait for the first tick of the poll.
  refreshAccessibility();
  // A show event can come while the poll already runs; the check keeps it to one timer.
  if (!permissionTimer_) {
    permissionTimer_ = services_.clock.every(kPermissionPoll, [this] { refreshAccessibility(); });
  }
}

void OnboardingView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (permissionTimer_) services_.clock.cancel(*permissionTimer_);
  // Emptied after cancelling, so the next show starts a new timer and the destructor does not
  // cancel this one again.
  permissionTimer_.reset();
  // A closed window keeps no capture going: the hot keys come back, nothing is reported.
  if (isRecording_) {
    isRecording_ = false;
    refresh();
  }
}

void OnboardingView::queryChanged(const QString& query) {
  // The steps are refreshed when markTriedExample() returns true; the result row below follows
  // every change of the text.
  if (markTriedExample(tried_, query.toStdString(), examples_)) {
    practice_->showTried(tried_);
    refresh();  // trying the snippet is the snippets step of a Wayland session
  }
  refreshInterpretation();
}

void OnboardingView::tryExample(const PracticeExample& example) {
  QLineEdit* field = practice_->card()->field();
  // Setting the text runs queryChanged() before the focus moves. If the field already holds this
  // query, textChanged does not fire and the click just moves the focus.
  field->setText(QString::fromUtf8(example.query.data(), static_cast<qsizetype>(example.query.size())));
  field->setFocus(Qt::OtherFocusReason);
}

void OnboardingView::finishFromKeyboard() {
  // Return belongs to the practice field while it has the focus.
  if (!practiceFocused()) onFinish_();
}

// Gathers what an interpretation may draw on, anew for each one, so counts, locale and time zone
// are current. The functions in it hold references to the engine, the icons and this view, so the
// result must not be kept beyond them.
PracticeSources OnboardingView::practiceSources() const {
  PracticeSources sources;
  sources.now = services_.clock.now();
  // The search captures the same moment as sources.now, so results and dates within one
  // interpretation agree.
  sources.launcherSearch = [&engine = services_.model.engine(), now = sources.now](std::string_view text) {
    return engine.launcherResults(text, std::nullopt, now);
  };
  sources.clipboardCount = services_.model.clipboardHistory.get().items.size();
  sources.numbers = services_.model.engine().numberLocale();
  sources.fileIcon = [&icons = services_.icons](const std::string& path) -> std::optional<LauncherIcon> {
    LauncherIcon icon = icons.fileIcon(path, kIconSize);
    // A null icon becomes nullopt, the same answer applicationIcon() gives when it finds nothing.
    if (icon.isNull()) return std::nullopt;
    return icon;
  };
  sources.applicationIcon = [this](const std::string& bundleID) {
    return applicationIcon(bundleID, services_.catalog, services_.iconTheme, kIconSize);
  };
  sources.application = application_;
  sources.locale = currentLocaleIdentifier();
  sources.timeZone = currentTimeZoneIdentifier();
  sources.keywords = services_.model.session.get().keywords;
  return sources;
}

void OnboardingView::refreshInterpretation() {
  // Reads the field itself and takes no argument, so changes to the settings or the clipboard
  // history can redo the row as well as typing can.
  const QString query = practice_->card()->field()->text();
  practice_->card()->interpretationRow()->showInterpretation(
      practiceInterpretation(query.toStdString(), practiceSources()));
}

// Paints the background for the whole view; the scroll area and its content are see-through and
// rely on it.
void OnboardingView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), tokensOf(this).win); }

}  // namespace vesk

/*
 * Builds the update rows once, then redraws them whenever one of the controller's published values
 * changes. The switches write through bindings straight into those published values, and the
 * button asks the controller for a check. One refresh method redraws the rows and the footnote
 * together, so the handlers need not know which value changed.
 */
#include "settings/panes/general/updates_group.hpp"

#include <memory>

#include <QVBoxLayout>
#include <unicode/calendar.h>

#include "platform/scheduler.hpp"
#include "services/update_controller.hpp"
#include "settings/panes/general/updates_texts.hpp"
#include "settings/window/app_version.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

// Both lambdas keep a reference to the published value, so it must outlive the row that holds the
// binding.
Binding<bool> publishedBool(Published<bool>& value) {
  return {[&value] { return value.get(); }, [&value](const bool& on) { value.set(on); }};
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UpdatesGroup::UpdatesGroup(UpdateController& updates, Scheduler& clock, QWidget* parent)
    : QWidget(parent), updates_(updates), clock_(clock) {
  setObjectName("updatesGroup");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  // The footnote's text is filled in by refresh, because it depends on the last check and the
  // current time.
  group_ = new SettingsGroup(QString("Updates"), QString());
  stack->addWidget(group_);

  checks_ = new SwitchRow("Check for updates automatically", std::nullopt, publishedBool(updates.automaticallyChecks));
  downloads_ = new SwitchRow("Download and install updates automatically",
                             QString("Installs in the background and takes effect the next time Vesk Launcher starts."),
                             publishedBool(updates.automaticallyDownloads));
  version_ = new SettingsRow(qs(versionLabel(appVersion())), QString());
  checkNow_ = new ControlButton("Check Now");
  checkNow_->setObjectName("checkNowButton");
  QObject::connect(checkNow_, &QAbstractButton::clicked, this, [this] { updates_.checkForUpdates(); });
  version_->addTrailing(checkNow_);
  for (QWidget* row :
       {static_cast<QWidget*>(checks_), static_cast<QWidget*>(downloads_), static_cast<QWidget*>(version_)}) {
    group_->addRow(row);
  }

  // The followers start only after the rows exist, since refresh dereferences the pointers to
  // them.
  const auto redraw = [this] { refresh(); };
  followPublished(*this, updates.automaticallyChecks, redraw);
  followPublished(*this, updates.automaticallyDownloads, redraw);
  followPublished(*this, updates.canCheckForUpdates, redraw);
  followPublished(*this, updates.lastCheck, redraw);
  followPublished(*this, updates.availableVersion, redraw);
}

void UpdatesGroup::refresh() {
  const bool configured = updates_.isConfigured();
  checks_->control()->refresh();
  downloads_->control()->refresh();
  // A build that does not update itself shows no switch and no check: the footnote says
  // where its updates come from.
  checks_->setVisible(configured);
  downloads_->setVisible(configured);
  checkNow_->setVisible(configured);
  // Automatic downloads depend on automatic checks, so the switch is disabled while checks are
  // off; its stored value is left alone.
  downloads_->control()->setEnabled(updates_.automaticallyChecks.get());

  // An offered version does two things at once: it shows the detail line under the version label
  // and makes the button prominent. Without an offer the detail is cleared and hidden.
  const auto detail = availableUpdateDetail(updates_.availableVersion.get());
  version_->detail()->setText(detail ? qs(*detail) : QString());
  version_->detail()->setVisible(detail.has_value());
  checkNow_->setProminent(detail.has_value());
  checkNow_->setEnabled(updates_.canCheckForUpdates.get());

  // ICU reports failure through the status as well as the pointer. If no calendar can be made, the
  // footnote keeps its previous text while the rows above are already up to date.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
  if (U_FAILURE(status) || !calendar) return;
  group_->footnote()->setText(
      qs(updatesFootnote(configured, updates_.feed().installation, updates_.lastCheck.get(), clock_.now(), *calendar)));
}

}  // namespace vesk

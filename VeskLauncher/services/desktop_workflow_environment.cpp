#include "services/desktop_workflow_environment.hpp"

#include <QString>

namespace vesk {

DesktopWorkflowEnvironment::DesktopWorkflowEnvironment(DesktopWorkflowServices services,
                                                       std::shared_ptr<MainThreadCalls> calls)
    : services_(services), calls_(std::move(calls)) {}

void DesktopWorkflowEnvironment::onMainThread(std::function<void()> work) {
  calls_->perform([work = std::move(work)](const std::function<void()>& done) {
    work();
    done();
  });
}

void DesktopWorkflowEnvironment::openURL(const std::string& url) {
  onMainThread([this, url] {
    // A text that is no URL even once encoded opens nothing.
    if (auto address = urlForOpening(url)) report(services_.workspace.openURL(*address));
  });
}

void DesktopWorkflowEnvironment::openFile(const std::string& path, const std::optional<std::string>& appBundleID) {
  // An id no installed application has opens nothing: the user learns which one is missing.
  onMainThread([this, path, appBundleID] { report(services_.workspace.openFile(path, appBundleID)); });
}

void DesktopWorkflowEnvironment::report(const std::optional<OpenFailure>& failure) {
  if (failure) services_.notifications.post(failure->message, "");
}

void DesktopWorkflowEnvironment::revealInFinder(const std::string& path) {
  onMainThread([this, path] { services_.workspace.reveal(path); });
}

void DesktopWorkflowEnvironment::copy(const std::string& text, bool paste) {
  onMainThread([this, text, paste] {
    if (paste) services_.textInserter.insert(text, restoreClipboard());
    else services_.clipboard.writeText(text, false);
  });
}

void DesktopWorkflowEnvironment::notify(const std::string& title, const std::string& body) {
  calls_->whileOpen([&] { services_.notifications.post(title, body); });
}

void DesktopWorkflowEnvironment::showLargeType(const std::string& text) {
  onMainThread([this, text] { services_.largeType.show(QString::fromStdString(text)); });
}

std::string DesktopWorkflowEnvironment::clipboardText() {
  auto text = std::make_shared<std::string>();
  // Once the calls are closed the text may still arrive; it is then left alone.
  bool read = calls_->perform([this, text](std::function<void()> done) {
    services_.clipboard.readText(TextInserter::snapshotLimit,
                                 [text, done = std::move(done)](std::optional<std::string> copied) {
                                   *text = copied.value_or("");
                                   done();
                                 });
  });
  return read ? *text : "";
}

std::string DesktopWorkflowEnvironment::selectedText() {
  auto text = std::make_shared<std::string>();
  // Once the calls are closed the selection may still arrive; it is then left alone.
  bool read = calls_->perform([this, text](std::function<void()> done) {
    services_.textInserter.selectedText([text, done = std::move(done)](std::string selection) {
      *text = std::move(selection);
      done();
    });
  });
  return read ? *text : "";
}

}  // namespace vesk

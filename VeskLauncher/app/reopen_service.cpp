#include "app/reopen_service.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace vesk {

ReopenService::ReopenService(QDBusConnection bus) : bus_(std::move(bus)) {}

ReopenService::~ReopenService() {
  if (!owned_) return;
  bus_.unregisterObject(kReopenObjectPath);
  bus_.unregisterService(kReopenServiceName);
}

ReopenService::Claim ReopenService::claim(std::function<void(const LaunchRequest&)> onRequest) {
  if (!bus_.isConnected() || !bus_.interface()) return Claim::unavailable;
  // The object is in place before the name, so that a request that arrives the moment the
  // name is ours finds it.
  if (!bus_.registerObject(kReopenObjectPath, this, QDBusConnection::ExportScriptableSlots)) return Claim::unavailable;
  auto reply = bus_.interface()->registerService(kReopenServiceName, QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    bus_.unregisterObject(kReopenObjectPath);
    return reply.isValid() ? Claim::taken : Claim::unavailable;
  }
  owned_ = true;
  onRequest_ = std::move(onRequest);
  return Claim::owned;
}

void ReopenService::Reopen() { answer({.kind = LaunchRequest::Kind::reopen}); }
void ReopenService::Toggle() { answer({.kind = LaunchRequest::Kind::toggle}); }
void ReopenService::Show(const QString& query) {
  answer({.kind = LaunchRequest::Kind::show, .query = query.toStdString()});
}
void ReopenService::OpenSettings() { answer({.kind = LaunchRequest::Kind::settings}); }
void ReopenService::Quit() { answer({.kind = LaunchRequest::Kind::quit}); }

void ReopenService::answer(LaunchRequest request) {
  if (onRequest_) onRequest_(request);
}

bool askRunningCopy(const LaunchRequest& request, QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  // "--show" without a text asks what a plain second start asks.
  const char* method = "Reopen";
  QVariantList arguments;
  switch (request.kind) {
    case LaunchRequest::Kind::reopen: break;
    case LaunchRequest::Kind::toggle: method = "Toggle"; break;
    case LaunchRequest::Kind::show:
      if (request.query) {
        method = "Show";
        arguments << QString::fromStdString(*request.query);
      }
      break;
    case LaunchRequest::Kind::settings: method = "OpenSettings"; break;
    case LaunchRequest::Kind::quit: method = "Quit"; break;
  }
  auto call = QDBusMessage::createMethodCall(kReopenServiceName, kReopenObjectPath, kReopenInterface, method);
  call.setArguments(arguments);
  auto reply = bus.call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace vesk

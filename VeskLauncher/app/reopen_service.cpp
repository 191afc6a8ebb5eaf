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

ReopenService::Claim ReopenService::claim(std::function<void()> onReopen) {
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
  onReopen_ = std::move(onReopen);
  return Claim::owned;
}

void ReopenService::Reopen() {
  if (onReopen_) onReopen_();
}

bool askRunningInstanceToReopen(QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  auto request = QDBusMessage::createMethodCall(kReopenServiceName, kReopenObjectPath, kReopenInterface, "Reopen");
  auto reply = bus.call(request, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace vesk

// A keyboard for headless mutter, whose seat has none: a session of mutter's RemoteDesktop
// interface (org.gnome.Mutter.RemoteDesktop on the session bus), held while this program runs,
// whose virtual keyboard mutter adds to its seat. It prints "ready" once the session runs, then
// reads commands from standard input, one a line, and prints "done" after each:
//   type TEXT      types TEXT (Latin-1 characters)
//   key NAME       presses and releases a key: Return, Escape, Tab, BackSpace, space, Insert, or a
//                  letter
//   ctrl NAME      the same with Ctrl held; `shift NAME` with Shift, `ctrl+shift NAME` with both
// It ends when its input closes or mutter ends the session.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kService = "org.gnome.Mutter.RemoteDesktop";
constexpr quint32 kControlL = 0xffe3;
constexpr quint32 kShiftL = 0xffe1;

std::optional<quint32> keysym(const QString& name) {
  if (name == "Return") return 0xff0d;
  if (name == "Escape") return 0xff1b;
  if (name == "Tab") return 0xff09;
  if (name == "BackSpace") return 0xff08;
  if (name == "space") return 0x20;
  if (name == "Insert") return 0xff63;
  if (name.size() == 1 && name[0].unicode() < 0x100) return name[0].unicode();  // Latin-1 is its own keysym
  return std::nullopt;
}

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusInterface remoteDesktop(kService, "/org/gnome/Mutter/RemoteDesktop", kService, bus);
  QDBusReply<QDBusObjectPath> created = remoteDesktop.call("CreateSession");
  if (!created.isValid()) {
    std::fprintf(stderr, "vesk_test_mutter_keyboard: no RemoteDesktop session: %s\n",
                 qPrintable(created.error().message()));
    return 1;
  }
  QDBusInterface session(kService, created.value().path(), QString(kService) + ".Session", bus);
  QDBusReply<void> started = session.call("Start");
  if (!started.isValid()) {
    std::fprintf(stderr, "vesk_test_mutter_keyboard: the session did not start: %s\n",
                 qPrintable(started.error().message()));
    return 1;
  }
  bus.connect(kService, created.value().path(), QString(kService) + ".Session", "Closed", &application, SLOT(quit()));
  auto press = [&](quint32 symbol, bool down) {
    QDBusReply<void> reply = session.call("NotifyKeyboardKeysym", symbol, down);
    if (!reply.isValid())
      std::fprintf(stderr, "vesk_test_mutter_keyboard: mutter refused a key: %s\n",
                   qPrintable(reply.error().message()));
  };
  auto tap = [&](quint32 symbol) {
    press(symbol, true);
    press(symbol, false);
  };
  // mutter adds the keyboard to its seat with the first key: Ctrl, which types nothing.
  tap(kControlL);
  say("ready");

  auto perform = [&](const QString& line) {
    const QString command = line.section(' ', 0, 0), argument = line.section(' ', 1);
    if (command == "type") {
      for (const QChar c : argument)
        if (c.unicode() < 0x100) tap(c.unicode());
    } else if (const std::optional<quint32> symbol = keysym(argument); symbol && command == "key") {
      tap(*symbol);
    } else if (symbol && (command == "ctrl" || command == "shift" || command == "ctrl+shift")) {
      const bool ctrl = command.startsWith("ctrl"), shift = command.endsWith("shift");
      if (ctrl) press(kControlL, true);
      if (shift) press(kShiftL, true);
      tap(*symbol);
      if (shift) press(kShiftL, false);
      if (ctrl) press(kControlL, false);
    } else {
      std::fprintf(stderr, "vesk_test_mutter_keyboard: cannot do '%s'\n", qPrintable(line));
    }
    say("done");
  };
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
      application.quit();
      return;
    }
    pending.append(buffer, count);
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
      perform(QString::fromUtf8(pending.left(end)));
  });
  const int status = application.exec();
  session.call("Stop");
  return status;
}

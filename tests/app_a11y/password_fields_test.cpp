// The snippet expander with every real part, the accessibility bus among them: what xdotool
// types into a password field of zenity (GTK) or of a Qt program with its accessibility on
// stays as typed, while the same keys in their plain fields expand.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>

#include <filesystem>
#include <iostream>

#include "app_a11y/expander_desktop.hpp"
#include "platform/dbus/atspi_secure_fields.hpp"
#include "platform/hidden_terminal_prompts.hpp"
#include "support/event_loop.hpp"
#include "support/file_bytes.hpp"

namespace vesk {
namespace {

using testing::kPatience;
using testing::xdotool;

class PasswordFields : public testing::ExpanderDesktop {};

TEST_F(PasswordFields, KeywordsStayAsTypedInPasswordFieldsAndExpandInPlainOnes) {
  ASSERT_TRUE(trust.isTrusted()) << "Xvfb offers RECORD and XTEST";
  ASSERT_TRUE(expander->isTapInstalled());
  ASSERT_TRUE(testing::runUntil([&] { return atspi.isListening(); }, kPatience)) << "the accessibility bus answers";

  QProcessEnvironment gtk = QProcessEnvironment::systemEnvironment();
  gtk.remove("NO_AT_BRIDGE");
  QProcessEnvironment qt = QProcessEnvironment::systemEnvironment();
  qt.insert("QT_QPA_PLATFORM", "xcb");
  qt.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  const struct {
    const char* what;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    bool tab;
    bool password;
    const char* result;
  } cases[] = {
      {"a GTK entry", "zenity", {"--entry"}, gtk, false, false, "ab2026-12-16"},
      {"a GTK password entry", "zenity", {"--entry", "--hide-text"}, gtk, false, true, "ab;iso"},
      {"a Qt line field", VESK_LINE_FIELD_BINARY, {"plain"}, qt, true, false, "ab2026-12-16"},
      {"a Qt password field", VESK_LINE_FIELD_BINARY, {"password"}, qt, true, true, "ab;iso"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(typeInto(c.program, c.arguments, c.environment, c.tab, c.password), c.result);
  }
}

// A terminal's line read without echo (bash's `read -s`, a program's own `stty -echo`, as sudo
// and passwd read a password) is a password field: a keyword typed there stays as typed, while
// at a plain `read` it expands. Five xterms and five xfce4-terminals are opened and closed one
// after another, a terminal for each prompt: the X server gives a terminal the window ids of
// the one that closed before it, and they must not stand for the closed one's process.
TEST_F(PasswordFields, KeywordsStayAsTypedAtATerminalsHiddenPrompt) {
  ASSERT_TRUE(expander->isTapInstalled());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", "C.UTF-8");
  const auto line = folder / "line.txt";
  const std::string shrug = "\u00AF\\_(\u30C4)_/\u00AF";
  const struct {
    const char* what;
    const char* read;
    bool hidden;
    std::string result;
  } prompts[] = {
      {"read -s", "IFS= read -rs line", true, "pw;shrugX"},
      {"stty -echo", "stty -echo; IFS= read -r line; stty echo", true, "pw;shrugX"},
      {"a plain read", "IFS= read -r line", false, "pw" + shrug + "X"},
  };
  const struct {
    QString program;
    QStringList options;  // those before the command it runs
  } terminals[] = {{"xterm", {"-e"}}, {"xfce4-terminal", {"--disable-server", "-x"}}};
  constexpr int rounds = 5;
  for (const auto& terminal : terminals) {
    int reused = 0, asTyped = 0, expanded = 0;
    WindowId last = 0;
    for (int round = 1; round <= rounds; ++round) {
      for (const auto& prompt : prompts) {
        SCOPED_TRACE(terminal.program.toStdString() + " " + std::to_string(round) + ", " + prompt.what);
        WindowId window = 0;
        // The terminal's line is read as asked before the first key is typed. The keyword is
        // the last key typed with it: one typed after it before its expansion began would keep
        // it as typed anyway. X comes once the keyword is done with. A terminal whose shell has
        // not reached its prompt by then (a busy machine) shows nothing of the launcher: the
        // round is typed again in a new one.
        bool asAsked = false;
        std::string found;  // what the terminal's process held, where it never read as asked
        const auto lineReadAsAsked = [&] {
          window = xdotool({"getactivewindow"}).toUInt();
          const pid_t process = static_cast<pid_t>(xdotool({"getwindowpid", QString::number(window)}).toInt());
          asAsked = testing::runUntil(
              [&] { return anyReadsHiddenLine(pseudoTerminalsHeldBy(process)) == prompt.hidden; }, kPatience);
          if (asAsked) return;
          found = "process " + std::to_string(process) + " holding";
          for (const std::string& held : pseudoTerminalsHeldBy(process)) found += " " + held;
        };
        const auto thenX = [&] {
          EXPECT_TRUE(testing::runUntil([&] { return !expander->isExpanding(); }, kPatience));
          xdotool({"type", "X"});
        };
        for (int attempt = 1; attempt <= 3 && !asAsked; ++attempt) {
          std::filesystem::remove(line);
          typeInto(terminal.program,
                   terminal.options + QStringList{"bash", "-c", QString(prompt.read) + "; printf %s \"$line\" > \"$0\"",
                                                  QString::fromStdString(line.string())},
                   environment, false, false, "pw;shrug", 20, lineReadAsAsked, thenX);
        }
        ASSERT_TRUE(asAsked) << "the terminal's line was never read as asked in three terminals: " << found;
        const std::string result = testing::contents(line);
        EXPECT_EQ(result, prompt.result);
        if (result == prompt.result) ++(prompt.hidden ? asTyped : expanded);
        reused += window == last;
        last = window;
      }
    }
    std::cout << terminal.program.toStdString() << ": kept as typed at hidden prompts " << asTyped << " of "
              << 2 * rounds << ", expanded at plain ones " << expanded << " of " << rounds
              << ", window id of the one before " << reused << " of " << 3 * rounds - 1 << "\n";
    EXPECT_GT(reused, 0) << "no terminal got the window id of the one before: the test shows nothing";
  }
}

// An application on the accessibility bus that tells of a focus and answers what its object
// is only when the test lets it, as a hung one does after seconds.
class SlowApplication final : public QDBusVirtualObject {
 public:
  static constexpr const char* kConnection = "vesk-slow-application";
  SlowApplication() {
    QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    const QDBusMessage address = QDBusConnection::sessionBus().call(call);
    bus_ = QDBusConnection::connectToBus(address.arguments().value(0).toString(), kConnection);
    bus_.registerVirtualObject(kObject, this);
  }
  ~SlowApplication() override {
    bus_.unregisterObject(kObject);
    QDBusConnection::disconnectFromBus(kConnection);
  }
  bool connected() const { return bus_.isConnected(); }
  void tellFocus() {
    QDBusMessage signal = QDBusMessage::createSignal(kObject, "org.a11y.atspi.Event.Object", "StateChanged");
    signal.setArguments({QStringLiteral("focused"), 1, 0, QVariant::fromValue(QDBusVariant(0)), QVariantMap()});
    bus_.send(signal);
  }
  // Answers the questions held so far: a plain text field.
  void answer() {
    for (const QDBusMessage& call : std::exchange(held_, {})) bus_.send(call.createReply(QVariant::fromValue(61u)));
  }
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    if (message.member() != QLatin1String("GetRole")) return false;
    held_.push_back(message);
    return true;
  }
  bool asked() const { return !held_.empty(); }

 private:
  static constexpr const char* kObject = "/org/a11y/atspi/accessible/slow";
  QDBusConnection bus_{QString()};
  std::vector<QDBusMessage> held_;
};

// Keys typed while a focused object's role is being asked wait for the answer: a keyword among
// them with more typed after it stays as typed (its Backspaces would delete what follows), and
// a keyword that is the last of them expands. The role is answered once every key has come.
TEST_F(PasswordFields, AKeywordTypedWhileTheFocusIsAskedExpandsOnlyWhenNothingFollowsIt) {
  ASSERT_TRUE(expander->isTapInstalled());
  ASSERT_TRUE(testing::runUntil([&] { return atspi.isListening(); }, kPatience)) << "the accessibility bus answers";
  QProcessEnvironment gtk = QProcessEnvironment::systemEnvironment();
  gtk.remove("NO_AT_BRIDGE");
  const struct {
    const char* typed;
    const char* result;
  } cases[] = {
      {";shrug and more", ";shrug and more"},
      {"so ;shrug", "so \u00AF\\_(\u30C4)_/\u00AF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SlowApplication slow;
    ASSERT_TRUE(slow.connected());
    const int movesBefore = countingFields.moves;
    const auto focusOnTheSlowApplication = [&] {
      // zenity has told of its own focus first: no later move comes between the keys.
      EXPECT_TRUE(testing::runUntil(
          [&] { return countingFields.moves > movesBefore && atspi.focus() == SecureFieldWatch::Focus::plain; },
          kPatience));
      slow.tellFocus();
      EXPECT_TRUE(testing::runUntil([&] { return slow.asked(); }, kPatience));
      EXPECT_EQ(atspi.focus(), SecureFieldWatch::Focus::unsettled);
    };
    EXPECT_EQ(typeInto("zenity", {"--entry"}, gtk, false, false, c.typed, 50, focusOnTheSlowApplication,
                       [&] { slow.answer(); }),
              c.result);
  }
}

// What General says follows what this session can tell: the bus is there, and accessibility
// is off, so Qt applications and browsers keep their fields to themselves.
TEST_F(PasswordFields, TheSessionSaysWhatItCanTell) {
  std::optional<SecureFieldReach> reach;
  atspi.followReach([&](SecureFieldReach answer) { reach = answer; });
  ASSERT_TRUE(testing::runUntil([&] { return reach.has_value(); }, kPatience));
  EXPECT_EQ(*reach, (SecureFieldReach{.accessibilityBus = true, .accessibilityOn = false}));
}

}  // namespace
}  // namespace vesk

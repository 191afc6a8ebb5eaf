// The snippet expander with every real part, the accessibility bus among them: what xdotool
// types into a password field of zenity (GTK) or of a Qt program with its accessibility on
// stays as typed, while the same keys in their plain fields expand.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>

#include "model/app_model.hpp"
#include "platform/dbus/atspi_secure_fields.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "platform/x11/x11_input_trust.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "platform/x11/x11_key_tap.hpp"
#include "services/snippet_expander.hpp"
#include "support/event_loop.hpp"
#include "support/file_bytes.hpp"
#include "support/snippets.hpp"
#include "support/temp_folder.hpp"
#include "support/x11_expander_parts.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace vesk {
namespace {

constexpr int kPatience = 20'000;  // a cap for what will happen; an idle machine takes milliseconds

// The real tap, counting the typed keys it has handed on.
class CountingKeyTap final : public KeyTap {
 public:
  explicit CountingKeyTap(KeyTap& tap) : tap_(tap) {}
  bool install(Handler handler) override {
    return tap_.install([this, handler = std::move(handler)](const TapEvent& event) {
      if (event.type == TapEvent::Type::keyDown && !event.characters.empty()) ++typed;
      handler(event);
    });
  }
  void remove() override { tap_.remove(); }
  bool isInstalled() const override { return tap_.isInstalled(); }
  int typed = 0;

 private:
  KeyTap& tap_;
};

// The real secure-field watch, counting the moves of the focus it has told of.
class CountingSecureFields final : public SecureFieldWatch {
 public:
  explicit CountingSecureFields(SecureFieldWatch& watch) : watch_(watch) {}
  void start(std::function<void()> changed) override {
    watch_.start([this, changed = std::move(changed)] {
      if (watch_.focus() == Focus::unsettled) ++moves;
      changed();
    });
  }
  void stop() override { watch_.stop(); }
  Focus focus() const override { return watch_.focus(); }
  void followReach(std::function<void(SecureFieldReach)> answer) override { watch_.followReach(std::move(answer)); }
  int moves = 0;

 private:
  SecureFieldWatch& watch_;
};

// Runs xdotool to its end and answers what it printed; a failure fails the test.
QString xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  const bool ended = process.waitForFinished(kPatience);
  EXPECT_TRUE(ended && process.exitCode() == 0)
      << arguments.join(' ').toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class PasswordFields : public ::testing::Test, protected testing::X11ExpanderParts {
 protected:
  PasswordFields() {
    loadSnippets(
        {testing::makeSnippet("iso", "2026-12-16"), testing::makeSnippet("shrug", "\u00AF\\_(\u30C4)_/\u00AF")});
    expander = std::make_unique<SnippetExpander>(SnippetExpanderServices{*model, tap, keys, clipboard, tracker, trust,
                                                                         inserter, scheduler, prompter, secureFields});
  }
  ~PasswordFields() override { expander.reset(); }

  // Starts `program` and makes its window the active one; for a program whose field
  // under test does not have the focus from the start, Tab moves it there. Waits until the
  // accessibility bus has said so of a password field (a plain one may say so later: the keys
  // typed meanwhile wait for it), runs `beforeTyping`, types `typed` (ASCII) a key every
  // `delay` ms, runs `afterTyped` once every key has reached the expander, presses Return,
  // and answers what the program printed.
  std::string typeInto(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                       bool tab, bool password, const QString& typed = "ab;iso", int delay = 20,
                       const std::function<void()>& beforeTyping = {}, const std::function<void()>& afterTyped = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) return "(did not start)";
    const auto stop = [&](std::string said) {
      process.kill();
      process.waitForFinished();
      return said;
    };
    // Openbox may keep the focus from a window that no user input started; a pager's request
    // is always granted. The X server may give this window the id of the last program's.
    const int noticesBefore = activeNotices;
    const WindowId window = xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(process.processId()),
                                     ".", "windowactivate", "--sync", "getactivewindow"})
                                .toUInt();
    if (!testing::runUntil(
            [&] { return activeNotices > noticesBefore && tracker.current() && tracker.current()->window == window; },
            kPatience))
      return stop("(its window never became active)");
    const int typedBefore = countingTap.typed;
    if (tab) xdotool({"key", "Tab"});
    if (password && !testing::runUntil([&] { return atspi.focus() == SecureFieldWatch::Focus::password; }, kPatience))
      return stop("(its password field never reached the accessibility bus)");
    if (beforeTyping) beforeTyping();
    xdotool({"type", "--delay", QString::number(delay), typed});
    // Every key reached the expander (the Tab types a character too), and an expansion that
    // began has pasted.
    EXPECT_TRUE(testing::runUntil(
        [&] { return countingTap.typed >= typedBefore + (tab ? 1 : 0) + static_cast<int>(typed.size()); }, kPatience));
    if (afterTyped) afterTyped();
    EXPECT_TRUE(testing::runUntil(
        [&] { return atspi.focus() != SecureFieldWatch::Focus::unsettled && !expander->isExpanding(); }, kPatience));
    xdotool({"key", "Return"});
    if (!testing::runUntil([&] { return process.state() == QProcess::NotRunning; }, kPatience))
      return stop("(did not end on Return)");
    return process.readAllStandardOutput().trimmed().toStdString();
  }

  X11KeyTap x11Tap{expected};
  CountingKeyTap countingTap{x11Tap};
  KeyTap& tap = countingTap;
  // A role is waited for as long as the tests wait for anything: the slow application answers
  // when the test lets it.
  AtSpiSecureFields atspi{kPatience};
  CountingSecureFields countingFields{atspi};
  SecureFieldWatch& secureFields = countingFields;
  int activeNotices = 0;  // of the tracker, each a change of the active window the expander hears too
  Subscription watchingActive = tracker.onChange([this] { ++activeNotices; });
  std::unique_ptr<SnippetExpander> expander;
};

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

// The snippet expander with every real part, the accessibility bus among them: what xdotool
// types into a password field of zenity (GTK) or of a Qt program with its accessibility on
// stays as typed, while the same keys in their plain fields expand.
#include <gtest/gtest.h>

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
    loadSnippets({testing::makeSnippet("iso", "2026-12-16")});
    expander = std::make_unique<SnippetExpander>(SnippetExpanderServices{*model, tap, keys, clipboard, tracker, trust,
                                                                         inserter, scheduler, prompter, secureFields});
  }
  ~PasswordFields() override { expander.reset(); }

  // Starts `program` and makes its window the active one; for a program whose field
  // under test does not have the focus from the start, Tab moves it there. Waits until the
  // accessibility bus has said so of a password field (a plain one may say so later: the keys
  // typed meanwhile wait for it), types `ab;iso` and Return, and answers what the program printed.
  std::string typeInto(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                       bool tab, bool password) {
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
    xdotool({"type", "--delay", "20", "ab;iso"});
    // Every key reached the expander (the Tab types a character too), and an expansion that
    // began has pasted.
    EXPECT_TRUE(testing::runUntil([&] { return countingTap.typed >= typedBefore + (tab ? 7 : 6); }, kPatience));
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
  AtSpiSecureFields atspi;
  SecureFieldWatch& secureFields = atspi;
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

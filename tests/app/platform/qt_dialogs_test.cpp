// The Qt forms of the modal seams, answered from a timer the way a user would: which
// button a question reports, and which files the picker hands back.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/qt/qt_confirmer.hpp"
#include "platform/qt/qt_file_picker.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {
namespace {

// Runs `answer` on the modal dialog once it is up.
void whenModal(std::function<void(QWidget&)> answer) {
  // The timer is on the heap because it must outlive this function. Call this before the call that
  // opens the dialog: that call blocks, and the timer fires inside the dialog's own event loop.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
    // A tick that comes before the dialog is up finds no modal widget and does nothing; the next
    // one looks again 10 ms later.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      // Stopped before the answer runs, so events handled during the answer cannot start it a
      // second time. The timer is deleted later, not here, because its connection owns the lambda
      // that is running.
      poll->stop();
      poll->deleteLater();
      answer(*dialog);
    }
  });
  poll->start(10);
}

// The button of `box` titled `title`.
QAbstractButton* button(QMessageBox& box, const QString& title) {
  // Titles are compared whole, so a button text holding a mnemonic "&" would not match. No match
  // gives null.
  for (QAbstractButton* b : box.buttons()) {
    if (b->text() == title) return b;
  }
  return nullptr;
}

TEST(QtDialogs, AQuestionReportsTheButtonChosenAndEscapeMeansCancel) {
  const Question question{
      "Delete it?", "It cannot be undone.", Question::Style::critical, {"Delete", "Keep", "Cancel"}, 0};
  struct Case {
    std::function<void(QMessageBox&)> answer;
    std::optional<std::size_t> chosen;
  };
  // The expected numbers are positions in the question's list of buttons: Return takes "Delete" at
  // 0, Escape takes "Cancel" at 2, and a click on "Keep" gives 1.
  const Case cases[] = {
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, 0},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 2},
      {[](QMessageBox& box) { button(box, "Keep")->click(); }, 1},
  };
  for (const Case& c : cases) {
    whenModal([&c](QWidget& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), "Delete it?");
      EXPECT_EQ(box->informativeText(), "It cannot be undone.");
      ASSERT_NE(button(*box, "Delete"), nullptr);
      EXPECT_EQ(box->buttonRole(button(*box, "Delete")), QMessageBox::DestructiveRole);
      c.answer(*box);
    });
    // Blocks until the armed answer closes the box, so the case captured by reference above is
    // still alive when it is used.
    EXPECT_EQ(QtConfirmer().ask(question), c.chosen);
  }
}

TEST(QtDialogs, ThePickerHandsBackTheChosenFilesAndNothingWhenCancelled) {
  TempFolder folder;
  for (const char* name : {"a.desktop", "b.desktop", "notes.txt"}) put(folder / name, "");
  PickRequest request{PickRequest::Kind::files, "Add App", folder.path(), {"*.desktop"}, true};

  whenModal([](QWidget& dialog) {
    auto* picker = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(picker, nullptr);
    // The answer drives the dialog's widgets directly, and a native dialog would be out of its
    // reach.
    EXPECT_EQ(picker->testOption(QFileDialog::DontUseNativeDialog), true);
    // Several files are given to a QFileDialog as quoted names with spaces between them.
    picker->selectFile("\"b.desktop\" \"a.desktop\"");
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the cast
    // still runs the file dialog's own version.
    static_cast<QDialog*>(picker)->accept();
  });
  const auto chosen = QtFilePicker().choose(request);
  ASSERT_EQ(chosen.size(), 2u);
  // The order of the chosen files is left open: just their number and their folder are checked.
  for (const auto& file : chosen) EXPECT_EQ(file.parent_path(), folder.path());

  whenModal([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
  EXPECT_TRUE(QtFilePicker().choose(request).empty());
}

}  // namespace
}  // namespace vesk::testing

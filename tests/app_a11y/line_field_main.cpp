// A Qt window for the tests to type into: a "Name" field with the focus, then the field under
// test, which hides what is typed when the first argument is "password". Tab moves the focus
// into it as a user would, after the program has learned which accessibility events are
// listened for. Return prints the tested field's text on standard output and ends.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool password = argc > 1 && QByteArray(argv[1]) == "password";
  QWidget window;
  window.setWindowTitle(password ? "password field" : "plain field");
  auto* layout = new QVBoxLayout(&window);
  auto* name = new QLineEdit;
  layout->addWidget(name);
  auto* field = new QLineEdit;
  if (password) field->setEchoMode(QLineEdit::Password);
  layout->addWidget(field);
  QObject::connect(field, &QLineEdit::returnPressed, &application, [&] {
    std::fputs(field->text().toUtf8().constData(), stdout);
    std::fflush(stdout);
    application.quit();
  });
  window.resize(300, 80);
  window.show();
  name->setFocus();
  return application.exec();
}

/*
 * Starts programs in two ways: start() detaches them and does not learn how they end, while run()
 * keeps a QProcess under children_ and reports through `done`. One of two signal handlers answers:
 * finished for a program that ran, errorOccurred for one that could not start.
 */
#include "platform/qt/qt_process_launcher.hpp"

#include <memory>

#include <QProcess>
#include <QStringList>

namespace vesk {
namespace {

QStringList qtList(const std::vector<std::string>& arguments) {
  QStringList out;
  for (const std::string& argument : arguments) out << QString::fromStdString(argument);
  return out;
}

}  // namespace

void QtProcessLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
  QProcess::startDetached(QString::fromStdString(program), qtList(arguments));
}

void QtProcessLauncher::run(const std::string& program, const std::vector<std::string>& arguments,
                            std::function<void(const ProcessOutput&)> done) {
  auto* process = new QProcess(&children_);
  // Both handlers need the callback, and it can be moved into only one of them, so they share it.
  auto report = std::make_shared<std::function<void(const ProcessOutput&)>>(std::move(done));
  QObject::connect(process, &QProcess::finished, process, [process, report](int exitCode, QProcess::ExitStatus status) {
    // A crashed program has no meaningful exit code and reports -1; a normal exit with 3 reports
    // 3.
    ProcessOutput output{true, status == QProcess::NormalExit ? exitCode : -1,
                         process->readAllStandardOutput().toStdString()};
    // The process is the sender of the signal being handled, so it must outlive this handler.
    process->deleteLater();
    (*report)(output);
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the other errors end in finished()
    process->deleteLater();
    (*report)(ProcessOutput{});
  });
  // A program that reads its input meets end of file at once instead of waiting on a pipe nobody
  // writes to.
  process->setStandardInputFile(QProcess::nullDevice());
  process->start(QString::fromStdString(program), qtList(arguments));
}

}  // namespace vesk

/*
 * Finds the shortest shell word that runs this program, comparing files rather than names.
 */
#include "app/launcher_command.hpp"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/program_folders.hpp"

namespace vesk {

std::string commandOfThisProgram() {
  const QString self =
      QFileInfo(QString::fromStdString(launcherProgramOf(thisExecutable()).string())).canonicalFilePath();
  const QString onPath = QStandardPaths::findExecutable("VeskLauncher");
  // Canonical paths resolve symbolic links, so a link on PATH to this program still matches.
  if (!onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == self) return "VeskLauncher";
  std::string program = self.toStdString();
  // Any character outside this list gets the path quoted: /opt/my app/x becomes '/opt/my app/x',
  // and a ' inside becomes '\''.
  if (program.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") !=
      std::string::npos) {
    std::string quoted = "'";
    for (char c : program) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    program = quoted + "'";
  }
  return program;
}

}  // namespace vesk

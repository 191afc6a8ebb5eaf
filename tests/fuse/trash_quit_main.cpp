// `vesk_test_trash_quit <mount point>`: empties the Trash through the application's workspace,
// the trash folders found in the home trash and on that mount point alone, and returns from
// main (the workspace going, then the process's own end) once its standard input closes.
// Standard output says "emptying" once the emptying has begun.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <QCoreApplication>

#include "platform/gio/gio_workspace.hpp"
#include "platform/testing/fixed_mount_table.hpp"
#include "platform/xdg/trash_emptying_child.hpp"

int main(int argc, char** argv) {
  if (const auto status = vesk::xdg::runAsTrashChildIfAsked(argc, argv)) return *status;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <mount point>\n", argv[0]);
    return 2;
  }
  QCoreApplication application(argc, argv);
  vesk::GioWorkspace workspace(
      std::make_shared<vesk::testing::FixedMountTable>(std::vector<std::filesystem::path>{argv[1]}));
  workspace.emptyTrash([](std::vector<vesk::TrashProblem>) {});
  std::printf("emptying\n");
  std::fflush(stdout);
  char buffer[64];
  while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
  }
  return 0;
}

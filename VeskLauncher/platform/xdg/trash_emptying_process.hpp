#pragma once
// The Trash emptied in child processes that hold nothing of the application's: the home trash
// in one, then each other file system's in one of its own, each this program's executable started
// afresh (its main() hands them to runAsTrashChildIfAsked, trash_emptying_child.hpp, first of
// all), never a forked copy of the threaded application. A file system that never answers (a
// dead network share) can hold a process in the kernel for good, where no signal reaches it; so
// a child whose file system answers nothing for a few seconds is killed and left, its file
// system named, and the application still ends, its bus name and data folder free. A child that
// is left is reaped whenever it ends, by a thread that waits for it alone. A file system that
// keeps answering, however slowly, has its Trash emptied to the end. Any thread but the main
// one: each call lasts as long as its emptying, or until `stop` is asked.
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <stop_token>
#include <vector>

#include "platform/mount_table.hpp"
#include "platform/workspace.hpp"
#include "platform/xdg/mount_trash_children.hpp"

namespace vesk::xdg {

// How long the child emptying another file system's Trash may go without a word (its trash
// folders found, or any answer of the file system: a name looked at or deleted, a batch of names
// read) before that file system counts as not answering.
inline constexpr std::chrono::milliseconds kMountTrashSilence{5'000};

// The home trash (a link to where the user keeps it followed) emptied; what could not be
// deleted is returned. Its child looks at no other file system. Once `stop` is asked the child
// is killed and not waited for (it is reaped whenever it ends), and what it had told is returned.
std::vector<TrashProblem> emptyHomeTrashApart(const std::filesystem::path& homeTrash, const std::stop_token& stop);

// The Trash of each of `fileSystems` that has one (as mountsWithTrash() chooses them, none of
// `noTrash`) emptied, one file system after another, each in a child of its own: one that
// answers nothing for `silence` is named and left, as is one whose child from an earlier try is
// still there (`children` knows them). A trash folder two mounts show is emptied once. Nothing where
// the mount table could not be read (`fileSystems` nothing), which is said.
std::vector<TrashProblem> emptyMountTrashesApart(const std::optional<std::vector<MountedFileSystem>>& fileSystems,
                                                 const std::set<std::filesystem::path>& noTrash,
                                                 MountTrashChildren& children, const std::stop_token& stop,
                                                 std::chrono::milliseconds silence = kMountTrashSilence);

}  // namespace vesk::xdg

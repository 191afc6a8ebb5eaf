#pragma once
// Where the running copy of the application takes the requests of later starts without a
// session bus round trip or any Qt library: a Unix socket in a folder of the user's runtime
// folder, ${XDG_RUNTIME_DIR}/vesk-launcher (0700), one socket per data folder, as the
// instance lock is. The program users run asks there first (askThroughRequestSocket); the
// copy that holds the data folder's lock listens (request_listener.hpp). Each side checks that
// the other runs as this user. Plain functions: any thread.
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.hpp"

namespace vesk {

// The socket's folder and name for `dataFolder`, below `runtimeFolder`; nothing when the
// runtime folder is not an absolute path or the socket's path would not fit in a socket
// address.
std::optional<std::filesystem::path> requestSocketPath(const std::string& runtimeFolder,
                                                       const std::filesystem::path& dataFolder);

// The same below this session's runtime folder, XDG_RUNTIME_DIR.
std::optional<std::filesystem::path> requestSocketOfThisSession(const std::filesystem::path& dataFolder);

// Why a socket's folder cannot be used; nothing when it is a folder of this user's that no one
// else may enter.
std::optional<std::string> problemWithSocketFolder(const std::filesystem::path& folder);

struct SocketAnswer {
  enum class Kind {
    answered,  // the running copy took the request
    nobody,    // no copy listens there (or the request cannot go this way): start the application
    silent,    // a copy took the connection but gave no answer in time
    refused    // the copy answered that it cannot take the request; `problem` says why
  };
  Kind kind = Kind::nobody;
  std::string problem;
};

// Hands `request` to the copy listening at `socket`, waiting at most `waitMs` for its answer.
SocketAnswer askThroughRequestSocket(const LaunchRequest& request, const std::filesystem::path& socket,
                                     int waitMs = 5000);

}  // namespace vesk

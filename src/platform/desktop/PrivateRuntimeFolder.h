#pragma once

#include <QString>

#include <optional>

// The folder for the user's own sockets. $XDG_RUNTIME_DIR when it is a folder that belongs to
// us and that only we may enter (mode 0700); else "tellreel-<uid>" in the system's temporary
// folder, made with mode 0700 when missing. A folder of that name that is not ours, not a
// folder, or open to others is never used (another user may have made it first): then there
// is no folder. Reads the environment on each call; any thread.
namespace PrivateRuntimeFolder {

std::optional<QString> path();

}

#pragma once
// Looking a command up on the PATH the way execvp finds it on Linux.

#include <filesystem>
#include <optional>
#include <string_view>

namespace zuv::agents {

// The first PATH folder holding `command` as a regular file (links followed) that this process
// may execute, joined with the command; none when PATH is unset or no folder holds one.
// PATH is split at ':'; empty and relative entries are skipped, so nothing resolves against the
// current folder. Only the bare command name is tried. Starts no process and opens no file.
std::optional<std::filesystem::path> find_on_path(std::string_view command);

} // namespace zuv::agents

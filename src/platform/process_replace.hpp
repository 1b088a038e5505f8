#pragma once
// Replaces the running program with another program file in the same process (execv(2)):
// descriptors opened close-on-exec (the instance lock among them) close, so the new program
// can take them again.

#include <filesystem>
#include <string>
#include <vector>

namespace zuv::platform {

// Returns only when the switch failed, with the system's text. `arguments` is the whole
// argument list, the program's name first; an empty list passes the program file's path.
[[nodiscard]] std::string replace_process(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments);

} // namespace zuv::platform

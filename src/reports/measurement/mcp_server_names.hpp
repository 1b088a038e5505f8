#pragma once
// The server names an MCP configuration file holds, read for the measurement's inventory scan:
// only the names, so that a file the configuration reader would refuse for other reasons still
// counts.
//
//   "toml"          the keys of the top-level table "mcp_servers"
//   "opencode"      the members of "mcp", and of "mcp"."servers" when that is an object
//   every other     the members of "mcpServers"
//
// JSON formats are read with comments and every other relaxation of the JSON reader. The file
// is opened with its last link followed and refused unless it is a regular file (a FIFO never
// holds the scan up); at most 8 MiB are read, the text must be UTF-8, and byte order marks at
// its start and white space at both ends do not count.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "agents/agent.hpp"

namespace zuv::reports::measurement {

inline constexpr std::size_t mcp_file_limit = 8 * 1024 * 1024;

// The names; an empty list for a missing file (or a part of its path that is not a folder), a
// blank file or one without a servers member. None when the file fails: it cannot be opened or
// read, is no regular file, is larger than the limit, is not UTF-8 or does not parse, or its
// servers member is of the wrong kind.
std::optional<std::vector<std::string>> read_mcp_server_names(const std::filesystem::path& file,
                                                              agents::AgentFormat format);

} // namespace zuv::reports::measurement

#pragma once
// The commands an MCP server may be started with, and the form of their arguments.

#include <cstddef>
#include <string_view>

namespace zuv::catalog {

inline constexpr std::size_t mcp_max_arguments = 16;

// "npx" or "uvx".
bool mcp_command_allowed(std::string_view command);

// 1 to 200 bytes of ASCII letters, digits and + - . / : = @ _.
bool mcp_argument_valid(std::string_view argument);

} // namespace zuv::catalog

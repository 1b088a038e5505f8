/*
 * Decides which command and arguments an MCP server recipe may hold, by a fixed list of commands
 * and an ASCII character list for arguments.
 */
#include "catalog/recipes/mcp_command.hpp"

#include <algorithm>

namespace zuv::catalog {
namespace {

constexpr std::size_t max_argument_bytes = 200;

bool argument_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("+-./:=@_").find(c) != std::string_view::npos;
}

} // namespace

bool mcp_command_allowed(std::string_view command) {
    return command == "npx" || command == "uvx";
}

// Emptiness is tested on its own because all_of accepts an empty range.
bool mcp_argument_valid(std::string_view argument) {
    return !argument.empty() && argument.size() <= max_argument_bytes &&
           std::ranges::all_of(argument, argument_char);
}

} // namespace zuv::catalog

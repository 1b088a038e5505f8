// Error texts and serde_json's line and column counting.

#include "json/error.hpp"

#include <algorithm>

namespace zuv::json {

std::string Error::to_string() const {
    if (!has_position())
        return message;
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Error error_at(std::string_view text, std::size_t position, std::string message) {
    position = std::min(position, text.size());
    const std::string_view before = text.substr(0, position);
    const std::size_t newline = before.rfind('\n');
    const std::size_t line_start = newline == std::string_view::npos ? 0 : newline + 1;
    const auto line = static_cast<std::size_t>(
        std::count(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(line_start), '\n'));
    return Error{std::move(message), line + 1, position - line_start, position};
}

} // namespace zuv::json

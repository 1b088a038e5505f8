#pragma once
// The rule for release notes wherever they are shown or saved.

#include <optional>
#include <string>

namespace zuv::app_update {

inline constexpr std::size_t release_notes_limit = 2000; // Unicode scalar values

// None stays none; Unicode White_Space trimmed at both ends; empty gives none; else at most
// the first 2000 scalar values of the trimmed text.
[[nodiscard]] std::optional<std::string>
clean_release_notes(const std::optional<std::string>& notes);

} // namespace zuv::app_update

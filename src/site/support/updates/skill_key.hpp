#pragma once
// The skill key of update announcements: "k:" and a catalogue skill's id, or "u:" and a
// marketplace product's id.

#include <string>
#include <string_view>

namespace zuv::site::support {

// Whether the text is "k:" or "u:" (lower-case prefix) and an id of 1 to 160 characters: an
// ASCII letter or digit, then ASCII letters, digits, "-", "." or "_". Neither trims nor
// changes case.
[[nodiscard]] bool check_skill_key(std::string_view text);

// The argument as the update commands send it: trimmed, ASCII letters in lower case.
[[nodiscard]] std::string normalize_skill_key(std::string_view text);

} // namespace zuv::site::support

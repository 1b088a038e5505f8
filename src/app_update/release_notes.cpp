/*
 * Trims release notes before cutting them to the limit, so white space at the start uses up none
 * of it and blank notes become none.
 */
#include "app_update/release_notes.hpp"

#include <string_view>

#include "app_update/unicode_text.hpp"

namespace zuv::app_update {

std::optional<std::string> clean_release_notes(const std::optional<std::string>& notes) {
    if (!notes) {
        return std::nullopt;
    }
    const std::string_view trimmed = trim_white_space(*notes);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(first_scalar_values(trimmed, release_notes_limit));
}

} // namespace zuv::app_update

/*
 * Cuts a text into views of the caller's characters, which stay valid only as long as those
 * characters do.
 */
#include "text/split_list.hpp"

namespace zuv::text {

std::vector<std::string_view> split_to_list(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // For "a," start equals the size here, which gives the empty last part.
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace zuv::text

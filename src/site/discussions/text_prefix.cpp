/*
 * Trims a text and cuts it to a number of characters, counting UTF-8 lead bytes so that no
 * character is split.
 */
#include "site/discussions/text_prefix.hpp"

#include "text/white_space.hpp"

namespace zuv::site::discussions {

std::string trimmed_prefix(std::string_view text, std::size_t limit) {
    const std::string_view trimmed = text::trim_white_space(text);
    std::size_t count = 0;
    std::size_t end = 0;
    for (; end < trimmed.size(); ++end) {
        const auto byte = static_cast<unsigned char>(trimmed[end]);
        const bool continuation = byte >= 0x80 && byte <= 0xBF;
        // With limit 2, "aşk" stops at the "k" with `end` at 3, keeping both bytes of "ş".
        if (!continuation && count++ == limit) {
            break;
        }
    }
    return std::string(trimmed.substr(0, end));
}

} // namespace zuv::site::discussions

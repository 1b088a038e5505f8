#pragma once
// The small text rules the site's areas share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::testing::fake_site {

std::string ascii_lower(std::string text);
// Without the blanks and line ends around it.
std::string trimmed(const std::string& text);
// Characters of UTF-8 text: the bytes that begin one.
std::size_t character_count(std::string_view text);
// Whether the text holds a word of the site's short list of words it does not show ("yasak",
// "argo", "kufur"; ASCII letters compared without case): the site answers "icerik".
bool holds_refused_word(std::string_view text);
// The site's time stamp text of milliseconds since 1970: "2026-12-10T09:00:00Z".
std::string iso_time(std::int64_t ms);

} // namespace zuv::testing::fake_site

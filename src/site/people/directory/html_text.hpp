#pragma once
// The few text searches that read the site's people page: an attribute's value, an element's
// raw text and the cleaning that turns markup into plain text. They search for literal markers
// and never balance tags; what they cannot find is none, never an error.

#include <optional>
#include <string>
#include <string_view>

namespace zuv::site::people {

// The value of the first `name="..."` in the fragment, cleaned; an empty value is the empty
// text. The name counts only at the fragment's start or right after ASCII white space, so
// "href" is not found inside "data-href" and "data-follow" not inside "data-followers"; single
// quotes or spaces around "=" are not looked for. None without a match or a closing quote.
[[nodiscard]] std::optional<std::string> html_attribute(std::string_view fragment,
                                                        std::string_view name);

// The raw text between the ">" that ends the tag of the first `opening` and the first
// `closing` after it (possibly empty); none when any of the three is missing.
[[nodiscard]] std::optional<std::string_view>
html_element_text(std::string_view fragment, std::string_view opening, std::string_view closing);

// The fragment as text: markup ("<" to the next ">"; an unclosed one drops the rest) removed,
// the character references amp, lt, gt, quot, apos, nbsp, "#x" hex and "#" decimal decoded
// (only Unicode scalar values; replaced text is not scanned again), and white space collapsed
// to single spaces with no space at either end.
[[nodiscard]] std::string clean_html_text(std::string_view fragment);

} // namespace zuv::site::people

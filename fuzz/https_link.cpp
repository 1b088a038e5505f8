// The rule for outside links the program opens, read from any text: an accepted link's href is
// a fixed point of the rule, and the URL module reads it as the very same https URL without
// credentials, with a host and a path a browser would give it, nothing of the text cut off at a
// NUL byte. So the link checked is the link opened.

#include "app/commands/https_link.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/url_checks.hpp"
#include "url/url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    const auto link = app::parse_https_link(text);
    if (!link) {
        fuzz::expect(link.error() == app::invalid_link_text || link.error() == app::https_only_text,
                     "a refused link is refused with one of the rule's texts");
        return 0;
    }
    const std::string& href = link->href;
    const auto again = app::parse_https_link(href);
    fuzz::expect(again && again->href == href, "an accepted link's href is accepted as itself",
                 [&] { return href + "\n" + (again ? again->href : again.error()); });
    const auto url = url::parse_url(href);
    fuzz::expect(url.has_value(), "the URL module reads an accepted link",
                 [&] { return href + "\n" + (url ? std::string() : url.error()); });
    fuzz::expect(url->serialize() == href, "the link checked is the link serialised",
                 [&] { return href + "\n" + url->serialize(); });
    fuzz::expect(url->scheme == "https" && url->username.empty() && !url->password,
                 "an accepted link is https without credentials", [&] { return href; });
    // A NUL byte is no end of the text: where the standard keeps one, it is percent-encoded.
    const auto count = [](std::string_view in, std::string_view what) {
        std::size_t found = 0;
        for (std::size_t at = in.find(what); at != std::string_view::npos;
             at = in.find(what, at + 1)) {
            ++found;
        }
        return found;
    };
    fuzz::expect(count(href, "%00") >= count(text, std::string_view("\0", 1)),
                 "an accepted link loses no NUL byte of its text", [&] { return href; });
    fuzz::check_serialisation(href);
    fuzz::check_special_url(*url, href);
    return 0;
}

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
    // A NUL byte is no end of the text: where the standard keeps one (inside the text, not among
    // the C0 controls and spaces it trims from both ends), it is percent-encoded, so the text
    // with each such NUL written as "%00" is the same link.
    std::string_view kept = text;
    const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!kept.empty() && trimmed(kept.front())) {
        kept.remove_prefix(1);
    }
    while (!kept.empty() && trimmed(kept.back())) {
        kept.remove_suffix(1);
    }
    if (kept.find('\0') != std::string_view::npos) {
        std::string spelled;
        for (const char c : kept) {
            spelled += c == '\0' ? std::string_view("%00") : std::string_view(&c, 1);
        }
        const auto written = app::parse_https_link(spelled);
        fuzz::expect(written && written->href == href, "a NUL byte counts as its %00 spelling",
                     [&] { return href + "\n" + (written ? written->href : written.error()); });
    }
    fuzz::check_serialisation(href);
    fuzz::check_special_url(*url, href);
    return 0;
}

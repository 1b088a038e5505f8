// The rule for outside links the program opens, read from any text: an accepted link's href is
// a fixed point of the rule and of the URL standard's parser, an https URL without credentials
// with a host, nothing of the text cut off at a NUL byte. So the link checked is the link
// opened. The URL module that fetches (libcurl underneath) reads it as the very same URL, with
// a host and a path a browser would give it, unless libcurl refuses a character of its host.

#include "app/commands/https_link.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/url_checks.hpp"
#include "url/standard_url.hpp"
#include "url/url.hpp"

namespace {

// The characters libcurl refuses in a host, which the standard allows in some.
bool has_host_character_libcurl_refuses(std::string_view host) {
    return host.find_first_of("!\"$&'()*+,;=`{}") != std::string_view::npos;
}

} // namespace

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
    const auto standard = url::parse_standard_url(href);
    fuzz::expect(standard && standard->href() == href,
                 "the standard's parser reads an accepted link as itself", [&] { return href; });
    fuzz::expect(standard->scheme == "https" && standard->username.empty() &&
                     standard->password.empty() && standard->host && !standard->host->empty(),
                 "an accepted link is https with a host and without credentials",
                 [&] { return href; });
    for (const char c : href) {
        const auto byte = static_cast<unsigned char>(c);
        fuzz::expect(byte > 0x20 && byte < 0x7F, "an accepted link holds only visible ASCII",
                     [&] { return href; });
    }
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
    const auto url = url::parse_url(href);
    if (!url) {
        fuzz::expect(has_host_character_libcurl_refuses(*standard->host),
                     "the URL module refuses only a host libcurl refuses",
                     [&] { return href + "\n" + url.error(); });
        return 0;
    }
    fuzz::expect(url->serialize() == href, "the link checked is the link serialised",
                 [&] { return href + "\n" + url->serialize(); });
    fuzz::expect(url->scheme == "https" && url->username.empty() && !url->password,
                 "the URL module reads an accepted link as https without credentials",
                 [&] { return href; });
    fuzz::check_serialisation(href);
    fuzz::check_special_url(*url, href);
    return 0;
}

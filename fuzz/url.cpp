// The URL module read from any text: what it accepts serialises to a text that reads back to
// the same serialisation; a special scheme's host is a lower-case ASCII domain without a
// forbidden code point, a dotted-decimal IPv4 address or a bracketed IPv6 address, and its
// path has no dot segment left; a port is never the scheme's default, and a path always
// begins with "/".

#include "url/url.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/url_checks.hpp"
#include "url/ipv4_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);
    const auto url = url::parse_url(text);
    if (!url) {
        return 0;
    }
    const std::string serialised = url->serialize();
    fuzz::check_serialisation(serialised);
    fuzz::expect(!url->scheme.empty() && fuzz::is_lower_scheme(url->scheme),
                 "the scheme is in lower case", [&] { return url->scheme; });
    fuzz::expect(url->path.starts_with('/'), "the path begins with a slash",
                 [&] { return url->path; });
    fuzz::expect(!url->port || url->port != url::default_port(url->scheme),
                 "a default port is never kept");
    if (url::default_port(url->scheme)) {
        fuzz::check_special_url(*url, serialised);
    }
    return 0;
}

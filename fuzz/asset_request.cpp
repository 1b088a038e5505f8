// Requests on the application's own origin, from any request path, over a small table of its
// own: the path becomes a key by the rules written out a second time (one trailing "/" off,
// percent-decoded, "index.html" for nothing, components joined by "/", "\" separating too, empty
// and "." components dropped); the answer is the key, else key + ".html", else key +
// "/index.html", else the page; it carries that asset's bytes, its content type, and the
// security policy exactly when it is a page.

#include "web_assets/asset_request.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <brotli/encode.h>

#include "config/app_context.hpp"
#include "shell/asset_response.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "web_assets/asset_table.hpp"

namespace zuv::fuzz {
namespace {

// Sorted, as the table must be.
constexpr std::array<std::string_view, 8> keys = {
    "/a%41.txt",        "/about.html",      "/app-icon.png", "/assets/index-1.js",
    "/docs/index.html", "/fonts/a b.woff2", "/index.html",   "/theme-boot.js",
};
// A single site-wide hash is enough to show whether a page's policy is built from the table, as
// the last check of each run compares the two.
constexpr std::array<std::string_view, 1> script_hashes = {"'sha256-fuzz'"};

// The text is derived from the key, so no two assets share a body and the body check can tell
// which asset was served: "/about.html" holds "the bytes of /about.html".
std::string body_of(std::string_view key) {
    return "the bytes of " + std::string(key);
}

std::vector<unsigned char> compressed(const std::string& bytes) {
    std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(bytes.size()));
    // An in-out value for the encoder: it goes in as the room in the buffer and comes back as the
    // number of bytes written.
    std::size_t size = out.size();
    const bool done = BrotliEncoderCompress(
        BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
        reinterpret_cast<const std::uint8_t*>(bytes.data()), &size, out.data());
    expect(done == BROTLI_TRUE, "the table's assets compress");
    // The buffer was sized for the worst case; without the cut the stream would end in unused zero
    // bytes.
    out.resize(size);
    return out;
}

// The table and the context every run reads; built once, never changed.
struct Fixture {
    std::vector<std::vector<unsigned char>> streams;
    std::vector<web_assets::StoredAsset> assets;
    // Only the main page has an entry, with no hashes of its own. "/about.html" and
    // "/docs/index.html" are pages without one, so the policy check also covers a page that is
    // absent from this list.
    std::vector<web_assets::PageHashes> pages = {{"/index.html", {}}};
    web_assets::AssetTable table;
    config::AppContext context;

    // Built in order of dependence: the streams, the assets that refer to them, the table over
    // both, then the context made from the table.
    Fixture() {
        for (const std::string_view key : keys) {
            streams.push_back(compressed(body_of(key)));
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            assets.push_back({keys[i], streams[i]});
        }
        table = {assets, script_hashes, pages};
        context = config::build_app_context(table);
    }
};

// The value 0 to 15 of a hex digit in either case ('c' and 'C' give 12), or -1 for any other
// character, which callers test before they use the result.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string expected_key(std::string_view path) {
    // Only one slash goes. "/" becomes empty here and so turns into "index.html" below, while "//"
    // leaves a "/" that ends as the key "/".
    if (path.ends_with('/')) {
        path.remove_suffix(1);
    }
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Both digits must lie inside the path; a broken escape such as "%4" at the end or "%zz"
        // stays as it is written. The text is decoded once, so "/a%2541.txt" reaches the table's
        // "/a%41.txt", while "/a%41.txt" becomes "/aA.txt".
        if (path[i] == '%' && i + 2 < path.size() && hex_value(path[i + 1]) >= 0 &&
            hex_value(path[i + 2]) >= 0) {
            decoded += static_cast<char>(hex_value(path[i + 1]) * 16 + hex_value(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    // Tested before the leading slash is dropped, so a path that is just a slash after decoding
    // does not become "index.html".
    if (decoded.empty()) {
        decoded = "index.html";
    } else if (decoded.front() == '/') {
        decoded.erase(0, 1);
    }
    std::string key;
    std::string component;
    const auto flush = [&] {
        if (!component.empty() && component != ".") {
            key += '/' + component;
        }
        component.clear();
    };
    for (const char c : decoded) {
        if (c == '/' || c == '\\') {
            flush();
        } else {
            component += c;
        }
    }
    // The last component has no separator after it, so the loop has not added it yet.
    flush();
    // Nothing is left when each component was empty or ".", as for "/./".
    return key.empty() ? "/" : key;
}

std::string expected_answer(const std::string& key) {
    const std::set<std::string_view> known(keys.begin(), keys.end());
    // The order decides when several exist. "/about" is answered by "/about.html", and "/docs"
    // fails the first two and is answered by "/docs/index.html".
    for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
        if (known.contains(candidate)) {
            return candidate;
        }
    }
    return "/index.html";
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    static const fuzz::Fixture fixture;
    const std::string_view path = fuzz::input_text(data, size);
    const std::string key = web_assets::request_path_to_key(path);
    fuzz::expect(key == fuzz::expected_key(path), "a request path becomes its key by the rules",
                 [&] { return key + "\n" + fuzz::expected_key(path); });
    const auto answer = shell::respond_to_asset_request(fixture.context, path);
    fuzz::expect(answer.has_value(), "a table with a page answers every request");
    fuzz::expect(answer->key == fuzz::expected_answer(key),
                 "the key, its page or the main page answers", [&] { return answer->key; });
    fuzz::expect(answer->body == fuzz::body_of(answer->key),
                 "the answer carries its asset's bytes");
    fuzz::expect(answer->content_type == web_assets::content_type_for_key(answer->key),
                 "the answer carries its asset's content type");
    const bool page = answer->key.ends_with(".html");
    // Comparing the two truth values catches both a page without a policy and another asset with
    // one.
    fuzz::expect(answer->content_security_policy.has_value() == page,
                 "pages, and only pages, carry the security policy");
    if (page) {
        fuzz::expect(
            *answer->content_security_policy ==
                config::content_security_policy_header(
                    fixture.context, web_assets::asset_page_hashes(fixture.table, answer->key)),
            "a page's policy holds the table's script hashes");
    }
    return 0;
}

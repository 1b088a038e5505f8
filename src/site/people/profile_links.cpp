/*
 * Checks the links a user wants on the profile and puts each into the URL parser's serialized
 * form. Links are taken one at a time from the front of a span, and blank ones are skipped. The
 * first refused link ends the run, so the collected result is either every non-blank link or an
 * error.
 */
#include "site/people/profile_links.hpp"

#include <cstddef>
#include <utility>

#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"
#include "url/url.hpp"

namespace zuv::site::people {
namespace {

constexpr std::size_t link_character_limit = 200;

SiteError refused_link() {
    return make_validation_error("gecersiz", "links");
}

// A byte of no well-formed sequence counts as one, as its replacement character would.
std::size_t scalar_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += text::utf8_sequence_at(text, at).length) {
        ++count;
    }
    return count;
}

} // namespace

std::expected<std::string, SiteError> check_profile_link(std::string_view text) {
    const std::string_view trimmed = text::trim_white_space(text);
    // The limit counts characters, not bytes, so 200 two-byte letters pass. It applies to the
    // trimmed text, not to the serialized form returned.
    if (scalar_count(trimmed) > link_character_limit) {
        return std::unexpected(refused_link());
    }
    const auto parsed = url::parse_url(trimmed);
    if (!parsed || parsed->scheme != "https" || !parsed->username.empty() || parsed->password ||
        !parsed->has_host()) {
        return std::unexpected(refused_link());
    }
    return parsed->serialize();
}

// None means either the end of the list or a refusal, and only `error` tells them apart. It is set
// on a refusal and never cleared here, so pass it in empty.
std::optional<std::string> next_profile_link(std::span<const std::string>& rest,
                                             std::optional<SiteError>& error) {
    while (!rest.empty()) {
        const std::string_view text = rest.front();
        rest = rest.subspan(1);
        if (text::trim_white_space(text).empty()) {
            continue;
        }
        auto link = check_profile_link(text);
        if (!link) {
            error = std::move(link.error());
            // Emptying the span makes a further call return none, so nobody reads on past the
            // refused link.
            rest = {};
            return std::nullopt;
        }
        return std::move(*link);
    }
    return std::nullopt;
}

std::expected<std::vector<std::string>, SiteError>
collect_profile_links(std::span<const std::string> links) {
    std::vector<std::string> kept;
    std::optional<SiteError> error;
    while (auto link = next_profile_link(links, error)) {
        kept.push_back(std::move(*link));
    }
    // The loop above ends the same way in both cases; on an error the links kept so far are
    // dropped.
    if (error) {
        return std::unexpected(std::move(*error));
    }
    return kept;
}

} // namespace zuv::site::people

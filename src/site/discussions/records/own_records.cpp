/*
 * Turns comments as the site sends them into the user's own comment records, splitting the target
 * text into a kind of place and an id while also keeping it whole.
 */
#include "site/discussions/records/own_records.hpp"

#include <array>
#include <utility>

namespace zuv::site::discussions {

CommentPlace parse_comment_target(std::string_view target) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 2> prefixes = {
        {{"konu:", "topic"}, {"urun:", "product"}}};
    for (const auto& [prefix, kind] : prefixes) {
        if (target.starts_with(prefix)) {
            // "urun:abc" gives "product" and "abc"; "konu:" alone gives "topic" with an empty id.
            return {std::string(kind), std::string(target.substr(prefix.size()))};
        }
    }
    return {"skill", std::string(target)};
}

MyComment my_comment(RawComment raw) {
    // Must run before raw.skill is moved into `target` below, as it reads that text.
    CommentPlace place = parse_comment_target(raw.skill);
    return {.id = std::move(raw.id),
            .place = std::move(place),
            .target = std::move(raw.skill),
            .parent = std::move(raw.parent),
            .kind = std::move(raw.kind),
            .text = std::move(raw.text),
            .at = std::move(raw.at),
            .author = std::move(raw.name),
            .product = std::move(raw.product),
            .votes = raw.votes,
            .voted = raw.voted};
}

} // namespace zuv::site::discussions

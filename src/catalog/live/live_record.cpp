/*
 * Turns live records into strict JSON text and back, checks slugs, and carries a recipe from an
 * earlier record into a newer one. Reading leaves the slug unjudged, so a caller that takes a
 * record from a file runs is_live_slug on it afterwards.
 */
#include "catalog/live/live_record.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "json/record.hpp"
#include "json/writer.hpp"
#include "text/utf8_sequence.hpp"
#include "url/url.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t max_slug_bytes = 160;

bool slug_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

std::expected<LiveRecord, json::Error> read_live_record(std::string_view text) {
    return json::read<LiveRecord>(text, json::strict());
}

std::expected<std::string, std::string> write_live_record(const LiveRecord& record) {
    std::string out = json::dump(record);
    // A file the reader would refuse is never written.
    if (!text::is_well_formed_utf8(out)) {
        return std::unexpected(std::string("live record contains invalid UTF-8 text"));
    }
    return out;
}

bool is_live_slug(std::string_view slug) {
    // The test for an empty slug is needed because all_of is true for an empty text.
    return !slug.empty() && slug.size() <= max_slug_bytes && std::ranges::all_of(slug, slug_char);
}

void take_over_recipe(LiveRecord& record, LiveRecord&& earlier) {
    if (record.item.install || earlier.slug != record.slug ||
        earlier.item.repo != record.item.repo) {
        return;
    }
    // A source that is no https page (a damaged cache file) brings nothing over.
    const auto source = url::parse_url(earlier.item.source);
    if (!source || source->scheme != "https") {
        return;
    }
    // Recipe and source move as a pair, and only after every check has passed, so a refused
    // takeover leaves both records as they were.
    record.item.install = std::move(earlier.item.install);
    record.item.source = std::move(earlier.item.source);
}

} // namespace zuv::catalog

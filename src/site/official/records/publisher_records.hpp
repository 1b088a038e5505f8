#pragma once
// The publisher directory as the site sends it and as the interface receives it. The page is
// read strictly from the reply text, its counts with their alias keys ("hepsi" for `all`,
// "onayli" for `approved`; a count given twice, under either key, fails the reply); its
// elements one by one, an element that does not read or has an empty `id` left out silently.
// Site-given links (`url`) are passed on as they are, never opened here.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/raw_value.hpp"
#include "json/schema.hpp"
#include "site/official/records/parsed_list.hpp"

namespace zuv::json {
class Reader;
class Writer;
} // namespace zuv::json

namespace zuv::site::official {

struct Publisher {
    std::string id;
    std::string name;
    std::optional<std::string> handle, mate, avatar;
    std::int64_t tier = 0;
    bool partner = false;
    std::int64_t followers = 0;
    std::int64_t products = 0;
    std::int64_t repos = 0;
    std::optional<std::string> url;
    std::optional<std::int64_t> since; // milliseconds since 1970
    std::optional<std::string> community;
    bool staff = false;
};

constexpr auto json_schema(json::tag<Publisher>) {
    using namespace zuv::json;
    using P = Publisher;
    return record<P>("Publisher", defaulted("id", &P::id), defaulted("name", &P::name),
                     defaulted("handle", &P::handle), defaulted("mate", &P::mate),
                     defaulted("avatar", &P::avatar),
                     with_reader("tier", &P::tier, read_lenient_integer_or_zero),
                     with_reader("partner", &P::partner, read_lenient_flag),
                     with_reader("followers", &P::followers, read_lenient_integer_or_zero),
                     with_reader("products", &P::products, read_lenient_integer_or_zero),
                     with_reader("repos", &P::repos, read_lenient_integer_or_zero),
                     defaulted("url", &P::url),
                     with_reader("since", &P::since, read_lenient_integer),
                     defaulted("community", &P::community),
                     with_reader("staff", &P::staff, read_lenient_flag))
        .allow_array();
}

// How many publishers the filters "hepsi", "partner" and "onayli" hold.
struct PublisherCounts {
    std::int64_t all = 0;
    std::int64_t partner = 0;
    std::int64_t approved = 0;
};

constexpr auto json_schema(json::tag<PublisherCounts>) {
    using namespace zuv::json;
    using C = PublisherCounts;
    return record<C>("PublisherCounts", with_reader("all", &C::all, read_lenient_integer_or_zero),
                     with_reader("partner", &C::partner, read_lenient_integer_or_zero),
                     with_reader("approved", &C::approved, read_lenient_integer_or_zero))
        .allow_array();
}

// The counts of a reply: null (none), an object by key or alias, or the array of the three.
struct RepliedCounts {
    std::optional<PublisherCounts> counts;
};

bool json_read(json::Reader& reader, RepliedCounts& counts);
void json_write(json::Writer& writer, const RepliedCounts& counts);

// The reply of api/yayincilar.
struct RawPublishers {
    ParsedList items;
    std::optional<std::uint32_t> next;
    RepliedCounts counts;
};

constexpr auto json_schema(json::tag<RawPublishers>) {
    using namespace zuv::json;
    using R = RawPublishers;
    return record<R>("RawPublishers", defaulted("items", &R::items),
                     with_reader("next", &R::next, read_next_page_number),
                     defaulted("counts", &R::counts))
        .allow_array();
}

// The answered page.
struct PublisherPage {
    std::vector<Publisher> items;
    std::optional<std::uint32_t> next;
    std::optional<PublisherCounts> counts;
};

constexpr auto json_schema(json::tag<PublisherPage>) {
    using namespace zuv::json;
    using P = PublisherPage;
    return record<P>("PublisherPage", defaulted("items", &P::items), defaulted("next", &P::next),
                     defaulted("counts", &P::counts));
}

[[nodiscard]] std::expected<RawPublishers, json::Error> read_raw_publishers(std::string_view body);
[[nodiscard]] std::vector<Publisher> convert_publishers(const ParsedList& items);
[[nodiscard]] PublisherPage publisher_page(RawPublishers raw);
[[nodiscard]] std::string serialize_publisher_page(const PublisherPage& page);
// The answer of the page written publisher by publisher as each is read: the same text as
// serialize_publisher_page of publisher_page, without holding the list.
// `body_size` (the reply's) sizes the answer's first buffer.
[[nodiscard]] json::RawValue publisher_page_answer(const RawPublishers& raw, std::size_t body_size);

} // namespace zuv::site::official

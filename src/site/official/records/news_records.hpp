#pragma once
// The official news as the site sends it and as the interface receives it. A page is read
// strictly from the reply text, its entries read and converted as they come
// (news_entries.hpp), an entry that does not read, of no known kind or without an id or slug
// left out silently; a key an entry repeats keeps its later value. Nested records and entries
// read by key or as the array of their fields in order; a text takes only a string, an optional
// text a string or null; numbers, flags, ids and agent lists go through the lenient readers.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/raw_value.hpp"
#include "json/schema.hpp"
#include "site/official/records/news_entries.hpp"

namespace zuv::site::official {

struct NewsAuthor {
    std::optional<std::string> id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    std::optional<std::string> avatar;
    bool verified = false;
    bool staff = false;
};

constexpr auto json_schema(json::tag<NewsAuthor>) {
    using namespace zuv::json;
    using A = NewsAuthor;
    return record<A>("NewsAuthor", with_reader("id", &A::id, read_lenient_text),
                     defaulted("name", &A::name), defaulted("handle", &A::handle),
                     defaulted("mate", &A::mate), defaulted("avatar", &A::avatar),
                     with_reader("verified", &A::verified, read_lenient_flag),
                     with_reader("staff", &A::staff, read_lenient_flag))
        .allow_array();
}

struct NewsProduct {
    std::optional<std::string> id;
    std::string title;
    std::optional<std::int64_t> price; // site credits
};

constexpr auto json_schema(json::tag<NewsProduct>) {
    using namespace zuv::json;
    using P = NewsProduct;
    return record<P>("NewsProduct", with_reader("id", &P::id, read_lenient_text),
                     defaulted("title", &P::title),
                     with_reader("price", &P::price, read_lenient_integer))
        .allow_array();
}

struct NewsBench {
    std::string state; // "olcum": the measurement is complete
    std::optional<std::int64_t> before;
    std::optional<std::int64_t> after;
};

constexpr auto json_schema(json::tag<NewsBench>) {
    using namespace zuv::json;
    using B = NewsBench;
    return record<B>("NewsBench", defaulted("state", &B::state),
                     with_reader("before", &B::before, read_lenient_integer),
                     with_reader("after", &B::after, read_lenient_integer))
        .allow_array();
}

// The fields every kind of entry shares with the answered item, in the answer's order up to
// `postType`/`type`, and those after it.
using OptionalText = std::optional<std::string>;
using OptionalInteger = std::optional<std::int64_t>;

struct RawNewsItem {
    std::string kind;
    OptionalText id;
    std::int64_t at = 0; // milliseconds since 1970
    OptionalText slug, title, description, category, repo;
    OptionalInteger stars, price;
    std::vector<std::string> agents;
    OptionalInteger power;
    OptionalText type;
    OptionalText body;
    std::int64_t likes = 0;
    std::int64_t replies = 0;
    std::optional<NewsProduct> product;
    std::optional<NewsAuthor> author;
    OptionalText tier, skill, version, notes, note;
    std::optional<NewsBench> bench;
    OptionalText name, about, avatar, cover;
    OptionalInteger members;
    OptionalText visibility;
};

constexpr auto json_schema(json::tag<RawNewsItem>) {
    using namespace zuv::json;
    using R = RawNewsItem;
    return record<R>("RawNewsItem", defaulted("kind", &R::kind),
                     with_reader("id", &R::id, read_lenient_text),
                     with_reader("at", &R::at, read_lenient_integer_or_zero),
                     defaulted("slug", &R::slug), defaulted("title", &R::title),
                     defaulted("description", &R::description), defaulted("category", &R::category),
                     defaulted("repo", &R::repo),
                     with_reader("stars", &R::stars, read_lenient_integer),
                     with_reader("price", &R::price, read_lenient_integer),
                     with_reader("agents", &R::agents, read_lenient_text_list),
                     with_reader("power", &R::power, read_lenient_integer),
                     defaulted("type", &R::type), defaulted("body", &R::body),
                     with_reader("likes", &R::likes, read_lenient_integer_or_zero),
                     with_reader("replies", &R::replies, read_lenient_integer_or_zero),
                     defaulted("product", &R::product), defaulted("author", &R::author),
                     defaulted("tier", &R::tier), defaulted("skill", &R::skill),
                     with_reader("version", &R::version, read_lenient_text),
                     defaulted("notes", &R::notes), defaulted("note", &R::note),
                     defaulted("bench", &R::bench), defaulted("name", &R::name),
                     defaulted("about", &R::about), defaulted("avatar", &R::avatar),
                     defaulted("cover", &R::cover),
                     with_reader("members", &R::members, read_lenient_integer),
                     defaulted("visibility", &R::visibility))
        .allow_array();
}

// One entry as the interface receives it: every key always written, absent values as null.
struct NewsItem {
    std::string kind;
    std::string id;
    std::int64_t at = 0;
    OptionalText slug, title, description, category, repo;
    OptionalInteger stars, price;
    std::vector<std::string> agents;
    OptionalInteger power;
    OptionalText postType;
    OptionalText body;
    std::int64_t likes = 0;
    std::int64_t replies = 0;
    std::optional<NewsProduct> product;
    std::optional<NewsAuthor> author;
    OptionalText tier, skill, version, note;
    std::optional<NewsBench> bench;
    OptionalText name, about, avatar, cover;
    OptionalInteger members;
    OptionalText visibility;
};

constexpr auto json_schema(json::tag<NewsItem>) {
    using namespace zuv::json;
    using N = NewsItem;
    return record<N>(
        "NewsItem", defaulted("kind", &N::kind), defaulted("id", &N::id), defaulted("at", &N::at),
        defaulted("slug", &N::slug), defaulted("title", &N::title),
        defaulted("description", &N::description), defaulted("category", &N::category),
        defaulted("repo", &N::repo), defaulted("stars", &N::stars), defaulted("price", &N::price),
        defaulted("agents", &N::agents), defaulted("power", &N::power),
        defaulted("postType", &N::postType), defaulted("body", &N::body),
        defaulted("likes", &N::likes), defaulted("replies", &N::replies),
        defaulted("product", &N::product), defaulted("author", &N::author),
        defaulted("tier", &N::tier), defaulted("skill", &N::skill),
        defaulted("version", &N::version), defaulted("note", &N::note),
        defaulted("bench", &N::bench), defaulted("name", &N::name), defaulted("about", &N::about),
        defaulted("avatar", &N::avatar), defaulted("cover", &N::cover),
        defaulted("members", &N::members), defaulted("visibility", &N::visibility));
}

// The reply of api/yenilikler: its entries, already converted and written, and the next page
// (1 to 999), if any. It does not view into the reply's body.
struct RawNewsPage {
    NewsEntries items;
    std::optional<std::uint32_t> next;
};

constexpr auto json_schema(json::tag<RawNewsPage>) {
    using namespace zuv::json;
    using P = RawNewsPage;
    return record<P>("RawNewsPage", defaulted("items", &P::items),
                     with_reader("next", &P::next, read_next_page_number))
        .allow_array();
}

// The answered page: the kept entries in the site's order and the next page.
struct NewsPage {
    std::vector<NewsItem> items;
    std::optional<std::uint32_t> next;
};

constexpr auto json_schema(json::tag<NewsPage>) {
    using namespace zuv::json;
    return record<NewsPage>("NewsPage", defaulted("items", &NewsPage::items),
                            defaulted("next", &NewsPage::next));
}

// The nine kinds of entry the news shows.
[[nodiscard]] bool is_news_kind(std::string_view kind);

[[nodiscard]] std::expected<RawNewsPage, json::Error> read_raw_news_page(std::string_view body);
// One entry from a generic value (a repeated key of its text kept its later value there).
[[nodiscard]] std::expected<RawNewsItem, json::Error> read_raw_news_item(nlohmann::json entry);
// None for an entry of no known kind or without an id (its slug in its place).
[[nodiscard]] std::optional<NewsItem> convert_news_item(RawNewsItem raw);

// The entries that read and are kept, in order, read back from their answered text.
[[nodiscard]] std::vector<NewsItem> convert_news_items(const NewsEntries& items);
[[nodiscard]] std::string serialize_news_page(const NewsPage& page);
// The answer of the page, {"items": [...], "next": ...}: the entries as the page's read wrote
// them, then the next page; the same text as serialize_news_page of the converted page. The
// answer's text was sized when the page was read, so the reply's size is not needed; the page
// given as a value hands its text on, one given by reference is copied.
[[nodiscard]] json::RawValue news_page_answer(RawNewsPage&& page, std::size_t body_size);
[[nodiscard]] json::RawValue news_page_answer(const RawNewsPage& page, std::size_t body_size);

} // namespace zuv::site::official

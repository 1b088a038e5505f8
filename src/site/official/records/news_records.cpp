/*
 * Reads a reply of the official news and turns its entries into the records and the JSON text that
 * are answered. The page reader leaves the entries already written in `page.items.answer`, so
 * news_page_answer only has to close that text with the next page instead of building the list
 * again. convert_news_item holds the rule for which single entry is kept, and convert_news_items
 * goes the other way, reading records back out of the written text.
 */
#include "site/official/records/news_records.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "json/record.hpp"
#include "site/official/records/reply_depth.hpp"

namespace zuv::site::official {
namespace {

// The shortest kind here has 3 bytes ("mcp") and the longest 10 ("guncelleme"). is_news_kind
// refuses other lengths before it looks here, so a kind outside that range needs its bounds
// widened too.
constexpr std::array<std::string_view, 9> news_kinds = {
    "duyuru", "paket", "skill", "mcp", "urun", "surum", "repo", "guncelleme", "topluluk"};

// A note that is present and not empty.
bool has_text(const OptionalText& text) {
    return text.has_value() && !text->empty();
}

} // namespace

bool is_news_kind(std::string_view kind) {
    // Told apart by length first: most texts that are no kind are not compared at all.
    return kind.size() >= 3 && kind.size() <= 10 &&
           std::ranges::any_of(news_kinds, [&](std::string_view known) {
               // front() needs a text that is not empty, which the lower length bound ensures for
               // `kind`.
               return known.size() == kind.size() && known.front() == kind.front() && known == kind;
           });
}

std::expected<RawNewsPage, json::Error> read_raw_news_page(std::string_view body) {
    return json::read<RawNewsPage>(body, json::strict(reply_depth));
}

std::expected<RawNewsItem, json::Error> read_raw_news_item(nlohmann::json entry) {
    return json::decode<RawNewsItem>(entry);
}

std::optional<NewsItem> convert_news_item(RawNewsItem raw) {
    if (!is_news_kind(raw.kind)) {
        return std::nullopt;
    }
    std::string id;
    // The slug stands in only when the id is absent. An id that is present but empty is not
    // replaced, so id "" with slug "x" drops the entry.
    if (raw.id) {
        id = std::move(*raw.id);
    } else if (raw.slug) {
        // Copied, not moved: the item still takes `raw.slug` as its own slug below.
        id = *raw.slug;
    }
    if (id.empty()) {
        return std::nullopt;
    }
    OptionalText note;
    // `notes` wins over `note` when both hold text. With `notes` "" and `note` "v2" the item gets
    // "v2"; with both empty it gets none.
    if (has_text(raw.notes)) {
        note = std::move(raw.notes);
    } else if (has_text(raw.note)) {
        note = std::move(raw.note);
    }
    return NewsItem{.kind = std::move(raw.kind),
                    .id = std::move(id),
                    .at = raw.at,
                    .slug = std::move(raw.slug),
                    .title = std::move(raw.title),
                    .description = std::move(raw.description),
                    .category = std::move(raw.category),
                    .repo = std::move(raw.repo),
                    .stars = raw.stars,
                    .price = raw.price,
                    .agents = std::move(raw.agents),
                    .power = raw.power,
                    .postType = std::move(raw.type),
                    .body = std::move(raw.body),
                    .likes = raw.likes,
                    .replies = raw.replies,
                    .product = std::move(raw.product),
                    .author = std::move(raw.author),
                    .tier = std::move(raw.tier),
                    .skill = std::move(raw.skill),
                    .version = std::move(raw.version),
                    .note = std::move(note),
                    .bench = std::move(raw.bench),
                    .name = std::move(raw.name),
                    .about = std::move(raw.about),
                    .avatar = std::move(raw.avatar),
                    .cover = std::move(raw.cover),
                    .members = raw.members,
                    .visibility = std::move(raw.visibility)};
}

std::vector<NewsItem> convert_news_items(const NewsEntries& items) {
    // A text that does not read back as a whole gives an empty list, not the entries before the
    // failure.
    auto kept = json::read<std::vector<NewsItem>>(written_entries(items));
    return kept ? std::move(*kept) : std::vector<NewsItem>{};
}

std::string serialize_news_page(const NewsPage& page) {
    return json::dump(page);
}

json::RawValue news_page_answer(RawNewsPage&& page, std::size_t /*body_size*/) {
    std::string out = std::move(page.items.answer);
    // An empty text means no entry was written, so the opening is still missing and must be put in
    // before the array is closed. With 2 as the next page the answer ends in ],"next":2}.
    if (out.empty()) {
        out = news_answer_head;
    }
    out += R"(],"next":)";
    json::Writer writer(out);
    json::write(writer, page.next);
    out += '}';
    return json::RawValue{std::move(out)};
}

json::RawValue news_page_answer(const RawNewsPage& page, std::size_t body_size) {
    // The copy is a temporary, so this call picks the overload above and not itself, and the
    // caller's page keeps its text.
    return news_page_answer(RawNewsPage(page), body_size);
}

} // namespace zuv::site::official

#pragma once
// The records of the site's find exchange: the site's answer (`Search` with its matched needs
// and suggestions) and the answer of the lookup to the interface (`LookupOutcome`).
//
// The site's answer is read through the Site* forms, which know only the keys the site may
// send (its `item` is skipped unread); the records the interface receives are written with
// every key, absent values as null, and the attached catalogue item last.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/item.hpp"
#include "catalog/usage_stats.hpp"
#include "json/error.hpp"
#include "json/schema.hpp"

namespace zuv::find_skill {

struct MatchedNeed {
    std::string q;
    std::string type;
    std::uint64_t count = 0;
    bool partial = false;
    std::string why; // replaced by the lookup with the request need's reason

    bool operator==(const MatchedNeed&) const = default;
};

// Object or [q, type, count, partial, why?]; `why` may be missing but not null.
constexpr auto json_schema(json::tag<MatchedNeed>) {
    using json::defaulted;
    using json::required;
    return json::record<MatchedNeed>(
               "MatchedNeed", required("q", &MatchedNeed::q), required("type", &MatchedNeed::type),
               required("count", &MatchedNeed::count), required("partial", &MatchedNeed::partial),
               defaulted("why", &MatchedNeed::why))
        .allow_array();
}

// The fields of a suggestion that the site sends.
struct SiteSuggestion {
    std::optional<std::string> source;
    std::optional<std::string> id;
    std::optional<std::string> slug;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> summary;
    std::optional<std::string> repo;
    std::optional<std::string> category;
    std::optional<std::uint64_t> stars;
    std::string type;
    std::optional<std::uint16_t> power;
    std::optional<std::uint64_t> price;
    std::optional<std::vector<std::string>> setup;
    std::optional<catalog::UsageStats> stats;
    std::vector<std::uint64_t> fits;

    bool operator==(const SiteSuggestion&) const = default;
};

// Object, or the array of all fifteen fields in this order.
constexpr auto json_schema(json::tag<SiteSuggestion>) {
    using json::optional;
    using json::required;
    using S = SiteSuggestion;
    return json::record<S>("Suggestion", optional("source", &S::source), optional("id", &S::id),
                           optional("slug", &S::slug), required("title", &S::title),
                           optional("description", &S::description),
                           optional("summary", &S::summary), optional("repo", &S::repo),
                           optional("category", &S::category), optional("stars", &S::stars),
                           required("type", &S::type), optional("power", &S::power),
                           optional("price", &S::price), optional("setup", &S::setup),
                           optional("stats", &S::stats), required("fits", &S::fits))
        .allow_full_array();
}

// A suggestion as the interface receives it: the site's fields and the catalogue item the
// lookup attached, through which the suggestion can be installed. Written only (read, its
// site fields would follow the site's rules).
struct Suggestion : SiteSuggestion {
    std::optional<catalog::Item> item;

    bool operator==(const Suggestion&) const = default;
};

// The sixteen keys in this order, the site's first, absent values as null.
constexpr auto json_schema(json::tag<Suggestion>) {
    return json::record<Suggestion>("Suggestion", json::embed<SiteSuggestion>(),
                                    json::required("item", &Suggestion::item));
}

// The suggestion with no item attached yet.
Suggestion suggestion_from_site(SiteSuggestion site);

struct SiteSearch {
    std::vector<MatchedNeed> needs;
    std::vector<SiteSuggestion> items;
};

constexpr auto json_schema(json::tag<SiteSearch>) {
    using json::required;
    return json::record<SiteSearch>("Search", required("needs", &SiteSearch::needs),
                                    required("items", &SiteSearch::items))
        .allow_array();
}

struct Search {
    std::vector<MatchedNeed> needs;
    std::vector<Suggestion> items;

    bool operator==(const Search&) const = default;
};

constexpr auto json_schema(json::tag<Search>) {
    using json::required;
    return json::record<Search>("Search", required("needs", &Search::needs),
                                required("items", &Search::items));
}

// The site's answer body: one JSON value, white space around it allowed. Repeated keys, a
// missing required key, a value of the wrong kind or width, and an array form of the wrong
// length make it unreadable.
[[nodiscard]] std::expected<Search, json::Error> deserialize_search(std::string_view bytes);

// The suggestion as an in-memory object with the sixteen keys of its written form.
nlohmann::json suggestion_to_value(const Suggestion& suggestion);

struct LookupOk {
    Search result;
    bool operator==(const LookupOk&) const = default;
};
struct LookupInvalid {
    bool operator==(const LookupInvalid&) const = default;
};
struct LookupRateLimited {
    std::uint64_t seconds = 0;
    bool operator==(const LookupRateLimited&) const = default;
};
struct LookupUnavailable {
    bool operator==(const LookupUnavailable&) const = default;
};

struct LookupOutcome : std::variant<LookupOk, LookupInvalid, LookupRateLimited, LookupUnavailable> {
    using variant::variant;
};

// {"status":"ok","result":...}, {"status":"invalid"}, {"status":"rate_limited","seconds":N},
// {"status":"unavailable"}.
constexpr auto json_schema(json::tag<LookupOk>) {
    return json::record<LookupOk>("LookupOutcome::Ok", json::required("result", &LookupOk::result));
}
constexpr auto json_schema(json::tag<LookupInvalid>) {
    return json::record<LookupInvalid>("LookupOutcome::Invalid");
}
constexpr auto json_schema(json::tag<LookupRateLimited>) {
    return json::record<LookupRateLimited>("LookupOutcome::RateLimited",
                                           json::required("seconds", &LookupRateLimited::seconds));
}
constexpr auto json_schema(json::tag<LookupUnavailable>) {
    return json::record<LookupUnavailable>("LookupOutcome::Unavailable");
}
constexpr auto json_schema(json::tag<LookupOutcome>) {
    using json::alternative;
    return json::tagged<LookupOutcome>("LookupOutcome", "status", alternative<LookupOk>("ok"),
                                       alternative<LookupInvalid>("invalid"),
                                       alternative<LookupRateLimited>("rate_limited"),
                                       alternative<LookupUnavailable>("unavailable"));
}

} // namespace zuv::find_skill

#pragma once
// The staff picks as the site sends them and as the interface receives them. The reply is read
// strictly; its elements one by one, an element that does not read, names the English note
// under both its keys or has no typed key ("p:", "k:", "u:" or "b:" and at least one byte
// more) left out silently. A card's `type` is answered as `recordType`.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/schema.hpp"
#include "site/official/records/parsed_list.hpp"

namespace zuv::site::official {

// What the site shows of the picked item, read with `type` (not Answered) or answered
// with `recordType` (Answered).
template <bool Answered>
struct PickCardOf {
    std::optional<std::string> id, slug, type, title, description, summary, category, repo;
    std::optional<std::int64_t> stars, price;
    std::optional<std::string> kind, owner;
    std::vector<std::string> agents;
    std::optional<std::int64_t> power;
};

using PickCard = PickCardOf<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<PickCardOf<Answered>>) {
    using namespace zuv::json;
    using C = PickCardOf<Answered>;
    return record<C>(
               "PickCard", with_reader("id", &C::id, read_lenient_text),
               defaulted("slug", &C::slug), defaulted(Answered ? "recordType" : "type", &C::type),
               defaulted("title", &C::title), defaulted("description", &C::description),
               defaulted("summary", &C::summary), defaulted("category", &C::category),
               defaulted("repo", &C::repo), with_reader("stars", &C::stars, read_lenient_integer),
               with_reader("price", &C::price, read_lenient_integer), defaulted("kind", &C::kind),
               defaulted("owner", &C::owner),
               with_reader("agents", &C::agents, read_lenient_text_list),
               with_reader("power", &C::power, read_lenient_integer))
        .allow_array();
}

template <bool Answered>
struct PickOf {
    std::string skill; // the typed key: "p:", "k:", "u:" or "b:" and the item's id
    std::string kind;
    std::optional<std::string> note;   // Turkish
    std::optional<std::string> noteEn; // English
    std::optional<std::string> by;
    PickCardOf<Answered> card;
};

using Pick = PickOf<true>;

template <bool Answered>
constexpr auto json_schema(json::tag<PickOf<Answered>>) {
    using namespace zuv::json;
    using P = PickOf<Answered>;
    return record<P>("Pick", defaulted("skill", &P::skill), defaulted("kind", &P::kind),
                     defaulted("note", &P::note), defaulted("noteEn", &P::noteEn),
                     defaulted("by", &P::by), defaulted("card", &P::card))
        .allow_array();
}

// The reply of api/onerilenler.
struct RawPicks {
    ParsedList items;
};

constexpr auto json_schema(json::tag<RawPicks>) {
    using namespace zuv::json;
    return record<RawPicks>("RawPicks", defaulted("items", &RawPicks::items)).allow_array();
}

[[nodiscard]] std::expected<RawPicks, json::Error> read_raw_picks(std::string_view body);
// None for an element that does not read or is not kept.
[[nodiscard]] std::optional<Pick> convert_pick(nlohmann::json element);
[[nodiscard]] std::vector<Pick> convert_picks(RawPicks picks);
[[nodiscard]] std::string serialize_picks(const std::vector<Pick>& picks);

} // namespace zuv::site::official

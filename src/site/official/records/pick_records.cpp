/*
 * Reads the staff picks and converts them to the form that is answered. read_raw_picks splits the
 * reply into element texts, convert_picks parses each one and hands it to convert_pick, and
 * serialize_picks writes those that were kept. The reply's body must stay alive until
 * convert_picks returns, since the elements are views into it.
 */
#include "site/official/records/pick_records.hpp"

#include <array>
#include <utility>

#include "json/record.hpp"
#include "site/official/records/reply_depth.hpp"
#include "text/white_space.hpp"

namespace zuv::site::official {
namespace {

using RawPick = PickOf<false>;

constexpr std::array<std::string_view, 4> typed_key_prefixes = {"p:", "k:", "u:", "b:"};

// The prefix alone is not enough: "p:" has 2 bytes and is refused, "p:7" passes.
bool is_typed_key(std::string_view skill) {
    if (skill.size() < 3) {
        return false;
    }
    for (const std::string_view prefix : typed_key_prefixes) {
        if (skill.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// A note of white space alone is no note.
void drop_blank(std::optional<std::string>& note) {
    if (note && text::trim_white_space(*note).empty()) {
        note.reset();
    }
}

// The read card and the answered card are separate types with the same fields, differing only in
// the key their schema gives `type`. They are therefore moved over field by field, and a field
// added to PickCardOf stays at its default in the answer until it is listed here.
PickCard answered_card(PickCardOf<false> raw) {
    return PickCard{.id = std::move(raw.id),
                    .slug = std::move(raw.slug),
                    .type = std::move(raw.type),
                    .title = std::move(raw.title),
                    .description = std::move(raw.description),
                    .summary = std::move(raw.summary),
                    .category = std::move(raw.category),
                    .repo = std::move(raw.repo),
                    .stars = raw.stars,
                    .price = raw.price,
                    .kind = std::move(raw.kind),
                    .owner = std::move(raw.owner),
                    .agents = std::move(raw.agents),
                    .power = raw.power};
}

} // namespace

std::expected<RawPicks, json::Error> read_raw_picks(std::string_view body) {
    return json::read<RawPicks>(body, json::strict(reply_depth));
}

std::optional<Pick> convert_pick(nlohmann::json element) {
    // The English note's second key: one of the two at most, read as the first.
    if (element.is_object()) {
        const auto alias = element.find("note_en");
        if (alias != element.end()) {
            // The mere presence of both keys drops the pick, even when one of them is null.
            if (element.contains("noteEn")) {
                return std::nullopt;
            }
            // The value is taken out first, because erasing the key ends the life of what `alias`
            // points to.
            nlohmann::json note = std::move(*alias);
            element.erase("note_en");
            element["noteEn"] = std::move(note);
        }
    }
    // An element in array form has no keys, so it passes by the renaming above and is decoded by
    // position.
    auto raw = json::decode<RawPick>(element);
    if (!raw || !is_typed_key(raw->skill)) {
        return std::nullopt;
    }
    // Only the test trims: a note of "  " becomes none, while " good " keeps its spaces.
    drop_blank(raw->note);
    drop_blank(raw->noteEn);
    return Pick{.skill = std::move(raw->skill),
                .kind = std::move(raw->kind),
                .note = std::move(raw->note),
                .noteEn = std::move(raw->noteEn),
                .by = std::move(raw->by),
                .card = answered_card(std::move(raw->card))};
}

std::vector<Pick> convert_picks(RawPicks picks) {
    std::vector<Pick> kept;
    // Room for every element, an upper bound since some may be left out.
    kept.reserve(picks.items.elements.size());
    for (const std::string_view element : picks.items.elements) {
        if (auto pick = convert_pick(parse_element(element))) {
            kept.push_back(std::move(*pick));
        }
    }
    return kept;
}

std::string serialize_picks(const std::vector<Pick>& picks) {
    return json::dump(picks);
}

} // namespace zuv::site::official

/*
 * Builds the body of a visit report by holding the caller's source, tabs and clicks against fixed
 * word lists. Nothing is refused: an unknown source is replaced, and unknown tabs and clicks are
 * left out.
 */
#include "site/communities/visit_body.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zuv::site::communities {
namespace {

constexpr std::string_view direct_source = "dogrudan";
constexpr std::array<std::string_view, 6> sources = {"dis",    "dizin",  "arama",
                                                     "kesfet", "profil", direct_source};
constexpr std::array<std::string_view, 9> tab_words = {"konular",       "hakkinda",   "uyeler",
                                                       "sohbet",        "yenilikler", "onerilenler",
                                                       "guncellemeler", "yayincilar", "destek"};
constexpr std::array<std::string_view, 4> click_words = {"konu", "skill", "katil", "uye"};
constexpr std::int64_t click_cap = 20;

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::ranges::find(words, text) != words.end();
}

} // namespace

nlohmann::json build_visit_body(const Visit& visit) {
    const bool known_source = visit.source && is_one_of(sources, *visit.source);
    // Made an array at once, so a visit with no known tab sends [] and not null; `clicks` is made
    // an object for the same reason.
    nlohmann::json tabs = nlohmann::json::array();
    // These views point into `visit.tabs`, which outlives them. As only listed words get in, the
    // search for duplicates never passes over more than nine entries.
    std::vector<std::string_view> kept;
    for (const std::string& tab : visit.tabs) {
        if (is_one_of(tab_words, tab) && std::ranges::find(kept, tab) == kept.end()) {
            kept.push_back(tab);
            tabs.push_back(tab);
        }
    }
    nlohmann::json clicks = nlohmann::json::object();
    for (const auto& [word, count] : visit.clicks) {
        // Zero and negative counts drop the word; 35 is sent as 20 and 3 as 3.
        if (is_one_of(click_words, word) && count > 0) {
            clicks[word] = std::min(count, click_cap);
        }
    }
    return {{"clicks", clicks},
            {"s", known_source ? *visit.source : std::string(direct_source)},
            {"tabs", tabs}};
}

} // namespace zuv::site::communities

// The site's people page, read from any text as the directory command reads it (the bytes as
// UTF-8, an invalid sequence as U+FFFD): every card it gives names a person by a user id or a
// handle, its texts are cleaned (well-formed UTF-8, single spaces, none at either end), its
// numbers in their ranges and its mate and cursor in their forms; no more cards than card
// markers. A profile link gives the same key under the site's origin as relative, and a key
// only of the user id or handle form.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "site/client/text_checks.hpp"
#include "site/people/checks.hpp"
#include "site/people/directory/people_directory.hpp"
#include "site/people/directory/profile_link.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "text/lossy_utf8.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace {

constexpr std::string_view base_url = "https://zuvskills.example";
constexpr std::string_view card_marker = R"(<article class="xcard")";

std::string as_utf8(std::string_view bytes) {
    std::string out;
    zuv::text::decode_lossy_utf8(bytes, [&](std::string_view piece) { out += piece; });
    return out;
}

std::size_t count_of(std::string_view text, std::string_view marker) {
    std::size_t count = 0;
    for (std::size_t at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, at + 1)) {
        ++count;
    }
    return count;
}

// Well-formed, and white space only as single spaces between other characters.
bool is_cleaned(std::string_view text) {
    if (!zuv::text::is_well_formed_utf8(text)) {
        return false;
    }
    std::string joined;
    for (const std::string_view word : zuv::text::split_white_space(text)) {
        joined += joined.empty() ? "" : " ";
        joined += word;
    }
    return joined == text;
}

bool names_a_person(const std::string& key) {
    return zuv::site::people::is_user_id(key) ||
           zuv::site::people::is_handle(zuv::site::lower_case(key));
}

void check_link(std::string_view text) {
    using zuv::site::people::profile_key_from_link;
    const auto key = profile_key_from_link(text, base_url);
    zuv::fuzz::expect(!key || names_a_person(*key), "a link's key is a user id or a handle",
                      [&] { return *key; });
    const std::string relative = "/u/" + std::string(text);
    const std::string absolute = std::string(base_url) + relative;
    zuv::fuzz::expect(profile_key_from_link(relative, base_url) ==
                          profile_key_from_link(absolute, base_url),
                      "a link under the site's origin names what the relative link names",
                      [&] { return relative; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string page = as_utf8(fuzz::input_text(data, size));
    const site::people::CursorPage read = site::people::parse_people_directory(page, base_url);
    fuzz::expect(read.items.size() <= count_of(page, card_marker),
                 "no more cards than card markers");
    for (const site::people::PersonCard& card : read.items) {
        fuzz::expect(names_a_person(card.key), "a card's key is a user id or a handle",
                     [&] { return card.key; });
        fuzz::expect(!card.id || (site::people::is_user_id(*card.id) && card.key == *card.id),
                     "a card's id is a user id and its key");
        fuzz::expect(!card.name.empty() && is_cleaned(card.name), "a card's name is cleaned text",
                     [&] { return card.name; });
        for (const auto& text : {card.motto, card.skill}) {
            fuzz::expect(!text || (!text->empty() && is_cleaned(*text)),
                         "a card's motto and skill are cleaned text", [&] { return *text; });
        }
        fuzz::expect(card.tier >= 0 && card.tier <= 9, "a card's tier is one digit");
        fuzz::expect(card.followers >= 0 && (!card.common || *card.common >= 0),
                     "a card's counts are not negative");
        fuzz::expect(!card.mate || site::people::is_mate_form(*card.mate),
                     "a card's mate has the mate form", [&] { return *card.mate; });
    }
    fuzz::expect(!read.next || site::people::check_directory_cursor(*read.next),
                 "the next cursor has the cursor form", [&] { return *read.next; });
    check_link(page);
    return 0;
}

/*
 * Cuts the people page into one slice per card and reads each slice into a PersonCard. A card
 * needs a key and a name; if either is missing, the card is dropped and the reading goes on with
 * the next. The other fields are optional and keep their defaults when their marker is not found.
 * The cursor for the next page is looked for in the whole page, not in a slice, and is kept only
 * when it passes the cursor check.
 */
#include "site/people/directory/people_directory.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "site/people/checks.hpp"
#include "site/people/directory/html_text.hpp"
#include "site/people/directory/profile_link.hpp"

namespace zuv::site::people {
namespace {

// The opening markers leave out the tag's ">", so the page may put more attributes behind them;
// html_element_text finds the ">" itself.
constexpr std::string_view card_start = R"(<article class="xcard")";
constexpr std::string_view card_end = "</article>";
constexpr std::string_view name_element = R"(class="xcard__name")";
constexpr std::string_view link_attribute = "href";
constexpr std::string_view follow_attribute = "data-follow";
constexpr std::string_view tier_badge = "studio__badge--";
constexpr std::string_view followers_open = "<b data-followers";
constexpr std::string_view followers_close = "</b>";
constexpr std::string_view motto_open = R"(<p class="xcard__motto")";
constexpr std::string_view why_open = R"(<p class="xcard__why")";
constexpr std::string_view paragraph_close = "</p>";
constexpr std::string_view common_open = "<b";
constexpr std::string_view common_close = "</b>";
constexpr std::string_view skill_open = R"(<span translate="no")";
constexpr std::string_view skill_close = "</span>";
constexpr std::string_view mate_attribute = "data-mate";
constexpr std::string_view staff_badge = "role-badge--ekip";
constexpr std::string_view next_attribute = "data-people-more";

// The ASCII digits of the text in order, read as a signed 64-bit number; none without a digit
// or beyond the range.
std::optional<std::int64_t> digits_number(std::string_view text) {
    // Everything but the digits falls away, so a grouped number such as "1.234" reads as 1234.
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Turns an empty text into none, so that an element or attribute without content counts the same
// as a missing one.
std::optional<std::string> non_empty(std::optional<std::string> text) {
    if (text && text->empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> cleaned_element(std::string_view fragment, std::string_view opening,
                                           std::string_view closing) {
    const auto raw = html_element_text(fragment, opening, closing);
    if (!raw) {
        return std::nullopt;
    }
    return non_empty(clean_html_text(*raw));
}

std::int64_t tier_of(std::string_view card) {
    const std::size_t badge = card.find(tier_badge);
    // The second test keeps the read below inside the slice when the badge marker is the last
    // thing in it.
    if (badge == std::string_view::npos || badge + tier_badge.size() >= card.size()) {
        return 0;
    }
    // The tier is the character right after the marker: "studio__badge--2" gives 2, and a letter
    // there gives 0.
    const char digit = card[badge + tier_badge.size()];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

void read_why_line(std::string_view card, PersonCard& person) {
    // Both values are searched for inside this paragraph only, since a bare "<b" would also match
    // the followers element elsewhere in the card. Without the paragraph, neither field is
    // touched.
    const auto why = html_element_text(card, why_open, paragraph_close);
    if (!why) {
        return;
    }
    if (const auto common = html_element_text(*why, common_open, common_close)) {
        person.common = digits_number(clean_html_text(*common));
    }
    person.skill = cleaned_element(*why, skill_open, skill_close);
}

std::optional<PersonCard> read_card(std::string_view card, std::string_view base_url) {
    const std::size_t name_match = card.find(name_element);
    if (name_match == std::string_view::npos) {
        return std::nullopt;
    }
    // Goes back to the "<" of the tag that carries the name class, so that its href is found even
    // when it stands before the class. The slice then starts at that tag, and the first "<a" in it
    // is the name's link.
    const std::size_t tag_open = card.rfind('<', name_match);
    const std::string_view name_tag =
        card.substr(tag_open == std::string_view::npos ? name_match : tag_open);
    PersonCard person;
    // A follow value that is not a user id is ignored, and the card can still be kept through its
    // link.
    if (auto follow = html_attribute(card, follow_attribute); follow && is_user_id(*follow)) {
        person.id = std::move(*follow);
    }
    if (person.id) {
        person.key = *person.id;
    } else {
        // A missing href becomes an empty link, which names no key, so it ends in the same refusal
        // as a foreign link.
        auto key =
            profile_key_from_link(html_attribute(name_tag, link_attribute).value_or(""), base_url);
        if (!key) {
            return std::nullopt;
        }
        person.key = std::move(*key);
    }
    const auto name = html_element_text(name_tag, "<a", "</a>");
    person.name = name ? clean_html_text(*name) : std::string();
    if (person.name.empty()) {
        return std::nullopt;
    }
    person.tier = tier_of(card);
    if (const auto followers = html_element_text(card, followers_open, followers_close)) {
        person.followers = digits_number(*followers).value_or(0);
    }
    person.motto = cleaned_element(card, motto_open, paragraph_close);
    read_why_line(card, person);
    if (auto mate = html_attribute(card, mate_attribute); mate && is_mate_form(*mate)) {
        person.mate = std::move(*mate);
    }
    person.staff = card.find(staff_badge) != std::string_view::npos;
    return person;
}

} // namespace

CursorPage parse_people_directory(std::string_view page, std::string_view base_url) {
    CursorPage result;
    std::size_t start = page.find(card_start);
    while (start != std::string_view::npos) {
        const std::size_t body = start + card_start.size();
        // The search starts behind the current marker, so it cannot find the same card again and
        // the loop moves forward each time.
        const std::size_t next = page.find(card_start, body);
        std::string_view card = page.substr(
            body, next == std::string_view::npos ? std::string_view::npos : next - body);
        // The slice already ends where the next card starts, so a card without its end tag still
        // cannot reach its neighbour. In that case find gives npos and substr keeps the slice
        // whole.
        card = card.substr(0, card.find(card_end));
        if (auto person = read_card(card, base_url)) {
            result.items.push_back(std::move(*person));
        }
        start = next;
    }
    if (auto cursor = html_attribute(page, next_attribute);
        cursor && check_directory_cursor(*cursor)) {
        result.next = std::move(*cursor);
    }
    return result;
}

} // namespace zuv::site::people

/*
 * Brings needs to one form, so that equal wishes compare equal and fit the request. A term is
 * tested as given, then lower-cased, split, freed of its kind word and stop words, cut and tested
 * again, because the removals can leave too little. Both list functions share one walk and differ
 * in how an entry is read. Lengths and cuts count code points, not bytes, so a cut never splits a
 * UTF-8 sequence.
 */
#include "find_skill/needs/normalize_need.hpp"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "find_skill/unicode_text.hpp"
#include "json/record.hpp"

namespace zuv::find_skill {
namespace {

constexpr std::size_t shortest_term = 2;
constexpr std::size_t longest_term = 40;
constexpr std::size_t longest_reason = 140;
constexpr std::size_t most_terms = 4;

// Characters that could make a term a path, a key, an address or a second line.
bool is_refused_character(char32_t c) {
    return c == U'\0' || c == U'\n' || c == U'\r' || c == U'/' || c == U':' || c == U';' ||
           c == U'=' || c == U'@' || c == U'\\';
}

bool is_term_character(char32_t c) {
    // These four signs keep names such as "c++", "c#" and "node.js" in one piece.
    return is_letter_or_digit(c) || c == U'+' || c == U'#' || c == U'.' || c == U'-';
}

bool is_stop_word(std::string_view term) {
    return std::ranges::find(need_stop_words, term) != std::end(need_stop_words);
}

// The first `count` characters of `text`.
std::string first_characters(std::string_view text, std::size_t count) {
    std::u32string characters = code_points(text);
    if (characters.size() > count) {
        characters.resize(count);
    }
    return utf8_text(characters);
}

std::string joined(std::span<const std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty()) {
            text += ' ';
        }
        text += piece;
    }
    return text;
}

// A term list of two or more that names the kind of tool loses that word; the kind follows it
// when it was open.
void take_out_kind_word(std::vector<std::string>& terms, std::string& type) {
    // A lone "mcp" stays, as taking it out would leave no term.
    if (terms.size() < 2) {
        return;
    }
    const auto kind_word = std::ranges::find_if(terms, [](const std::string& term) {
        return term == "skills" || term == "skill" || term == "mcp";
    });
    if (kind_word == terms.end()) {
        return;
    }
    // Copied, because the erase moves the strings in the list and a reference would change under
    // it.
    const std::string word = *kind_word;
    // Repeats of the found word go too, but a different kind word stays: "mcp skill pdf" becomes
    // "skill pdf".
    std::erase(terms, word);
    if (type == "any") {
        // "pdf skills" with an open type gives "pdf" and "skill"; a type already chosen is kept
        // even when the word says otherwise.
        type = word == "mcp" ? "mcp" : "skill";
    }
}

// `read` gives the need at an index, or none for an entry to pass over.
template <class Read>
std::vector<Need> normalized_list(std::size_t count, const Read& read) {
    std::vector<Need> kept;
    std::unordered_set<std::string> seen;
    // The limit counts kept needs, so refused and repeated ones take no place.
    for (std::size_t i = 0; i < count && kept.size() < max_needs; ++i) {
        const std::optional<Need> need = read(i);
        if (!need) {
            continue;
        }
        std::optional<Need> normal = normalize_need(*need);
        // Only the normalized term decides what is a repeat, so the type and reason of the first
        // one win.
        if (normal && seen.insert(normal->q).second) {
            kept.push_back(std::move(*normal));
        }
    }
    return kept;
}

} // namespace

std::vector<std::string> split_need_terms(std::string_view text) {
    std::vector<std::string> terms;
    std::u32string term;
    for (const char32_t c : code_points(text)) {
        // "c++, node.js" gives "c++" and "node.js"; the comma and the space both end a term, and
        // the empty run between them adds none.
        if (is_term_character(c)) {
            term += c;
        } else if (!term.empty()) {
            terms.push_back(utf8_text(term));
            term.clear();
        }
    }
    if (!term.empty()) {
        terms.push_back(utf8_text(term));
    }
    return terms;
}

void drop_stop_words(std::vector<std::string>& terms) {
    std::erase_if(terms, [](const std::string& term) { return is_stop_word(term); });
}

std::optional<Need> normalize_need(const Need& need) {
    const std::size_t length = code_points(trim_white_space(need.q)).size();
    if (length < shortest_term || length > longest_term) {
        return std::nullopt;
    }
    // Searched in the untrimmed term, so a line break at its end refuses the need although the
    // length test above did not count it.
    if (std::ranges::any_of(code_points(need.q), is_refused_character)) {
        return std::nullopt;
    }
    // An unknown or empty type is not refused but becomes "any".
    std::string type = need.type == "mcp" || need.type == "skill" ? need.type : "any";

    std::vector<std::string> terms = split_need_terms(lower_case(need.q));
    take_out_kind_word(terms, type);
    // A term made of stop words alone, such as "setup help", is kept whole, since dropping them
    // would leave nothing to search for.
    if (!std::ranges::all_of(terms, is_stop_word)) {
        drop_stop_words(terms);
    }
    if (terms.size() > most_terms) {
        terms.resize(most_terms);
    }
    std::string q = first_characters(joined(terms), longest_term);
    // A cut right after a space would leave it at the end; the term list has none there.
    if (!q.empty() && q.back() == ' ') {
        q.pop_back();
    }
    const std::u32string q_characters = code_points(q);
    // "++" passes the first length test and the split but is refused here for want of a letter or
    // digit; "a !" is refused because one character is left.
    if (q_characters.size() < shortest_term ||
        !std::ranges::any_of(q_characters, is_letter_or_digit)) {
        return std::nullopt;
    }

    std::vector<std::string> words;
    // Splitting and joining again puts a reason of several lines on one; an empty reason is
    // allowed.
    for (const std::string_view word : split_white_space(need.why)) {
        words.emplace_back(word);
    }
    std::string why = first_characters(joined(words), longest_reason);
    return Need{.q = std::move(q), .why = std::move(why), .type = std::move(type)};
}

std::vector<Need> normalize_needs(std::span<const Need> needs) {
    return normalized_list(needs.size(),
                           [&](std::size_t i) { return std::optional<Need>(needs[i]); });
}

std::vector<Need> read_answer_needs(std::span<const nlohmann::json> values) {
    return normalized_list(values.size(), [&](std::size_t i) -> std::optional<Need> {
        auto need = json::decode<Need>(values[i]);
        if (!need) {
            return std::nullopt;
        }
        return std::move(*need);
    });
}

} // namespace zuv::find_skill

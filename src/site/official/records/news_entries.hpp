#pragma once
// The entries of a news page, read while the page is read: each entry is read straight from
// the reply's tokens into the texts of its answered fields (written_fields.hpp), and one that
// reads and is kept is written as the interface receives it into the text of the page's
// answer. No entry is held as a record.
//
// The list is read twice: first for the length of the answer's text, which is then made at
// that length at once, and again to write it. The answer takes no more room than it needs, and
// a long one is never copied to grow.

#include <cstddef>
#include <string>
#include <string_view>

#include "json/reader.hpp"
#include "json/writer.hpp"

namespace zuv::site::official {

struct NewsEntries {
    // The answer as far as it is written: its head `{"items":[` and the kept entries, comma
    // separated; empty where the page had no list.
    std::string answer;
};

// The answer's text before the first entry, and the room for its longest end after the last
// (the next page is null or 1 to 999).
inline constexpr std::string_view news_answer_head = R"({"items":[)";
inline constexpr std::size_t news_answer_tail_room = std::string_view(R"(],"next":null})").size();

// The kept entries as the text of a JSON array.
[[nodiscard]] std::string written_entries(const NewsEntries& entries);

// Takes only an array; an element that does not read as an entry, of no known kind or without
// an id or slug is left out silently.
bool json_read(json::Reader& reader, NewsEntries& entries);
// The kept entries as an array, as the answer holds them.
void json_write(json::Writer& writer, const NewsEntries& entries);

} // namespace zuv::site::official

#pragma once
// The entries of a news page, read in the pass that reads the page: each entry is read straight
// from the reply's tokens (entry_reader.hpp), and one that reads and is kept is written at once
// as the interface receives it, into the text of the page's answer. Nothing else of the entry
// is held, so that a 4 MiB reply is neither read twice nor held as records.
//
// The answer's text is sized for the reply when the list begins: the reply's size and, for
// each element, the text of an empty answered item.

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

// The answer's text before the first entry.
inline constexpr std::string_view news_answer_head = R"({"items":[)";

// The kept entries as the text of a JSON array.
[[nodiscard]] std::string written_entries(const NewsEntries& entries);

// Takes only an array; an element that does not read as an entry, of no known kind or without
// an id or slug is left out silently.
bool json_read(json::Reader& reader, NewsEntries& entries);
// The kept entries as an array, as the answer holds them.
void json_write(json::Writer& writer, const NewsEntries& entries);

} // namespace zuv::site::official

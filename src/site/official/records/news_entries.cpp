#include "site/official/records/news_entries.hpp"

#include <utility>

#include "json/record.hpp"
#include "site/official/records/entry_reader.hpp"
#include "site/official/records/news_records.hpp"

namespace zuv::site::official {

std::string written_entries(const NewsEntries& entries) {
    const std::string_view answer = entries.answer;
    std::string array = "[";
    if (!answer.empty()) {
        array += answer.substr(news_answer_head.size());
    }
    array += ']';
    return array;
}

bool json_read(json::Reader& reader, NewsEntries& entries) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return reader.fail_invalid_type("a sequence");
    }
    // Every entry is answered with all its keys, absent ones as null: about the reply's values
    // and, for each element, the text of an empty item.
    static const std::size_t empty_item = json::dump(NewsItem{}).size() + 1;
    std::size_t size = reader.text().size();
    if (const auto elements = reader.count_elements()) {
        size += *elements * empty_item;
    }
    entries.answer.clear();
    entries.answer.reserve(size);
    json::Writer writer(entries.answer);
    writer.begin_object();
    writer.key("items");
    writer.begin_array();
    return reader.read_elements([&] {
        RawNewsItem raw;
        bool fits = true;
        if (!read_entry(reader, raw, fits)) {
            return false;
        }
        if (!fits) {
            return true;
        }
        if (auto item = convert_news_item(std::move(raw))) {
            json::write(writer, *item);
        }
        return true;
    });
}

void json_write(json::Writer& writer, const NewsEntries& entries) {
    writer.raw(written_entries(entries));
}

} // namespace zuv::site::official

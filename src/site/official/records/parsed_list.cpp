/*
 * Splits a JSON array into the texts of its elements and turns one such text into a generic value.
 * Reading only skips over each element, so the work of parsing it waits until parse_element is
 * called.
 */
#include "site/official/records/parsed_list.hpp"

#include "json/reader.hpp"
#include "json/writer.hpp"

namespace zuv::site::official {

bool json_read(json::Reader& reader, ParsedList& list) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind != json::Kind::array) {
        return reader.fail_invalid_type("a sequence");
    }
    // Elements from an earlier read into the same list must not stay in front of the new ones.
    list.elements.clear();
    return reader.read_elements([&] {
        json::Kind element{};
        if (!reader.peek(element)) {
            return false;
        }
        const std::size_t begin = reader.offset();
        if (!reader.skip_value()) {
            return false;
        }
        // The text runs from the offset before the skip to the one after it: offsets 10 and 14
        // give 4 bytes.
        list.elements.push_back(reader.text().substr(begin, reader.offset() - begin));
        return true;
    });
}

void json_write(json::Writer& writer, const ParsedList& list) {
    writer.begin_array();
    for (const std::string_view element : list.elements) {
        // Written as it was read, repeated keys included.
        writer.raw(element);
    }
    writer.end_array();
}

nlohmann::json parse_element(std::string_view element) {
    json::Reader reader(element, json::strict(element_depth));
    nlohmann::json value;
    if (!reader.read_value(value, json::RepeatedKeys::keep_last) || !reader.finish()) {
        return nullptr; // cannot happen for a checked element; reads as no record
    }
    return value;
}

} // namespace zuv::site::official

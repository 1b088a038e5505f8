/*
 * Reads and writes the three-state category of an edit by hand, choosing the branch from the kind
 * of the next value.
 */
#include "site/manage/records/manage_arguments.hpp"

#include "json/reader.hpp"
#include "json/writer.hpp"

namespace zuv::site::manage {

bool json_read(json::Reader& reader, CategoryEdit& category) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    if (kind == json::Kind::null) {
        category = CategoryEdit{.state = CategoryEdit::State::cleared, .text = {}};
        return reader.read_null();
    }
    if (kind != json::Kind::string) {
        return reader.fail_invalid_type("a string");
    }
    std::string text;
    // Read into a local text first, so a failed read leaves `category` as it was.
    if (!reader.read_string(text)) {
        return false;
    }
    category = CategoryEdit{.state = CategoryEdit::State::text, .text = std::move(text)};
    return true;
}

// Absent and cleared are both written as null, which reads back as cleared.
void json_write(json::Writer& writer, const CategoryEdit& category) {
    if (category.state == CategoryEdit::State::text) {
        writer.string(category.text);
    } else {
        writer.null();
    }
}

} // namespace zuv::site::manage

#pragma once
// The entries of a reply's array picked by their text "path" without reading the others whole:
// a tree's entries, a folder listing's. The text is the cache's written form (sorted_json.hpp).
//
//   read_entries_by_path(reader, [&](std::string_view path) { return path == "SKILL.md"; },
//                        [&] { return reader.read_value(found); });

#include <string_view>

#include "json/reader.hpp"

namespace zuv::source {

// For each object of the array at the reader's place whose member "path" is a text that
// `wanted` accepts, `take()` is called with the reader back at the object's start to read it;
// other elements are skipped. False on a failure of the reader or of `take`.
template <class Wanted, class Take>
bool read_entries_by_path(json::Reader& reader, Wanted&& wanted, Take&& take) {
    return reader.read_elements([&] {
        json::Kind kind{};
        if (!reader.peek(kind) || kind != json::Kind::object) {
            return reader.skip_value();
        }
        const json::Reader::Mark start = reader.mark();
        bool accepted = false;
        const bool read = reader.read_members([&](std::string_view key) {
            json::Kind value{};
            if (key != "path" || !reader.peek(value) || value != json::Kind::string) {
                return reader.skip_value();
            }
            std::string_view path;
            if (!reader.read_string_view(path)) {
                return false;
            }
            accepted = wanted(path); // the view lives only until the reader's next call
            return true;
        });
        if (!read || !accepted) {
            return read;
        }
        reader.rewind(start);
        return take();
    });
}

} // namespace zuv::source

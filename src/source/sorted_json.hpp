#pragma once
// The written form of the source cache, made straight from a reply's text: compact JSON with
// the members of every object in ascending byte order of their keys, strings and numbers as the
// toolkit's writer gives them. The bytes are those of json::dump(json::parse_value(text)), and
// a text that parse_value refuses (not JSON, a key repeated in one object, nested too deep,
// anything but white space after the value) is refused here, but no generic value is built:
// each object's members are written in the order they come and moved into order in place.
//
//   SortedJsonWriter writer;
//   std::string data;
//   if (!writer.write_text(reply_text, json::strict(127), data)) return invalid_reply;

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/reader.hpp"

namespace zuv::source {

class SortedJsonWriter {
public:
    // The whole text as one value, appended to `out`; false when it is refused.
    [[nodiscard]] bool write_text(std::string_view text, json::ParseOptions options,
                                  std::string& out);
    // The value at the reader's place, appended to `out`; false (the reader's error kept) when
    // it is refused.
    [[nodiscard]] bool write_value(json::Reader& reader, std::string& out);

private:
    bool write_object(json::Reader& reader, std::string& out);
    bool write_array(json::Reader& reader, std::string& out);
    // Puts the members from `first` on in key order; false for a key given twice.
    bool order_members(json::Reader& reader, std::size_t first, std::string& out);

    struct WrittenMember {
        std::size_t key_at;   // in keys_
        std::size_t key_size; // decoded
        std::size_t begin;    // in the output: from the key's opening quote
        std::size_t end;      // to the value's last byte
    };
    // The members of the objects still open, innermost last, and their decoded keys; both are
    // kept from one object and one call to the next.
    std::vector<WrittenMember> members_;
    std::string keys_;
    std::vector<std::size_t> order_;
    std::string reordered_;
};

} // namespace zuv::source

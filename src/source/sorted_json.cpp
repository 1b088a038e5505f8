/*
 * Copies a JSON value from the reader to the output recursively, putting an object's members in
 * key order once the last of them is written. Open objects share one stack of member positions and
 * one string of decoded keys; each uses the part above its own starting sizes and cuts both back
 * when it ends. Failure travels up as false and leaves partial output in `out`, which the caller
 * must discard.
 */
#include "source/sorted_json.hpp"

#include <algorithm>
#include <charconv>

#include "json/writer.hpp"

namespace zuv::source {
namespace {

template <class Integer>
void append_integer(std::string& out, Integer value) {
    // A 64-bit integer takes at most 20 characters, sign included, so it fits.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

bool write_number(json::Reader& reader, std::string& out) {
    json::Number number;
    if (!reader.read_number(number)) {
        return false;
    }
    switch (number.type) {
    case json::Number::Type::unsigned_integer:
        append_integer(out, number.unsigned_value);
        break;
    case json::Number::Type::negative_integer:
        append_integer(out, number.signed_value);
        break;
    case json::Number::Type::floating:
        json::append_double(out, number.float_value);
        break;
    }
    return true;
}

} // namespace

bool SortedJsonWriter::write_text(std::string_view text, json::ParseOptions options,
                                  std::string& out) {
    json::Reader reader(text, options);
    return write_value(reader, out) && reader.finish();
}

bool SortedJsonWriter::write_value(json::Reader& reader, std::string& out) {
    json::Kind kind{};
    if (!reader.peek(kind)) {
        return false;
    }
    switch (kind) {
    case json::Kind::null:
        out += "null";
        return reader.read_null();
    case json::Kind::boolean: {
        bool value = false;
        if (!reader.read_bool(value)) {
            return false;
        }
        out += value ? "true" : "false";
        return true;
    }
    case json::Kind::number:
        return write_number(reader, out);
    case json::Kind::string: {
        std::string_view value;
        if (!reader.read_string_view(value)) {
            return false;
        }
        json::append_string(out, value);
        return true;
    }
    case json::Kind::array:
        return write_array(reader, out);
    case json::Kind::object:
        return write_object(reader, out);
    }
    return false;
}

bool SortedJsonWriter::write_array(json::Reader& reader, std::string& out) {
    out += '[';
    bool first = true;
    const bool read = reader.read_elements([&] {
        if (!first) {
            out += ',';
        }
        first = false;
        return write_value(reader, out);
    });
    out += ']';
    return read;
}

bool SortedJsonWriter::write_object(json::Reader& reader, std::string& out) {
    const std::size_t first = members_.size();
    const std::size_t keys_before = keys_.size();
    bool in_order = true;
    out += '{';
    const bool read = reader.read_members([&](std::string_view key) {
        if (members_.size() > first) {
            const WrittenMember& previous = members_.back();
            // Strictly less, so a repeated key also counts as out of order and reaches
            // order_members, which refuses it. Keys already ascending skip the sort and the copy.
            in_order = in_order &&
                       std::string_view(keys_).substr(previous.key_at, previous.key_size) < key;
            out += ',';
        }
        // Positions are kept rather than pointers, since `out` and `keys_` can reallocate while
        // the value is written.
        WrittenMember member{
            .key_at = keys_.size(), .key_size = key.size(), .begin = out.size(), .end = 0};
        keys_ += key; // the view lives only until the reader's next call
        json::append_string(out, key);
        out += ':';
        if (!write_value(reader, out)) {
            return false;
        }
        // Pushed only once the value is complete: nested objects have removed their own members by
        // then, so at the next key back() is this object's previous member.
        member.end = out.size();
        members_.push_back(member);
        return true;
    });
    const bool ordered = read && (in_order || order_members(reader, first, out));
    // Cut back on failure too, so an enclosing object or a later call finds the stack as it left
    // it.
    members_.resize(first);
    keys_.resize(keys_before);
    out += '}';
    return ordered;
}

bool SortedJsonWriter::order_members(json::Reader& reader, std::size_t first, std::string& out) {
    const auto key_of = [&](std::size_t index) {
        const WrittenMember& member = members_[index];
        return std::string_view(keys_).substr(member.key_at, member.key_size);
    };
    // All depths can share `order_` and `reordered_` because a nested object is fully ordered
    // before its parent gets here.
    order_.clear();
    for (std::size_t i = first; i < members_.size(); ++i) {
        order_.push_back(i);
    }
    std::sort(order_.begin(), order_.end(),
              [&](std::size_t a, std::size_t b) { return key_of(a) < key_of(b); });
    for (std::size_t i = 1; i < order_.size(); ++i) {
        if (key_of(order_[i - 1]) == key_of(order_[i])) {
            return reader.fail("duplicate field `" + std::string(key_of(order_[i])) + "`");
        }
    }
    // With `{"b":1,"a":2}` written to an empty `out`, the members span 1 to 6 and 7 to 12:
    // `"a":2,"b":1` is gathered, `out` is cut back to 1 and the gathered text appended.
    reordered_.clear();
    for (const std::size_t index : order_) {
        if (!reordered_.empty()) {
            reordered_ += ',';
        }
        const WrittenMember& member = members_[index];
        reordered_.append(out, member.begin, member.end - member.begin);
    }
    out.resize(members_[first].begin);
    out += reordered_;
    return true;
}

} // namespace zuv::source

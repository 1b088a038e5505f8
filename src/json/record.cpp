// The record decoders' readers of single values: texts, booleans, integers and floats.

#include "json/record.hpp"

namespace zuv::json::detail {

bool read_boolean(Reader& r, bool& out) {
    return r.read_bool(out);
}

namespace {

// The next value as a number, or the invalid-type failure naming `expected`.
bool read_number_as(Reader& r, Number& n, std::string_view expected) {
    Kind k;
    if (!r.peek(k))
        return false;
    if (k != Kind::number)
        return r.fail_invalid_type(expected);
    return r.read_number(n);
}

// A number that is no integer of the field's type: an integer outside its range (written so,
// also when it reads as floating, as `-0` and 2^64 do) is an invalid value, any other number
// an invalid type.
bool fail_not_integer(Reader& r, const Number& n, std::string_view name) {
    if (n.is_integer() || n.integer_literal)
        return r.fail(invalid_value(describe_number(n), name));
    return r.fail(invalid_type(describe_float(n.float_value), name));
}

} // namespace

bool read_unsigned(Reader& r, std::uint64_t& out, std::uint64_t max, std::string_view name) {
    Number n;
    if (!read_number_as(r, n, name))
        return false;
    switch (n.type) {
    case Number::Type::unsigned_integer:
        if (n.unsigned_value > max)
            return fail_not_integer(r, n, name);
        out = n.unsigned_value;
        return true;
    case Number::Type::negative_integer:
    case Number::Type::floating:
        return fail_not_integer(r, n, name);
    }
    return false;
}

bool read_signed(Reader& r, std::int64_t& out, std::int64_t min, std::int64_t max,
                 std::string_view name) {
    Number n;
    if (!read_number_as(r, n, name))
        return false;
    switch (n.type) {
    case Number::Type::unsigned_integer:
        if (n.unsigned_value > static_cast<std::uint64_t>(max))
            return fail_not_integer(r, n, name);
        out = static_cast<std::int64_t>(n.unsigned_value);
        return true;
    case Number::Type::negative_integer:
        if (n.signed_value < min)
            return fail_not_integer(r, n, name);
        out = n.signed_value;
        return true;
    case Number::Type::floating:
        // `-0` reads as floating (as serde_json reads it) but is written as an integer, and 0
        // lies in every signed range.
        if (n.integer_literal && n.float_value == 0) {
            out = 0;
            return true;
        }
        return fail_not_integer(r, n, name);
    }
    return false;
}

bool read_float(Reader& r, double& out) {
    Number n;
    if (!read_number_as(r, n, "f64"))
        return false;
    switch (n.type) {
    case Number::Type::unsigned_integer:
        out = static_cast<double>(n.unsigned_value);
        break;
    case Number::Type::negative_integer:
        out = static_cast<double>(n.signed_value);
        break;
    case Number::Type::floating:
        out = n.float_value;
        break;
    }
    return true;
}

bool read_tag(Reader& r, std::string_view& tag) {
    Kind k;
    if (!r.peek(k))
        return false;
    if (k != Kind::string)
        return r.fail_invalid_type("variant identifier");
    return r.read_string_view(tag);
}

bool skip_rest_of_array(Reader& r, std::uint64_t& count) {
    for (;;) {
        if (!r.skip_value())
            return false;
        ++count;
        const Step step = r.next_element();
        if (step == Step::failed)
            return false;
        if (step == Step::end)
            return true;
    }
}

std::string elements_text(std::size_t n) {
    return n == 1 ? "1 element" : std::to_string(n) + " elements";
}

} // namespace zuv::json::detail

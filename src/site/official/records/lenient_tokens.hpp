#pragma once
// The official content's lenient flag and integer readers (json/lenient.hpp) over the next value
// of a reader, taken straight from its tokens: a string's text goes to the reader's string rule
// and a number, boolean or null to the reader as the scalar it is, without a generic value on
// the heap. An array or object, which they do not look into, is only checked. Each answers
// false only where the text is not well-formed JSON, with the reader's error.

#include <cstdint>
#include <optional>

#include "json/reader.hpp"

namespace zuv::site::official {

bool read_lenient_flag_token(json::Reader& reader, bool& out);
bool read_lenient_integer_token(json::Reader& reader, std::optional<std::int64_t>& out);

} // namespace zuv::site::official

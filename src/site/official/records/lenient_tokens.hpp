#pragma once
// The official content's lenient readers (json/lenient.hpp) over the next value of a reader,
// taken straight from its tokens: a string's text goes to the reader's string rule and a number,
// boolean or null to the reader as the scalar it is, without a generic value on the heap. Only
// an array or object that the reader does not look into (all but an agent list's array) is
// read as a generic value, as the reader takes it. Each answers false only where the text is
// not well-formed JSON, with the reader's error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/reader.hpp"

namespace zuv::site::official {

bool read_lenient_text_token(json::Reader& reader, std::optional<std::string>& out);
bool read_lenient_flag_token(json::Reader& reader, bool& out);
bool read_lenient_integer_token(json::Reader& reader, std::optional<std::int64_t>& out);
bool read_lenient_integer_or_zero_token(json::Reader& reader, std::int64_t& out);
bool read_lenient_text_list_token(json::Reader& reader, std::vector<std::string>& out);

} // namespace zuv::site::official

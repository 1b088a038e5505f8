#pragma once
// The lazily decoded value against the generic read of the same text: it reads where that read
// reads and fails where it fails, with the same error, and decodes to exactly its value, which
// it writes as that value is written.

#include <string_view>

#include "json/reader.hpp"

namespace zuv::fuzz {

void check_lazy_value(std::string_view text, json::ParseOptions options);

} // namespace zuv::fuzz

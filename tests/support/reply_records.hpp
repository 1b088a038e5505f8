#pragma once
// Reading a site reply record from its bytes as the request core does (strict, depth 128),
// and the texts that try the reader's edges.

#include <cstddef>
#include <string>
#include <string_view>

#include "json/record.hpp"

namespace zuv::testing {

// The record written back from the body, or "fails" when the body does not read.
template <class T>
std::string rewritten(std::string_view body) {
    auto record = json::read<T>(body, json::strict());
    return record ? json::dump(*record) : std::string("fails");
}

template <class T>
bool reads_as(std::string_view body) {
    return json::read<T>(body, json::strict()).has_value();
}

// An object whose unknown key holds `levels` nested empty arrays: the object's own level and
// those make 1 + `levels`.
inline std::string nested_reply(std::size_t levels) {
    return R"({"extra": )" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

} // namespace zuv::testing

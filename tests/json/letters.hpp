#pragma once
// Runs of plain letters ("abc…z" repeated) that place a piece of text at a chosen offset, for
// the tests of the scans that read many bytes at a time.

#include <cstddef>
#include <string>

namespace zuv::json::testing {

inline std::string letters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

} // namespace zuv::json::testing

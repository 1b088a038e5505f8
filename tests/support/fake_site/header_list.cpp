/*
 * Compares two header names with only A to Z folded, whatever the locale.
 */
#include "support/fake_site/header_list.hpp"

#include <algorithm>

namespace zuv::testing {

bool same_header_name(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Sizes are compared first, since std::equal with three iterators would read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace zuv::testing

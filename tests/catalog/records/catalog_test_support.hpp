#pragma once
// Small builders of item texts and readers that answer an error text, shared by the catalogue
// tests.

#include <string>
#include <string_view>

#include "catalog/item.hpp"

namespace zuv::catalog::testing {

// The seven required members of an item, without braces.
inline const std::string seven_members =
    R"("id":"a","name":"n","description":"d","type":"skill","author":"x","repo":"","source":"s")";

// An item object with the seven required members and `more` appended (begin it with ",").
inline std::string item_with(std::string_view more) {
    return "{" + seven_members + std::string(more) + "}";
}

// The written form of the item read from `text`, or the reader's error text.
inline std::string rewritten(std::string_view text) {
    const auto item = read_item(text);
    if (!item) {
        return "error: " + item.error().to_string();
    }
    std::string out;
    write_item(*item, out);
    return out;
}

inline std::string item_error(std::string_view text) {
    const auto item = read_item(text);
    return item ? std::string("(no error)") : item.error().to_string();
}

} // namespace zuv::catalog::testing

#pragma once
// Sorting catalogue entries into the twenty category keys and giving them topic tags, from
// the words of their names and descriptions (and, for MCP servers, the categories the public
// lists give them).

#include <string>
#include <string_view>
#include <vector>

namespace zuv::catalog_tool {

struct Topics {
    std::string category;          // one of the twenty keys; "diger" when nothing matches
    std::vector<std::string> tags; // at most five topic tags, strongest first
};

// The category and tags of an entry from its name (weighed more) and description.
Topics classify(std::string_view name, std::string_view description);

// The category key a public list's category names, or empty when the table does not know it.
std::string category_of_list_category(std::string_view list_category);

} // namespace zuv::catalog_tool

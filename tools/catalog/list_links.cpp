/*
 * Repairs a server record in place when its homepage begins with "<", first unwrapping the link
 * and then trimming what was left of it from the description.
 */
#include "list_links.hpp"

#include <string_view>

namespace zuv::catalog_tool {
namespace {

std::string_view without_leading_spaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// "[label](url" or "[label](url)": url; any other text unchanged.
std::string_view markdown_destination(std::string_view link) {
    // Skips the two characters "](", so "[Docs](example.com/a" gives "example.com/a".
    const std::size_t middle = link.find("](");
    if (!link.starts_with('[') || middle == std::string_view::npos) {
        return link;
    }
    link.remove_prefix(middle + 2);
    if (link.ends_with(')')) {
        link.remove_suffix(1);
    }
    return link;
}

} // namespace

void mend_cut_list_link(McpServer& server) {
    if (!server.homepage || !server.homepage->starts_with('<')) {
        return;
    }
    std::string_view link = *server.homepage;
    link.remove_prefix(1);
    if (link.ends_with('>')) {
        link.remove_suffix(1);
    }
    // The view points into homepage itself, so a separate string is built before the assignment
    // replaces the old text.
    server.homepage = std::string(markdown_destination(link));

    std::string_view text = server.description;
    if (!text.starts_with(">)")) {
        return;
    }
    text = without_leading_spaces(text.substr(2));
    if (text.starts_with('-')) {
        // Only one dash goes, so a second one stays in the text.
        text = without_leading_spaces(text.substr(1));
    }
    server.description = std::string(text);
}

} // namespace zuv::catalog_tool

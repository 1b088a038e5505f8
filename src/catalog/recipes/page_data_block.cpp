/*
 * Finds the page's data block by plain text search, without parsing the HTML, and hands its JSON
 * to the strict parser. Only the first matching tag is considered. The recipe builders then pick
 * single commands out of the parsed value through first_command.
 */
#include "catalog/recipes/page_data_block.hpp"

#include "catalog/recipes/json_members.hpp"
#include "json/document.hpp"
#include "text/white_space.hpp"

namespace zuv::catalog {
namespace {

constexpr std::string_view block_tag = R"(<script type="application/json" id="kur-veri")";
constexpr std::string_view block_end = "</script>";
constexpr std::size_t block_max_depth = 127;

} // namespace

std::optional<nlohmann::json> extract_data_block(std::string_view page) {
    const std::size_t tag = page.find(block_tag);
    if (tag == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t attributes = tag + block_tag.size();
    const std::size_t close = page.find('>', attributes);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // Further attributes may follow the id, but only after white space, so text glued to the
    // closing quote is refused. A "<" in between means that the ">" found belongs to some later
    // tag.
    const std::string_view rest = page.substr(attributes, close - attributes);
    if (rest.find('<') != std::string_view::npos ||
        (!rest.empty() && text::white_space_length(rest) == 0)) {
        return std::nullopt;
    }
    const std::size_t end = page.find(block_end, close + 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    auto value =
        json::parse_value(page.substr(close + 1, end - close - 1), json::strict(block_max_depth));
    if (!value) {
        return std::nullopt;
    }
    return std::move(*value);
}

// The view points into `block`, so the block has to outlive it and stay unchanged.
std::optional<std::string_view> first_command(const nlohmann::json& block, std::string_view key) {
    const nlohmann::json* list = member(block, key);
    if (list == nullptr || !list->is_array() || list->empty() || !(*list)[0].is_string()) {
        return std::nullopt;
    }
    return std::string_view((*list)[0].get_ref<const std::string&>());
}

} // namespace zuv::catalog

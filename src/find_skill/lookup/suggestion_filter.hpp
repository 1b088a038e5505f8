#pragma once
// Which of the site's suggestions the lookup shows: a well-formed key and kind, not already
// present in the project or the agents, not installed; and the catalogue item each shown
// suggestion is installed through.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/item.hpp"
#include "find_skill/lookup/lookup_records.hpp"
#include "find_skill/present/present_tools.hpp"
#include "storage/install_records.hpp"

namespace zuv::catalog {
class LiveCatalog;
}

namespace zuv::find_skill {

struct SuggestionContext {
    const PresentTools* present = nullptr;             // none: no presence test
    const std::vector<catalog::Item>* items = nullptr; // the embedded catalogue's items
    catalog::LiveCatalog* live = nullptr;
    std::string_view site;
    std::span<const storage::Installed> installed;
    const std::optional<std::string>* agent = nullptr;
};

// True when the suggestion is shown; it may then carry its catalogue item.
[[nodiscard]] bool keep_suggestion(const SuggestionContext& context, Suggestion& suggestion);

// Whether a normalized slug, id, title, repository or repository name of the suggestion is in
// the set of its kind.
bool is_suggestion_present(const PresentTools& present, const Suggestion& suggestion);

// The official pick "zuv-pick:{id}" of the catalogue ("p:" taken off the id first).
std::optional<catalog::Item> find_pick_item(std::span<const catalog::Item> items,
                                            std::string_view id);

} // namespace zuv::find_skill

/*
 * Decides for one suggestion at a time whether it is shown, and attaches the catalogue item it is
 * installed through. The tests on key, kind and presence come first, so a suggestion they turn
 * away costs no catalogue search. The installed test comes last because it compares the id of the
 * attached item. Presence is judged by normalized names, which must be made by the same function
 * that filled the sets.
 */
#include "find_skill/lookup/suggestion_filter.hpp"

#include <algorithm>

#include "catalog/query/live_rows.hpp"

namespace zuv::find_skill {
namespace {

constexpr std::string_view pick_prefix = "zuv-pick:";

constexpr std::string_view published_prefix = "p:";

// The key the suggestion is known by, or none when its source or key is not one the lookup
// takes. A skill published on the site may be named "p:" and its key; the key is what follows.
std::optional<std::string_view> suggestion_key(const Suggestion& suggestion) {
    // Without a source the slug is the key; when it is missing too, the suggestion is refused. The
    // returned view points into the suggestion, so it must not outlive it.
    if (!suggestion.source) {
        return suggestion.slug;
    }
    if (*suggestion.source == "product") {
        return suggestion.id;
    }
    if (*suggestion.source == "zuv" && suggestion.id) {
        std::string_view id = *suggestion.id;
        if (id.starts_with(published_prefix)) {
            id.remove_prefix(published_prefix.size());
        }
        return id;
    }
    return std::nullopt;
}

bool is_pick_name(std::string_view name) {
    return !name.empty() && name.size() <= 160 && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Without a chosen agent, a record of any agent counts; with one, the same item installed for
// another agent does not hide the suggestion.
bool counts_as_installed(const SuggestionContext& context, const catalog::Item& item) {
    return std::ranges::any_of(context.installed, [&](const storage::Installed& record) {
        return record.itemId == item.id &&
               (!context.agent || !*context.agent || record.agentId == **context.agent);
    });
}

} // namespace

bool keep_suggestion(const SuggestionContext& context, Suggestion& suggestion) {
    const std::optional<std::string_view> key = suggestion_key(suggestion);
    if (!key || !catalog::is_site_key(*key)) {
        return false;
    }
    if (suggestion.type != "mcp" && suggestion.type != "skill") {
        return false;
    }
    if (context.present != nullptr && is_suggestion_present(*context.present, suggestion)) {
        return false;
    }
    // No source means a listing row of the site, which needs both the live catalogue and the
    // embedded items to become an item.
    if (!suggestion.source) {
        if (context.live != nullptr && context.items != nullptr) {
            suggestion.item = catalog::item_from_listing_row(
                *context.live, *context.items, suggestion_to_value(suggestion), context.site);
        }
    } else if (*suggestion.source == "zuv" && context.items != nullptr) {
        // The id is set here, since a "zuv" suggestion without one has no key and was refused
        // above.
        suggestion.item = find_pick_item(*context.items, *suggestion.id);
    }
    // A suggestion that got no item is still shown; it just cannot be matched against the install
    // records.
    return !suggestion.item || !counts_as_installed(context, *suggestion.item);
}

bool is_suggestion_present(const PresentTools& present, const Suggestion& suggestion) {
    const NameSet& names = suggestion.type == "mcp" ? present.mcp : present.skills;
    const std::string repo = suggestion.repo.value_or("");
    const std::size_t slash = repo.rfind('/');
    // "owner/pdf-tools" gives "pdf-tools", so a tool present under its bare name is found too.
    const std::string repo_name = slash == std::string::npos ? repo : repo.substr(slash + 1);
    // These are views into the suggestion and the two local strings above, which must stay alive
    // and unchanged until the search ends.
    std::vector<std::string_view> candidates;
    if (suggestion.slug) {
        candidates.push_back(*suggestion.slug);
    }
    if (suggestion.id) {
        candidates.push_back(*suggestion.id);
    }
    candidates.push_back(suggestion.title);
    candidates.push_back(repo);
    candidates.push_back(repo_name);
    return std::ranges::any_of(candidates, [&](std::string_view candidate) {
        const std::string name = normalize_name(candidate);
        // A set can hold the empty name, for example from a skill folder called "---", so an empty
        // candidate must not count as a match.
        return !name.empty() && names.contains(name);
    });
}

std::optional<catalog::Item> find_pick_item(std::span<const catalog::Item> items,
                                            std::string_view id) {
    if (id.starts_with(published_prefix)) {
        id.remove_prefix(published_prefix.size());
    }
    for (const catalog::Item& item : items) {
        if (!item.pick || !item.id.starts_with(pick_prefix)) {
            continue;
        }
        const std::string_view name = std::string_view(item.id).substr(pick_prefix.size());
        if (is_pick_name(name) && name == id) {
            return item;
        }
    }
    return std::nullopt;
}

} // namespace zuv::find_skill

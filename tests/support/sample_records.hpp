/*
 * Pairs each struct or enum with a constexpr json_schema overload that ties JSON keys or texts to
 * its members. The tag parameter carries the type as a template argument, so an unqualified call
 * finds the overload by argument-dependent lookup; keep each overload in its type's namespace.
 * Types nest: a Catalog holds Items, an Item may hold UsageStats, and a Store holds Preferences.
 */
#pragma once
// Records shaped as the program's own, declared with the toolkit's tables (kept apart from the
// catalogue so that the toolkit's tests depend on no subsystem): the catalogue's
// Item, UsageStats and Catalog, the catalogue Query, the account's tagged action, VoteKind and a
// Store-like state file.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/record.hpp"

namespace sample {

// Each count may be missing on its own, and an empty optional does not compare equal to a count of
// 0.
struct UsageStats {
    std::optional<std::uint64_t> downloads;
    std::optional<std::uint64_t> installs;
    std::optional<std::uint64_t> uninstalls;
    std::optional<std::uint64_t> liked;
    std::optional<std::uint64_t> disliked;
    bool operator==(const UsageStats&) const = default;
};
// All five keys are marked omit_if_absent. A new count needs a member and an entry here, since
// nothing ties the two lists together at compile time.
constexpr auto json_schema(zuv::json::tag<UsageStats>) {
    using namespace zuv::json;
    return record<UsageStats>("UsageStats",
                              optional("downloads", &UsageStats::downloads).omit_if_absent(),
                              optional("installs", &UsageStats::installs).omit_if_absent(),
                              optional("uninstalls", &UsageStats::uninstalls).omit_if_absent(),
                              optional("liked", &UsageStats::liked).omit_if_absent(),
                              optional("disliked", &UsageStats::disliked).omit_if_absent());
}

struct Item {
    // These seven are the required keys in the table below; `category`, also a string, is a
    // defaulted one.
    std::string id, name, description, type, author, repo, source;
    std::vector<std::string> tags;
    // Raw JSON, so the type fixes no shape for it. An empty optional is also distinct from one
    // that holds a JSON null.
    std::optional<nlohmann::json> install;
    bool featured = false;
    std::optional<std::string> license;
    std::string category;
    std::optional<std::uint64_t> stars;
    std::optional<UsageStats> stats;
    bool operator==(const Item&) const = default;
};
// Mixes all the field forms in one table. `install` and `license` are plain optional fields, while
// `stars` and `stats` are also marked omit_if_absent, so do not make the four alike.
constexpr auto json_schema(zuv::json::tag<Item>) {
    using namespace zuv::json;
    return record<Item>("Item", required("id", &Item::id), required("name", &Item::name),
                        required("description", &Item::description), required("type", &Item::type),
                        required("author", &Item::author), required("repo", &Item::repo),
                        required("source", &Item::source), defaulted("tags", &Item::tags),
                        optional("install", &Item::install), defaulted("featured", &Item::featured),
                        optional("license", &Item::license), defaulted("category", &Item::category),
                        optional("stars", &Item::stars).omit_if_absent(),
                        optional("stats", &Item::stats).omit_if_absent());
}

// Has no equality operator, unlike Item, so a test compares the items and the two strings one by
// one.
struct Catalog {
    std::vector<Item> items;
    std::string source;
    std::string generatedAt;
};
// All three keys are required, with no fallback even for an empty list of items.
constexpr auto json_schema(zuv::json::tag<Catalog>) {
    using namespace zuv::json;
    return record<Catalog>("Catalog", required("items", &Catalog::items),
                           required("source", &Catalog::source),
                           required("generatedAt", &Catalog::generatedAt));
}

// A default Query has empty strings, false flags and 0 for both page and page size.
struct Query {
    std::string search, kind, category, author, tag;
    bool onlyReady = false;
    bool favoritesOnly = false;
    std::string sort;
    std::uint64_t page = 0;
    std::uint64_t pageSize = 0;
    bool operator==(const Query&) const = default;
};
// Every key is defaulted, and this is the one table here that also calls allow_array. The entries
// stand in the order of the members.
constexpr auto json_schema(zuv::json::tag<Query>) {
    using namespace zuv::json;
    return record<Query>(
               "Query", defaulted("search", &Query::search), defaulted("kind", &Query::kind),
               defaulted("category", &Query::category), defaulted("author", &Query::author),
               defaulted("tag", &Query::tag), defaulted("onlyReady", &Query::onlyReady),
               defaulted("favoritesOnly", &Query::favoritesOnly), defaulted("sort", &Query::sort),
               defaulted("page", &Query::page), defaulted("pageSize", &Query::pageSize))
        .allow_array();
}

enum class VoteKind { topic, comment };
// Ties each enumerator to its text by hand: a new enumerator needs its own choice here.
constexpr auto json_schema(zuv::json::tag<VoteKind>) {
    using namespace zuv::json;
    return enumeration<VoteKind>("VoteKind", choice("topic", VoteKind::topic),
                                 choice("comment", VoteKind::comment));
}

// The account update's AccountAction, tag key "action".
struct Rename {
    std::string name;
};
// Has the same shape as Rename, one string, but as a type of its own it lets the variant tell the
// two actions apart.
struct Locale {
    std::string locale;
};
struct ChangePassword {
    std::string current, next;
};
struct Delete {
    std::string current;
};
// Carries no data: which alternative the variant holds is all it says.
struct SignOutEverywhere {};
constexpr auto json_schema(zuv::json::tag<Rename>) {
    return zuv::json::record<Rename>("AccountAction::Rename",
                                     zuv::json::required("name", &Rename::name));
}
constexpr auto json_schema(zuv::json::tag<Locale>) {
    return zuv::json::record<Locale>("AccountAction::Locale",
                                     zuv::json::required("locale", &Locale::locale));
}
constexpr auto json_schema(zuv::json::tag<ChangePassword>) {
    using namespace zuv::json;
    return record<ChangePassword>("AccountAction::ChangePassword",
                                  required("current", &ChangePassword::current),
                                  required("next", &ChangePassword::next));
}
constexpr auto json_schema(zuv::json::tag<Delete>) {
    return zuv::json::record<Delete>("AccountAction::Delete",
                                     zuv::json::required("current", &Delete::current));
}
// Even an action without data has a table, with a name and no entries.
constexpr auto json_schema(zuv::json::tag<SignOutEverywhere>) {
    return zuv::json::record<SignOutEverywhere>("AccountAction::SignOutEverywhere");
}
// Deriving from std::variant gives the action a type of its own to hang a schema on. The inherited
// constructors let one be made straight from an alternative, such as Rename{"x"}; a default one
// holds a Rename with an empty name.
struct AccountAction : std::variant<Rename, Locale, ChangePassword, Delete, SignOutEverywhere> {
    using variant::variant;
};
// Maps each tag text to one struct. The five entries match the variant's five alternatives, so a
// new action must be added in both places, with its own schema.
constexpr auto json_schema(zuv::json::tag<AccountAction>) {
    using namespace zuv::json;
    return tagged<AccountAction>(
        "AccountAction", "action", alternative<Rename>("rename"), alternative<Locale>("locale"),
        alternative<ChangePassword>("changePassword"), alternative<Delete>("delete"),
        alternative<SignOutEverywhere>("signOutEverywhere"));
}

// The fallback values stand here as member initializers and not in the table: a default object has
// theme "system", layout "grid" and an empty target.
struct Preferences {
    std::string theme = "system";
    std::string layout = "grid";
    std::string target;
};
constexpr auto json_schema(zuv::json::tag<Preferences>) {
    using namespace zuv::json;
    return record<Preferences>("Preferences", defaulted("theme", &Preferences::theme),
                               defaulted("layout", &Preferences::layout),
                               defaulted("target", &Preferences::target));
}

struct Store {
    // Installed and history entries stay raw JSON, so this type does not check their fields.
    std::vector<nlohmann::json> installed;
    std::vector<nlohmann::json> history;
    std::vector<std::string> favorites;
    Preferences preferences;
    // std::map iterates in key order, so the order in which pins were added is not kept.
    std::map<std::string, std::string> pins;
};
// Every key is defaulted, and `pins` alone is marked omit_if_empty; the three lists are not.
constexpr auto json_schema(zuv::json::tag<Store>) {
    using namespace zuv::json;
    return record<Store>(
        "Store", defaulted("installed", &Store::installed), defaulted("history", &Store::history),
        defaulted("favorites", &Store::favorites), defaulted("preferences", &Store::preferences),
        defaulted("pins", &Store::pins).omit_if_empty());
}

} // namespace sample

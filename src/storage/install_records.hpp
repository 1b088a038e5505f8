#pragma once
// The installer's records kept in the store: one `Installed` per install of an item into an
// agent, one `Activity` per committed agent change (the history, newest first).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "json/schema.hpp"
#include "json/writer.hpp"

namespace zuv::storage {

struct Installed {
    std::string id;      // a version-4 UUID
    std::string itemId;  // the catalogue item
    std::string agentId; // the agent
    std::string name;    // the item's name at install time
    std::string type;    // "skill" or "mcp"
    std::string at;      // when the install began, RFC 3339 in UTC
    std::string path;    // UTF-8; skill: the installed folder; mcp: the agent's config file
    std::optional<std::string> hash{};          // skill: the folder's fingerprint
    std::optional<std::string> revision{};      // skill: the pinned commit, or "clawhub:" + version
    std::optional<std::string> key{};           // mcp: the server's name in the configuration
    std::optional<nlohmann::json> config{};     // mcp: the entry as written
    bool createdMap = false;                    // mcp: the install created the server map
    std::optional<std::string> archiveSha256{}; // registry skill: the archive's digest
    std::optional<bool> verified{};             // GitHub skill: the pin check's outcome
    bool disabled = false;

    bool operator==(const Installed&) const = default;
};

struct Activity {
    std::string id;      // the activity id of the committed change
    std::string name;    // the record's name
    std::string agentId; // the record's agent
    std::string action;  // "install", "remove", "disable" or "enable"; any text is kept
    std::string at;      // when the change began

    bool operator==(const Activity&) const = default;
};

// Reading rules: unknown fields skipped, a field twice is an error, the seven texts up to
// `path` required, null for an optional text, `config` or `verified` is none, null for
// `createdMap` or `disabled` is refused.
//
// Written in field order: `hash`, `revision`, `key` and `config` null when none; `createdMap`
// and `disabled` only when true; `archiveSha256` and `verified` only when set.
constexpr auto json_schema(json::tag<Installed>) {
    using json::defaulted;
    using json::optional;
    using json::required;
    return json::record<Installed>(
        "Installed", required("id", &Installed::id), required("itemId", &Installed::itemId),
        required("agentId", &Installed::agentId), required("name", &Installed::name),
        required("type", &Installed::type), required("at", &Installed::at),
        required("path", &Installed::path), optional("hash", &Installed::hash),
        optional("revision", &Installed::revision), optional("key", &Installed::key),
        optional("config", &Installed::config),
        defaulted("createdMap", &Installed::createdMap).omit_if_false(),
        optional("archiveSha256", &Installed::archiveSha256).omit_if_absent(),
        optional("verified", &Installed::verified).omit_if_absent(),
        defaulted("disabled", &Installed::disabled).omit_if_false());
}

constexpr auto json_schema(json::tag<Activity>) {
    using json::required;
    return json::record<Activity>(
        "Activity", required("id", &Activity::id), required("name", &Activity::name),
        required("agentId", &Activity::agentId), required("action", &Activity::action),
        required("at", &Activity::at));
}

// The record's JSON text.
std::string installed_json(const Installed& record, json::Style style = json::Style::compact);

} // namespace zuv::storage

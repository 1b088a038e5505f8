/*
 * Compares an install record with what is on disk now. record_health sends skill records to
 * skill_verdict and all other types to mcp_verdict, then copies the verdict into the answer. Both
 * work from the cheapest evidence to the most detailed and stop at the first finding, so a record
 * carries one status even when several things differ.
 */
#include "find_skill/health/record_health.hpp"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "agents/agent_config.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "json/equal.hpp"
#include "platform/entry_info.hpp"

namespace zuv::find_skill {
namespace {

// The status points at one of the record_ constants, which outlive the verdict; the detail is
// owned because it may hold a system or installer message.
struct Verdict {
    const char* status;
    std::optional<std::string> detail{};
};

Verdict ok() {
    return {record_ok};
}

// A member of an MCP entry, null when the entry has none.
nlohmann::json member_or_null(const nlohmann::json& entry, const char* key) {
    if (entry.is_object()) {
        // An entry without the key and one whose value is null both give null, so the comparison
        // below treats them as equal.
        if (const auto found = entry.find(key); found != entry.end()) {
            return *found;
        }
    }
    return nullptr;
}

// OpenCode users switch a server on and off and set its environment themselves: only what
// starts the server counts.
bool opencode_entry_unchanged(const nlohmann::json& entry, const nlohmann::json& stored) {
    for (const char* key : {"type", "url", "command"}) {
        if (!json::json_equal(member_or_null(entry, key), member_or_null(stored, key))) {
            return false;
        }
    }
    return true;
}

Verdict mcp_verdict(const storage::Installed& record, const agents::Agent& agent,
                    const ConfigState& config) {
    // With an unusable file nothing can be said about the entry, so each MCP record of the agent
    // repeats the file's own error.
    if (const auto* invalid = std::get_if<ConfigInvalid>(&config)) {
        return {record_unreadable, invalid->error};
    }
    if (std::holds_alternative<ConfigMissing>(config)) {
        return {record_missing, config_file_missing_text};
    }
    const agents::AgentConfig& parsed = std::get<ConfigParsed>(config).config;
    // A record without a key is looked up under the empty name.
    const auto entry = agents::find_mcp_entry(agents::collect_mcp_server_maps(parsed, agent),
                                              record.key.value_or(std::string()));
    if (!entry) {
        return {record_missing};
    }
    // Without a stored copy there is nothing to compare, so finding the entry is enough.
    if (!record.config) {
        return ok();
    }
    // Formats other than opencode compare the whole entry, so one added or altered member makes it
    // modified.
    const bool unchanged = agent.format == agents::AgentFormat::opencode
                               ? opencode_entry_unchanged(*entry, *record.config)
                               : json::json_equal(*entry, *record.config);
    return unchanged ? ok() : Verdict{record_modified, entry_changed_text};
}

// Steps run in order: the entry exists, is a directory, holds SKILL.md, lies where the agent keeps
// skills, and only then are its files fingerprinted. Moving the path check after the fingerprint
// would read through whatever folder the record names.
Verdict skill_verdict(const storage::Installed& record, const agents::Agent& agent,
                      const std::filesystem::path& home) {
    const std::filesystem::path folder(record.path);
    const auto info = platform::entry_info(folder);
    if (!info) {
        // Only plain absence counts as missing, and so as repairable; another error, such as
        // denied access, leaves it unknown whether the folder is there.
        if (info.error() == std::errc::no_such_file_or_directory) {
            return {record_missing};
        }
        return {record_unreadable, info.error().message()};
    }
    if (info->kind != platform::EntryKind::directory) {
        return {record_modified, not_a_folder_text};
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / "SKILL.md", error)) {
        return {record_modified, skill_md_missing_text};
    }
    // An edited record could name any folder on the machine; only the agent's own skill
    // folders are read through.
    const storage::TrustedBases bases{.home = home, .data_dir = {}};
    if (auto placed = installer::check_install_path(record, agent, bases); !placed) {
        return {record_unreadable, std::move(placed.error())};
    }
    auto fingerprint = installer::skill_fingerprint(folder, bases);
    if (!fingerprint) {
        return {record_unreadable, std::move(fingerprint.error())};
    }
    // A record without a hash passes once the fingerprint could be computed.
    if (record.hash && *record.hash != *fingerprint) {
        return {record_modified, files_differ_text};
    }
    return ok();
}

} // namespace

RecordHealth record_health(const storage::Installed& record, const agents::Agent& agent,
                           const ConfigState& config, const std::filesystem::path& home) {
    Verdict verdict = record.type == "skill" ? skill_verdict(record, agent, home)
                                             : mcp_verdict(record, agent, config);
    // Copied into a string so that the comparison with record_missing below compares text; two
    // char pointers would compare addresses.
    const std::string status = verdict.status;
    return RecordHealth{
        .id = record.id,
        .itemId = record.itemId,
        .name = record.name,
        .type = record.type,
        .path = record.path,
        .status = status,
        .detail = std::move(verdict.detail),
        .repairable = status == record_missing,
    };
}

} // namespace zuv::find_skill

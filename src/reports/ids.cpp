#include "reports/ids.hpp"

#include <array>

#include "catalog/live/live_records.hpp"
#include "reports/measurement/keys.hpp"
#include "text/ascii_case.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::reports {
namespace {

constexpr std::array<std::string_view, 43> report_agent_ids = {
    "claude",    "codex",     "opencode",       "grok",     "openclaw", "antigravity",
    "kimi",      "qwen",      "gemini",         "pi",       "aider",    "goose",
    "amp",       "droid",     "vibe",           "crush",    "hermes",   "codebuff",
    "plandex",   "rovo",      "qoder",          "trae",     "minimax",  "mimo",
    "cursor",    "copilot",   "kiro",           "cline",    "kilo",     "junie",
    "augment",   "zed",       "codebuddy",      "blackbox", "codegpt",  "devin",
    "openhands", "swe-agent", "mini-swe-agent", "jules",    "replit",   "open-swe",
    "gitlab-duo"};

struct Alias {
    std::string_view alias;
    std::string_view id;
};

constexpr std::array<Alias, 17> agent_aliases = {{
    {"omp", "pi"},
    {"ohmypi", "pi"},
    {"oh-my-pi", "pi"},
    {"pi-coding-agent", "pi"},
    {"agy", "antigravity"},
    {"google-antigravity", "antigravity"},
    {"claudecode", "claude"},
    {"claude-cli", "claude"},
    {"claude-code", "claude"},
    {"codex-cli", "codex"},
    {"openai-codex", "codex"},
    {"geminicli", "gemini"},
    {"gemini-cli", "gemini"},
    {"cursor-cli", "cursor"},
    {"cursor-agent", "cursor"},
    {"open-code", "opencode"},
    {"opencode-ai", "opencode"},
}};

bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string prepared_agent_name(std::string_view name) {
    std::string prepared(text::trim_white_space(name));
    for (char& c : prepared) {
        c = (c == ' ' || c == '_') ? '-' : text::ascii_lower(c);
    }
    return prepared;
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::optional<std::string> skill_folder_of(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            const std::string_view part = path.substr(start, i - start);
            if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    if (parts.empty()) {
        return std::nullopt;
    }
    const std::string_view last = parts.back();
    const bool drive_only = parts.size() == 1 && last.size() == 2 && last[1] == ':' &&
                            !is_separator(path.front()) && is_ascii_alnum(last[0]);
    if (last == ".." || drive_only || !text::is_well_formed_utf8(last)) {
        return std::nullopt;
    }
    std::string folder(last);
    for (char& c : folder) {
        c = text::ascii_lower(c);
    }
    return folder;
}

std::optional<std::string_view> canonical_agent_id(std::string_view reported_name) {
    std::string prepared = prepared_agent_name(reported_name);
    for (const Alias& alias : agent_aliases) {
        if (alias.alias.size() == prepared.size() && alias.alias == prepared) {
            return alias.id;
        }
    }
    for (const std::string_view id : report_agent_ids) {
        if (id.size() == prepared.size() && id == prepared) {
            return id;
        }
    }
    return std::nullopt;
}

bool is_measurement_key(std::string_view text) {
    if (text.size() < 3 || text.size() > 162) {
        return false;
    }
    if ((text[0] != 'k' && text[0] != 'p' && text[0] != 'u') || text[1] != ':') {
        return false;
    }
    const char third = text[2];
    if (!((third >= 'a' && third <= 'z') || (third >= '0' && third <= '9'))) {
        return false;
    }
    for (const char c : text.substr(3)) {
        if (!is_ascii_alnum(c) && c != '-' && c != '.' && c != '_') {
            return false;
        }
    }
    return true;
}

std::size_t AgentFolderHash::operator()(const AgentFolder& key) const {
    const std::size_t agent = std::hash<std::string>{}(key.agent);
    return agent ^ (std::hash<std::string>{}(key.folder) + 0x9e3779b97f4a7c15ULL + (agent << 6) +
                    (agent >> 2));
}

SkillKeyContext build_install_index(const std::vector<storage::Installed>& installed,
                                    const catalog::LiveCatalog& live) {
    SkillKeyContext context;
    for (const storage::Installed& record : installed) {
        if (record.type != "skill") {
            continue;
        }
        std::optional<std::string> folder = skill_folder_of(record.path);
        if (!folder) {
            continue;
        }
        std::optional<std::string> slug = catalog::live_slug_for_id(live, record.itemId);
        if (slug && !is_measurement_key("k:" + *slug)) {
            slug.reset();
        }
        if (const auto agent = canonical_agent_id(record.agentId)) {
            context.by_agent_folder[AgentFolder{std::string(*agent), *folder}] = slug;
        }
        auto [entry, added] = context.by_folder.try_emplace(*folder, slug);
        if (!added && !entry->second) {
            entry->second = slug;
        }
    }
    return context;
}

std::optional<std::string_view> resolve_report_item_key(const measurement::CatalogueKeyIndex& index,
                                                        std::string_view key) {
    if (const auto held = index.held_key(key)) {
        return held;
    }
    if (!key.starts_with("k:")) {
        return std::nullopt;
    }
    const std::string_view rest = key.substr(2);
    if (auto skill = measurement::lookup_catalogue_key(index, "skill", rest)) {
        return skill;
    }
    return measurement::lookup_catalogue_key(index, "mcp", rest);
}

std::string hmac_sha256_hex(std::string_view key, std::string_view message) {
    return HmacSha256(key).hex({message});
}

std::string derive_report_id(std::string_view report_id_key, std::string_view inbox_file_name,
                             std::string_view prepared_line) {
    return derive_report_id(HmacSha256(report_id_key), inbox_file_name, prepared_line);
}

std::string derive_report_id(const HmacSha256& report_id_key, std::string_view inbox_file_name,
                             std::string_view prepared_line) {
    constexpr std::string_view separator("\0", 1);
    return report_id_key.hex({inbox_file_name, separator, prepared_line}).substr(0, 32);
}

} // namespace zuv::reports

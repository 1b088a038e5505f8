#include "agents/agent.hpp"

#include "storage/utf8_text.hpp"

namespace zuv::agents {
namespace {

constexpr char non_unicode_path_text[] = "path contains invalid UTF-8 characters";

std::expected<nlohmann::json, std::string> path_json(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (!storage::is_valid_utf8(text)) {
        return std::unexpected(non_unicode_path_text);
    }
    return nlohmann::json(text);
}

} // namespace

std::expected<nlohmann::json, std::string> agent_json(const Agent& agent) {
    nlohmann::json out = nlohmann::json::object();
    out["id"] = agent.id;
    out["name"] = agent.name;
    out["command"] = agent.command;
    for (const auto& [key, path] :
         {std::pair{"root", &agent.root}, std::pair{"skills", &agent.skills},
          std::pair{"config", &agent.config}}) {
        auto text = path_json(*path);
        if (!text) {
            return std::unexpected(std::move(text.error()));
        }
        out[key] = std::move(*text);
    }
    out["format"] = json::to_nlohmann(agent.format);
    out["detected"] = agent.detected;
    out["evidence"] = agent.evidence;
    if (agent.binary) {
        auto text = path_json(*agent.binary);
        if (!text) {
            return std::unexpected(std::move(text.error()));
        }
        out["binary"] = std::move(*text);
    } else {
        out["binary"] = nullptr;
    }
    out["skillCount"] = agent.skillCount;
    return out;
}

} // namespace zuv::agents

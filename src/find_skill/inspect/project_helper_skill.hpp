#pragma once
// The find skill: the site's document "/find/SKILL.md" placed as "zuv-find/SKILL.md" in the
// project's skills folder for an agent, so that the agent answers the two words "ZUV find".
// The program writes it only where no other "zuv-find" stands, only over a file of its own
// (one ending with the marker), and only a document that passes every check.

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "http/client.hpp"

namespace zuv::find_skill {

// What ends every find skill file the program wrote.
inline constexpr std::string_view find_skill_marker =
    "\n<!-- Installed by the ZUV skills desktop app. -->\n";
// The prompt that asks an agent to use the find skill.
inline constexpr std::string_view find_skill_trigger = "ZUV find";

// The text before and after its first line feed followed by "---", or nothing.
std::optional<std::pair<std::string_view, std::string_view>>
split_front_matter(std::string_view text);

// True when a line of the front matter, trimmed, is exactly "name: zuv-find".
bool declares_find_skill(std::string_view front_matter);

// Whether the site's document may become the find skill: front matter declaring it, and both
// spellings of the trigger in the text.
bool is_find_skill_document(std::string_view document);

struct FindSkillPlace {
    std::filesystem::path home;
    std::filesystem::path project; // as the user gave it
    std::string_view agent_id;
    std::string site; // the site's base URL
};

// True when the find skill is in place afterwards (written now, or already the same).
// Giving up at any point leaves the project as it was.
bool place_find_skill(const FindSkillPlace& place, const http::HttpClient& client);

} // namespace zuv::find_skill

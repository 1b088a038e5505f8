/*
 * Installs the site's find skill document into a project's skills folder for one agent.
 * place_find_skill drives the rest: it first looks for anything on disk that stands in the way,
 * then fetches the document, checks its front matter and trigger words, and writes it with the
 * marker appended. That marker is how a later run recognizes a file it may replace, so the text
 * written and the text compared must both treat it as a suffix outside the document.
 */
#include "find_skill/inspect/project_helper_skill.hpp"

#include <array>
#include <string>
#include <system_error>

#include <sodium.h>

#include "find_skill/agent_cli/cli_agents.hpp"
#include "find_skill/limited_text.hpp"
#include "find_skill/lookup/find_http_client.hpp"
#include "storage/atomic_write.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::find_skill {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view find_skill_folder = "zuv-find";
// Must stay above document_limit plus the marker: the largest file written is 49,152 + 51 = 49,203
// bytes, and a file too long to be read back would no longer be recognized as the program's own.
constexpr std::size_t current_file_limit = 65'536;
constexpr std::size_t document_limit = 49'152;

std::string_view trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Looks at the entry itself, so a dangling link also counts as existing.
bool exists_no_follow(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::array<unsigned char, crypto_hash_sha256_BYTES> sha256(std::string_view text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return digest;
}

// Another "zuv-find" in a skills folder the agent reads, other than the one it would be in.
bool blocked_elsewhere(const FindSkillPlace& place, const fs::path& skills) {
    const std::array<fs::path, 3> folders = {place.project / ".agents" / "skills",
                                             place.home / ".agents" / "skills",
                                             place.home / agent_skills_subdir(place.agent_id)};
    for (const fs::path& folder : folders) {
        // The destination folder may itself be one of the three; it is skipped by comparing
        // normalized paths as text, without touching the disk.
        if (folder.lexically_normal() != skills.lexically_normal() &&
            exists_no_follow(folder / find_skill_folder)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> fetch_document(const FindSkillPlace& place,
                                          const http::HttpClient& client) {
    const auto answer = read_to_end_limited(
        client, place.site + "/find/SKILL.md", document_limit,
        [](const http::ResponseHead& head) { return head.status < 400 || head.status > 599; });
    if (!answer || !answer->body_read || !text::is_well_formed_utf8(answer->body)) {
        return std::nullopt;
    }
    return answer->body;
}

} // namespace

std::optional<std::pair<std::string_view, std::string_view>>
split_front_matter(std::string_view text) {
    const std::size_t end = text.find("\n---");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    // The 4 skips the line feed and three dashes: "name: x\n---\nbody" splits into "name: x" and
    // "\nbody".
    return std::pair{text.substr(0, end), text.substr(end + 4)};
}

bool declares_find_skill(std::string_view front_matter) {
    std::size_t start = 0;
    // With <= a final line without a line feed is handled and empty text is one empty line; start
    // then becomes size + 1, which ends the loop.
    while (start <= front_matter.size()) {
        std::size_t end = front_matter.find('\n', start);
        if (end == std::string_view::npos) {
            end = front_matter.size();
        }
        if (trim(front_matter.substr(start, end - start)) == "name: zuv-find") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool is_find_skill_document(std::string_view document) {
    if (!document.starts_with("---\n")) {
        return false;
    }
    // The opening "---\n" is cut off first, so the split finds the closing dashes and the first
    // part is the bare front matter.
    const auto parts = split_front_matter(document.substr(4));
    return parts && declares_find_skill(parts->first) &&
           document.find(find_skill_trigger) != std::string_view::npos &&
           document.find("zuv_find") != std::string_view::npos;
}

bool place_find_skill(const FindSkillPlace& place, const http::HttpClient& client) {
    const fs::path skills = place.project / agent_skills_subdir(place.agent_id);
    const fs::path target = skills / find_skill_folder / "SKILL.md";
    if (blocked_elsewhere(place, skills)) {
        return false;
    }
    const storage::TrustedBases bases{.home = place.project, .data_dir = {}};
    if (!storage::refuse_linked_target(target, bases)) {
        return false;
    }
    const std::optional<std::string> current = read_text_limited(target, current_file_limit);
    // A missing, linked, overlong or non-UTF-8 file reads as none and so is not ours. If the skill
    // folder exists all the same, the next check gives up before any request is sent.
    const bool ours = current && current->ends_with(find_skill_marker);
    if (exists_no_follow(skills / find_skill_folder) && !ours) {
        return false;
    }
    const std::optional<std::string> document = fetch_document(place, client);
    if (!document || !is_find_skill_document(*document)) {
        return false;
    }
    if (ours) {
        // The marker was appended after the document, so it is removed before comparing; equal
        // digests mean the file is current and no write is needed.
        const std::string_view old_text =
            std::string_view(*current).substr(0, current->size() - find_skill_marker.size());
        if (sha256(old_text) == sha256(*document)) {
            return true;
        }
    }
    return storage::write_file_atomic(target, *document + std::string(find_skill_marker), bases)
        .has_value();
}

} // namespace zuv::find_skill

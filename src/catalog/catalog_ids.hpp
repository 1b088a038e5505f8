#pragma once
// The forms of catalogue ids. The prefix tells where an item comes from; ids are compared
// byte for byte.
//
//   skill:{owner/repo, lower-cased}:{skill folder}/SKILL.md   a skill in a GitHub repository
//   skill:clawhub:{owner}/{slug}                              a skill on the skills registry
//   mcp:{namespace}/{name}                                    an MCP server by its registry name
//   zuv-live:{slug}                                           an item of the site's live catalogue
//   zuv-pick:{pick id}                                        a built-in official pick

#include <string>
#include <string_view>

namespace zuv::catalog {

inline constexpr std::string_view pick_id_prefix = "zuv-pick:";
inline constexpr std::string_view live_id_prefix = "zuv-live:";
inline constexpr std::string_view clawhub_id_prefix = "skill:clawhub:";

// "zuv-pick:" and 1 to 160 bytes of "a" to "z", "0" to "9" and "-".
bool is_pick_id(std::string_view id);
// "zuv-live:" and 1 to 160 bytes of ASCII letters, digits, "-" and "_".
bool is_live_id(std::string_view id);
// One of the three forms of the embedded catalogue's ids, in full:
// - skill:{owner/repo}:{folder}/SKILL.md: owner/repo in the recipe's repository form and
//   without capitals; the folder 1 to 5 "/"-separated segments, none empty, "." or "..", and
//   no control character or backslash in it;
// - skill:clawhub:{owner}/{slug}: lower-case ASCII letters, digits and "-", the owner also ".";
// - mcp:{namespace}/{name}: a reverse domain name of 2 to 5 labels (each 1 to 63 bytes of
//   lower-case ASCII letters, digits and "-", with no "-" at either end), and a name of ASCII
//   letters, digits, ".", "_" and "-".
bool is_embedded_id(std::string_view id);

std::string github_skill_id(std::string_view repo, std::string_view skill_file_path);
std::string clawhub_skill_id(std::string_view owner, std::string_view slug);
std::string mcp_server_id(std::string_view registry_name);

} // namespace zuv::catalog

/*
 * Holds the canned replies that let a test read one small repository and two registry records
 * without asking the real services. The object ids tie the replies together: the commit names the
 * root tree, that tree names skills, and so on down, so a reader can walk from the revision to a
 * file. A test calls the serve functions first and then replaces single addresses; calling them
 * again puts the sample answers back. sample_commits and sample_releases are also what tests
 * compare results with, so an edit there changes both the reply and the expectation.
 */
#pragma once
// One small repository and two registry records served by the fakes, shared by the section,
// command and zuv-invoke tests: "alice/tools" with the skill folder "skills/pdf" at the
// revision `pin`, its README at the root, and the skill "pdf" of "alice" on the skills
// registry and the server "io.github.alice/weather" on the MCP registry.
//
//   README.md              blob 100644
//   skills/                tree
//     pdf/                 tree
//       SKILL.md           blob 100644   "# PDF\n"
//       run.sh             blob 100755
//       ref/notes.md       blob 100644

#include <string>

#include <nlohmann/json.hpp>

#include "base64_text.hpp"
#include "source_fixture.hpp"
#include "support/fake_peer.hpp"

namespace zuv::source {

// Tree and blob ids: forty times one hexadecimal digit.
inline std::string object_id(char digit) {
    // Parentheses are needed: with braces, std::string{40, digit} would be a list of two
    // characters, the first being the ( whose code is 40.
    return std::string(40, digit);
}

// The trees take the digits 1 to 4 and the blobs a to d, so an id in a failed comparison tells
// which object it is.
inline const std::string root_tree = object_id('1');
inline const std::string skills_tree = object_id('2');
inline const std::string pdf_tree = object_id('3');
inline const std::string ref_tree = object_id('4');

inline nlohmann::json tree_entry(const std::string& path, const std::string& type,
                                 const std::string& mode, const std::string& sha) {
    return {{"path", path}, {"type", type}, {"mode", mode}, {"sha", sha}};
}

// The sha is x whichever tree was asked for, so code that compared it with the requested id would
// reject these replies. truncated is false, which marks the listing as whole.
inline nlohmann::json tree_reply(nlohmann::json entries) {
    return {{"sha", "x"}, {"truncated", false}, {"tree", std::move(entries)}};
}

// size counts the bytes of the plain text, not of its base64 form: "# PDF\n" gives 6. For
// README.md, rfind finds no slash and returns npos; npos + 1 wraps to 0, so the name is the whole
// path.
inline nlohmann::json contents_reply(const std::string& path, const std::string& text) {
    return {{"type", "file"},
            {"name", path.substr(path.rfind('/') + 1)},
            {"path", path},
            {"size", text.size()},
            {"encoding", "base64"},
            {"content", base64_of(text)},
            {"html_url", "https://github.com/alice/tools/blob/" + std::string(pin) + "/" + path}};
}

// Adds the revision as ref, with & where the address has a query already:
// /repos/alice/tools/readme becomes /repos/alice/tools/readme?ref= followed by the pin.
inline std::string at_pin(const std::string& target) {
    return target + (target.find('?') == std::string::npos ? "?ref=" : "&ref=") + pin;
}

// The Git objects of the walk to "skills/pdf/SKILL.md" and to "README.md".
inline void serve_sample_trees(testing::FakePeer& github) {
    github.answer_json("/repos/alice/tools/git/commits/" + std::string(pin),
                       nlohmann::json{{"sha", pin}, {"tree", {{"sha", root_tree}}}}.dump());
    github.answer_json("/repos/alice/tools/git/trees/" + root_tree,
                       tree_reply({tree_entry("README.md", "blob", "100644", object_id('a')),
                                   tree_entry("skills", "tree", "040000", skills_tree)})
                           .dump());
    github.answer_json("/repos/alice/tools/git/trees/" + skills_tree,
                       tree_reply({tree_entry("pdf", "tree", "040000", pdf_tree)}).dump());
    github.answer_json("/repos/alice/tools/git/trees/" + pdf_tree,
                       tree_reply({tree_entry("SKILL.md", "blob", "100644", object_id('b')),
                                   tree_entry("run.sh", "blob", "100755", object_id('c')),
                                   tree_entry("ref", "tree", "040000", ref_tree)})
                           .dump());
    github.answer_json(
        "/repos/alice/tools/git/trees/" + ref_tree,
        tree_reply({tree_entry("notes.md", "blob", "100644", object_id('d'))}).dump());
}

inline const nlohmann::json sample_commits = nlohmann::json::array(
    {{{"sha", pin},
      {"html_url", "https://github.com/alice/tools/commit/" + std::string(pin)},
      {"commit",
       {{"message", "Add pdf"}, {"author", {{"name", "Alice"}, {"date", "2026-01-01"}}}}}}});

inline const nlohmann::json sample_releases = nlohmann::json::array(
    {{{"id", 7}, {"name", "v1"}, {"tag_name", "v1.0.0"}, {"prerelease", false}}});

inline void serve_sample_repository(testing::FakePeer& github) {
    github.answer_json("/repos/alice/tools",
                       nlohmann::json{{"description", "Tools"},
                                      {"default_branch", "main"},
                                      {"license", {{"spdx_id", "MIT"}}},
                                      {"html_url", "https://github.com/alice/tools"},
                                      {"stargazers_count", 3}}
                           .dump());
    // The newest commit is the pin itself, so an unpinned item ends at the same revision as a
    // pinned one and the two can share the replies below.
    github.answer_json("/repos/alice/tools/commits?sha=main&per_page=1",
                       nlohmann::json::array({{{"sha", pin}}}).dump());
    // run.sh is left out although the pdf tree has it, so a listing of this folder has 2 entries.
    // ref has no size and no html_url.
    github.answer_json(
        at_pin("/repos/alice/tools/contents/skills/pdf"),
        nlohmann::json::array(
            {{{"name", "SKILL.md"},
              {"path", "skills/pdf/SKILL.md"},
              {"type", "file"},
              {"size", 6},
              {"html_url", "https://github.com/alice/tools/blob/x/skills/pdf/SKILL.md"},
              {"sha", object_id('b')}},
             {{"name", "ref"}, {"path", "skills/pdf/ref"}, {"type", "dir"}}})
            .dump());
    github.answer_json(at_pin("/repos/alice/tools/contents/skills/pdf/SKILL.md"),
                       contents_reply("skills/pdf/SKILL.md", "# PDF\n").dump());
    github.answer_json(at_pin("/repos/alice/tools/readme"),
                       contents_reply("README.md", "# Tools\n").dump());
    github.answer_json("/repos/alice/tools/commits?per_page=20&page=1&path=skills%2Fpdf",
                       sample_commits.dump());
    github.answer_json("/repos/alice/tools/releases?per_page=20&page=1", sample_releases.dump());
    serve_sample_trees(github);
}

inline const nlohmann::json sample_skill_record = {
    {"skill", {{"displayName", "PDF"}, {"summary", "Reads PDFs"}, {"description", "# PDF"}}},
    {"latestVersion", {{"version", "1.0.0"}}},
    {"owner", {{"handle", "alice"}}},
};

inline const nlohmann::json sample_server_record = {
    {"server",
     {{"name", "io.github.alice/weather"},
      {"description", "Forecasts"},
      {"version", "0.3.1"},
      {"remotes", {{{"type", "sse"}, {"url", "https://mcp.weather.example/sse"}}}}}},
};

// The server name holds a slash, which is written %2F so that the name stays one segment of the
// address.
inline constexpr char sample_server_target[] =
    "/v0.1/servers/io.github.alice%2Fweather/versions/latest";

inline void serve_sample_registries(testing::FakePeer& skills, testing::FakePeer& mcp) {
    skills.answer_json("/api/v1/skills/pdf?owner=alice", sample_skill_record.dump());
    mcp.answer_json(sample_server_target, sample_server_record.dump());
}

} // namespace zuv::source

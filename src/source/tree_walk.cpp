/*
 * Follows Git object ids from a commit down to one file, using the id found in each reply to build
 * the next request. Tree replies are scanned as text and only the matching entry becomes a JSON
 * value, so a large folder costs no full parse into memory. Fetching, lookup and judging the entry
 * are separate steps, which lets verify_tree_path give each kind of refusal its own text.
 */
#include "source/tree_walk.hpp"

#include <optional>
#include <vector>

#include "base/try.hpp"
#include "catalog/recipes/git_names.hpp"
#include "json/reader.hpp"
#include "source/envelope.hpp"
#include "source/github_fetch.hpp"
#include "source/path_entries.hpp"
#include "source/reply_members.hpp"
#include "source/request_url.hpp"
#include "source/source_path.hpp"

namespace zuv::source {
namespace {

constexpr char unfit_path_text[] = "Dosya yolu önizleme için uygun değil.";
constexpr char no_root_tree_text[] = "Kaynak ağacı bulunamadı.";
constexpr char invalid_tree_text[] = "Geçersiz Git ağacı.";
constexpr char truncated_tree_text[] = "Kaynak ağacı önizleme sınırını aşıyor. GitHub’da aç.";
constexpr char not_in_tree_text[] = "Dosya kaynak ağacında bulunamadı.";
constexpr char unsupported_entry_text[] =
    "Sembolik bağlantı, alt modül veya desteklenmeyen dosya; GitHub’da aç.";
constexpr char unverified_file_text[] = "Kaynak dosyası doğrulanamadı.";

// A missing member, or one that is not a text, counts as a mismatch, so an entry without a mode is
// refused.
bool member_is(const nlohmann::json& entry, std::string_view key, std::string_view value) {
    const std::string* found = string_member(entry, key);
    return found != nullptr && *found == value;
}

// A folder on the way, or a regular (possibly executable) file at the end.
bool accepted_entry(const nlohmann::json& entry, bool last) {
    if (!last) {
        return member_is(entry, "type", "tree") && member_is(entry, "mode", "040000");
    }
    // The type alone is not enough: Git stores a symbolic link as a blob too, with mode 120000.
    return member_is(entry, "type", "blob") &&
           (member_is(entry, "mode", "100644") || member_is(entry, "mode", "100755"));
}

// What the walk needs of one tree reply, found in its text without a value of the whole tree.
struct TreeLookup {
    bool truncated = false; // "truncated" is true
    // The first object of "tree" whose text "path" is the component.
    std::optional<nlohmann::json> entry;
};

// The first entry of the tree with the path `component`, read whole; the others only skipped.
bool find_in_tree(json::Reader& reader, std::string_view component, TreeLookup& lookup) {
    // The test on lookup.entry keeps the first match; a later entry with the same path is skipped
    // instead of overwriting it.
    return read_entries_by_path(
        reader, [&](std::string_view path) { return !lookup.entry && path == component; },
        [&] { return reader.read_value(lookup.entry.emplace()); });
}

// The tree reply's text is the cache's written form of a JSON value: only a value of another
// shape, never a broken text, makes the lookup find nothing.
TreeLookup look_up(std::string_view tree_reply, std::string_view component) {
    TreeLookup lookup;
    json::Reader reader(tree_reply, json::strict(envelope_max_depth));
    json::Kind kind{};
    if (!reader.peek(kind) || kind != json::Kind::object) {
        return lookup;
    }
    // Members may come in any order: the scan goes on after "tree", so a "truncated" behind it
    // still counts.
    const bool read = reader.read_members([&](std::string_view key) {
        json::Kind value{};
        if (!reader.peek(value)) {
            return false;
        }
        if (key == "truncated" && value == json::Kind::boolean) {
            return reader.read_bool(lookup.truncated);
        }
        if (key == "tree" && value == json::Kind::array) {
            return find_in_tree(reader, component, lookup);
        }
        // The value must be consumed even when it is of no use, or the reader would not stand at
        // the next member. A "truncated" or "tree" of an unexpected type also ends here and leaves
        // its default in the lookup.
        return reader.skip_value();
    });
    if (!read) {
        // An entry found before the failure is dropped with the rest, and the caller then reports
        // the path as not in the tree.
        return {};
    }
    return lookup;
}

std::expected<std::string, std::string>
root_tree_id(const SourceClient& client, std::string_view repo, std::string_view revision) {
    const std::string section = "git/commits/" + std::string(revision);
    const url::Url url = ZUV_TRY(github_repo_url(client.peers, repo, section));
    const Envelope commit = ZUV_TRY(github_fetch(client, url));
    const nlohmann::json* tree = find_member(commit.data, "tree");
    const std::string* sha = tree == nullptr ? nullptr : string_member(*tree, "sha");
    if (sha == nullptr) {
        return std::unexpected(no_root_tree_text);
    }
    // The id is returned as received; verify_tree_path checks its form before building a URL from
    // it.
    return *sha;
}

} // namespace

std::expected<void, std::string> verify_tree_path(const SourceClient& client, std::string_view repo,
                                                  std::string_view path,
                                                  std::string_view revision) {
    // Both path checks come before the first fetch, so an unfit path costs no request. Empty
    // segments are already refused here, which leaves the empty path as the one that yields no
    // components.
    ZUV_TRY(check_source_path(path));
    const std::vector<std::string_view> components = path_pieces(path);
    if (components.empty() || components.size() > max_tree_components) {
        return std::unexpected(unfit_path_text);
    }
    // A path such as "a/b/c" takes four fetches: the commit, then one tree for each component. The
    // limit of 32 components thus bounds a walk at 33.
    std::string current = ZUV_TRY(root_tree_id(client, repo, revision));
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The id comes out of a reply and goes into the next URL, so its form is checked on every
        // round, the root's included.
        if (!catalog::full_revision_valid(current)) {
            return std::unexpected(invalid_tree_text);
        }
        const url::Url url = ZUV_TRY(github_repo_url(client.peers, repo, "git/trees/" + current));
        const TextEnvelope tree = ZUV_TRY(github_fetch_text(client, url));
        const TreeLookup lookup = look_up(tree.data.text, components[i]);
        // Judged before the entry: in a cut-off list a missing entry proves nothing, and even a
        // found one is refused.
        if (lookup.truncated) {
            return std::unexpected(truncated_tree_text);
        }
        const std::optional<nlohmann::json>& entry = lookup.entry;
        if (!entry) {
            return std::unexpected(not_in_tree_text);
        }
        // For "docs/a.md", round 0 must find a folder and round 1, the last, a regular file.
        if (!accepted_entry(*entry, i + 1 == components.size())) {
            return std::unexpected(unsupported_entry_text);
        }
        const std::string* sha = string_member(*entry, "sha");
        if (sha == nullptr) {
            return std::unexpected(unverified_file_text);
        }
        current = *sha;
    }
    return {};
}

} // namespace zuv::source

/*
 * Finds out whether a pinned commit belongs to its repository, asking the cache first and GitHub
 * only when that has no usable entry. The recipe's `repo` and `revision` form the cache key; on a
 * miss the commit is compared with the default branch, then looked for among the tags. Outcomes
 * have three values throughout, so that a failed request is never taken for a missing commit. Only
 * decided outcomes are written back, and only an unreachable one becomes an error for the
 * installer.
 */
#include "catalog/recipes/pin_check.hpp"

#include <cstddef>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "catalog/item.hpp"
#include "catalog/query/live_rows.hpp"
#include "catalog/recipes/git_names.hpp"
#include "catalog/recipes/json_members.hpp"
#include "catalog/recipes/pin_check_cache.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t most_tag_comparisons = 3;

std::optional<PinOutcome> cached_outcome(const std::filesystem::path& folder,
                                         const std::string& key, std::uint64_t now) {
    const PinChecks checks = load_pin_checks(folder);
    const auto found = checks.find(key);
    if (found == checks.end()) {
        return std::nullopt;
    }
    if (found->second.reachable) {
        return PinOutcome::reachable;
    }
    // A stamp later than `now`, as after the clock was set back, counts as age 0, because the
    // unsigned subtraction would wrap to a huge age and drop the entry. With `at` 1000 and `now`
    // 400 the entry is still trusted.
    const std::uint64_t age = found->second.at > now ? 0 : now - found->second.at;
    if (age < unreachable_trusted_ms) {
        return PinOutcome::unreachable;
    }
    // An expired unreachable entry is treated like a missing one, so GitHub is asked again and the
    // new outcome replaces it.
    return std::nullopt;
}

// What a comparison decides: on the base, reachable; undecided, undecided; off the base,
// nothing yet.
std::optional<PinOutcome> decided_by(BaseRelation relation) {
    switch (relation) {
    case BaseRelation::on_base:
        return PinOutcome::reachable;
    case BaseRelation::undecided:
        return PinOutcome::undecided;
    case BaseRelation::off_base:
        break;
    }
    return std::nullopt;
}

// Asks GitHub: the default branch first, then the first page of tags.
PinOutcome ask_github(const github::GithubClient& client, std::string_view repo,
                      std::string_view revision) {
    // Both values are put into request paths below, so their form is checked before the first
    // request.
    if (!repo_name_valid(repo) || !full_revision_valid(revision)) {
        return PinOutcome::unreachable;
    }
    const std::string lower_revision = ascii_lower(revision);

    const auto repository = github::github_api_get_json(client, fmt::format("/repos/{}", repo));
    // A failed request says nothing about the commit, hence undecided and not unreachable. The
    // same holds for the tag list below.
    if (!repository) {
        return PinOutcome::undecided;
    }
    const auto default_branch = text_member(*repository, "default_branch");
    if (!default_branch || !git_ref_valid(*default_branch)) {
        return PinOutcome::undecided;
    }
    // The default branch can settle the matter with one comparison; only an off-base answer goes
    // on to the tags.
    if (auto decided =
            decided_by(compare_revision_with(client, repo, *default_branch, lower_revision))) {
        return *decided;
    }

    const auto tags =
        github::github_api_get_json(client, fmt::format("/repos/{}/tags?per_page=100", repo));
    if (!tags || !tags->is_array()) {
        return PinOutcome::undecided;
    }
    std::vector<std::string> tag_names;
    for (const nlohmann::json& tag : *tags) {
        const nlohmann::json* commit = member(tag, "commit");
        const auto sha = commit != nullptr ? text_member(*commit, "sha") : std::nullopt;
        // A tag that sits right on the commit settles it without another request. This is tested
        // for every tag of the page, so a match in the 100th place still counts, although only the
        // first names are compared later.
        if (sha && sha->size() == revision.size() && ascii_lower(*sha) == lower_revision) {
            return PinOutcome::reachable;
        }
        if (auto name = text_member(tag, "name"); name && git_ref_valid(*name)) {
            tag_names.push_back(std::move(*name));
        }
    }
    // Each comparison costs a request, so at most three usable tag names are tried. An undecided
    // one ends the loop at once, which means that unreachable is returned only when every
    // comparison made said off the base.
    for (std::size_t i = 0; i < tag_names.size() && i < most_tag_comparisons; ++i) {
        if (auto decided =
                decided_by(compare_revision_with(client, repo, tag_names[i], lower_revision))) {
            return *decided;
        }
    }
    return PinOutcome::unreachable;
}

} // namespace

std::uint64_t wall_clock_ms() {
    const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // A negative count is caught before the cast, which would turn it into a time far in the
    // future.
    return since_epoch.count() < 0 ? 0 : static_cast<std::uint64_t>(since_epoch.count());
}

BaseRelation compare_revision_with(const github::GithubClient& client, std::string_view repo,
                                   std::string_view base, std::string_view revision) {
    if (!repo_name_valid(repo) || !git_ref_valid(base) || !full_revision_valid(revision)) {
        return BaseRelation::undecided;
    }
    // The tag or branch is the base and the revision the head, so "behind" means that the base
    // already contains the revision. Swapping the two would turn the meaning of "ahead" and
    // "behind" around.
    const auto answer = github::github_api_get(
        client, fmt::format("/repos/{}/compare/{}...{}?per_page=1", repo, base, revision));
    if (!answer) {
        return BaseRelation::undecided;
    }
    if (answer->status == 404) {
        return BaseRelation::off_base;
    }
    if (answer->status != 200) {
        return BaseRelation::undecided;
    }
    // With exceptions turned off, a malformed body gives a discarded value, which is no object.
    // text_member then finds no status, and the answer ends as undecided.
    const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
    const auto status = text_member(body, "status");
    if (status == "behind" || status == "identical") {
        return BaseRelation::on_base;
    }
    if (status == "ahead" || status == "diverged") {
        return BaseRelation::off_base;
    }
    return BaseRelation::undecided;
}

PinOutcome check_pinned_revision(const std::filesystem::path& folder,
                                 const github::GithubClient& client, std::string_view repo,
                                 std::string_view revision, const WallClock& now) {
    const std::string key = pin_check_key(repo, revision);
    // One clock reading serves both the age test and the new entry's stamp, so an entry's age
    // counts from before the requests were made.
    const std::uint64_t checked_at = now ? now() : wall_clock_ms();
    if (auto cached = cached_outcome(folder, key, checked_at)) {
        return *cached;
    }
    const PinOutcome outcome = ask_github(client, repo, revision);
    // An undecided outcome is not stored, so the next check asks again instead of repeating a
    // passing failure.
    if (outcome != PinOutcome::undecided) {
        record_pin_check(folder, key,
                         Cached{.reachable = outcome == PinOutcome::reachable, .at = checked_at});
    }
    return outcome;
}

std::expected<PinAnswer, std::string> check_recipe_pin(const std::filesystem::path& folder,
                                                       const Item& item,
                                                       const PinCheckSettings& settings) {
    if (!item.install || !member_is(*item.install, "kind", "skill")) {
        return PinAnswer::not_applicable;
    }
    const auto repo = text_member(*item.install, "repo");
    const auto revision = text_member(*item.install, "revision");
    if (!repo || !revision) {
        return PinAnswer::not_applicable;
    }
    // The client is built before the cache is read, so without one the answer is unchecked even
    // when the cache holds an outcome.
    const auto client = github::build_github_client(settings.github_api, settings.steady);
    if (!client) {
        return PinAnswer::unchecked;
    }
    // Only unreachable leaves the switch and reaches the error below; the other outcomes return an
    // answer that lets the install go on.
    switch (check_pinned_revision(folder, *client, *repo, *revision, settings.now)) {
    case PinOutcome::reachable:
        return PinAnswer::confirmed;
    case PinOutcome::undecided:
        return PinAnswer::unchecked;
    case PinOutcome::unreachable:
        break;
    }
    return std::unexpected(std::string(pin_unreachable_text));
}

} // namespace zuv::catalog

/*
 * Connects the publishing command names to their jobs, which do the checking and the requests. The
 * one value prepared here is the link prefix for free submissions: it is worked out once from the
 * GitHub setting while binding and then reused by each call of that command.
 */
#include "site/commands/publishing_bindings.hpp"

#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/bind.hpp"
#include "site/commands/publishing_jobs.hpp"
#include "url/url.hpp"

namespace zuv::site::commands {
namespace {

// "https://", GitHub's web host and "/": what a repository link may begin with. A setting
// that names no host leaves only the bare "owner/name" form.
std::string github_repo_prefix(std::string_view github_web) {
    const auto web = url::parse_url(github_web);
    if (!web || web->host.empty()) {
        // With an empty prefix normalize_github_repo strips nothing, and a full link is then
        // refused because its first part, "https:", holds a colon.
        return {};
    }
    // Only the host is taken from the setting; its own scheme and path do not reach the prefix.
    return "https://" + web->host + "/";
}

} // namespace

void bind_publishing_commands(dispatch::CommandBindings& bindings, std::string_view github_web) {
    // The lambda owns the prefix string, so the text behind `github_web` need not outlive this
    // call.
    dispatch::bind<"site_submit_free">(
        bindings,
        [prefix = github_repo_prefix(github_web)](
            SiteClient& client, const std::string& repo, const std::optional<std::string>& note,
            const std::optional<std::vector<std::string>>& agents)
            -> std::expected<SubmittedRepo, SiteError> {
            return submit_free_job(client, prefix, repo, note, agents);
        });
    dispatch::bind<"site_my_products">(
        bindings, [](SiteClient& client) -> std::expected<MyProducts, SiteError> {
            return my_products_job(client);
        });
    // submit_paid_job takes its submission by value, so it moves from a copy and the bound
    // argument stays whole.
    dispatch::bind<"site_submit_paid">(
        bindings,
        [](SiteClient& client, const upload::PaidSubmission& submission)
            -> std::expected<Created, SiteError> { return submit_paid_job(client, submission); });
    dispatch::bind<"site_developer">(
        bindings, [](SiteClient& client) -> std::expected<nlohmann::json, SiteError> {
            return developer_job(client);
        });
    dispatch::bind<"site_earnings">(
        bindings, [](SiteClient& client) -> std::expected<nlohmann::json, SiteError> {
            return earnings_job(client);
        });
    dispatch::bind<"site_developer_apply">(
        bindings,
        [](SiteClient& client, const std::string& pitch,
           const std::vector<std::string>& links) -> std::expected<nlohmann::json, SiteError> {
            return developer_apply_job(client, pitch, links);
        });
}

} // namespace zuv::site::commands

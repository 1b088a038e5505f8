/*
 * Ties the names of the discussion commands to the code that runs them. Each lambda only passes
 * its arguments on, so checks, limits and decoding belong to the functions it calls. Commands for
 * the signed-in user work through the site client and fail with a SiteError; the two public reads
 * work from the live catalogue and the peer configuration, and fail with plain text. The single
 * entry point fills the bindings it is given and keeps nothing itself.
 */
#include "site/discussions/commands/discussion_bindings.hpp"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/try.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/live/live_fetch.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "site/client/command_arguments.hpp"
#include "site/discussions/commands/discussion_jobs.hpp"
#include "site/discussions/public_pages.hpp"

namespace zuv::site::discussions {
namespace {

using dispatch::bind;
using OptionalText = std::optional<std::string>;

// The live catalogue is made by setup before any command runs; a state without one reads
// nothing.
std::expected<std::shared_ptr<const catalog::LiveCatalog>, std::string>
live_catalog_of(const catalog::CatalogState& catalogs) {
    // A null catalogue is turned into an error here, so callers may dereference what they get
    // without testing it again.
    if (!catalogs.liveCatalog) {
        return std::unexpected(std::string(catalog::invalid_catalog_response_text));
    }
    // The caller receives its own shared pointer, which keeps the catalogue alive for as long as
    // the caller holds it.
    return catalogs.liveCatalog;
}

// Binds the commands that work inside one community. They take the id as plain text, and it is the
// job that checks it before any request is made.
void bind_community_topic_commands(dispatch::CommandBindings& bindings) {
    bind<"site_community_topics">(
        bindings,
        [](SiteClient& client, const std::string& id, const OptionalText& q,
           const OptionalText& sort,
           PageArgument page) -> std::expected<CommunityTopicPage, SiteError> {
            // The page goes on as given, even when it is absent or out of range; the job clamps it
            // to 1 to 20.
            return community_topics_job(client, id, q, sort, page);
        });
    bind<"site_community_topic">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<CommunityTopic, SiteError> {
            return community_topic_job(client, id);
        });
    bind<"site_community_replies">(bindings,
                                   [](SiteClient& client, const std::string& topic)
                                       -> std::expected<std::vector<TopicReply>, SiteError> {
                                       // The argument is called `topic` here, not `id` as in the
                                       // command above, and the job names "topic" in its refusal;
                                       // the two names should change together.
                                       return community_replies_job(client, topic);
                                   });
    bind<"site_community_topic_create">(
        bindings,
        [](SiteClient& client, const std::string& id, const std::string& title,
           const std::string& body) -> std::expected<Created, SiteError> {
            return community_topic_create_job(client, id, title, body);
        });
}

// Binds the commands that write to the discussions and those that list the user's own topics and
// comments. The lists take no argument besides the client.
void bind_writing_commands(dispatch::CommandBindings& bindings) {
    bind<"site_topic_create">(
        bindings,
        [](SiteClient& client, const NewTopic& topic) -> std::expected<Created, SiteError> {
            return topic_create_job(client, topic);
        });
    bind<"site_comment_create">(
        bindings,
        [](SiteClient& client, const NewComment& comment) -> std::expected<Created, SiteError> {
            return comment_create_job(client, comment);
        });
    bind<"site_topic_update">(bindings,
                              [](SiteClient& client, const std::string& id,
                                 const TopicAction& action) -> std::expected<void, SiteError> {
                                  // Success carries no value, so the caller learns only that the
                                  // update went through or which error stopped it.
                                  return topic_update_job(client, id, action);
                              });
    bind<"site_vote">(bindings,
                      [](SiteClient& client, VoteKind kind,
                         const std::string& id) -> std::expected<VoteResult, SiteError> {
                          // The kind reaches the job as a VoteKind and not as text, so no word has
                          // to be compared here.
                          return vote_job(client, kind, id);
                      });
    bind<"site_my_topics">(bindings,
                           [](SiteClient& client) -> std::expected<std::vector<Topic>, SiteError> {
                               return my_topics_job(client);
                           });
    bind<"site_my_comments">(
        bindings, [](SiteClient& client) -> std::expected<std::vector<MyComment>, SiteError> {
            return my_comments_job(client);
        });
}

} // namespace

void bind_discussion_commands(dispatch::CommandBindings& bindings) {
    bind_community_topic_commands(bindings);
    bind_writing_commands(bindings);
    // Each public read runs as a task on the pool and holds the live catalogue for its read.
    bind<"read_community">(
        bindings,
        [](CommunityQuery query, catalog::CatalogState& catalogs,
           config::PeerConfig& peers) -> std::expected<CommunityPage, std::string> {
            // The pointer is kept in a local because the fetch works on a reference to the
            // catalogue, which must stay alive until the call returns. Without a catalogue the
            // command ends here with the error text, before any fetch.
            const auto live = ZUV_TRY(live_catalog_of(catalogs));
            return fetch_community_page(*live, peers.site, query);
        });
    bind<"read_community_comments">(
        bindings,
        [](OptionalText topic, catalog::CatalogState& catalogs,
           config::PeerConfig& peers) -> std::expected<CommentPage, std::string> {
            const auto live = ZUV_TRY(live_catalog_of(catalogs));
            // An absent topic is passed on as absent and not refused here; what it means is left
            // to the fetch.
            return fetch_community_comments(*live, peers.site, topic);
        });
}

} // namespace zuv::site::discussions

// The signed-in user's own topics (every page up to the last, at most 20) and comments.

#include <string>
#include <utility>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/discussions/commands/discussion_jobs.hpp"

namespace zuv::site::discussions {

// Reads the pages one after another from page 1. An error on a later page ends the job with that
// error, and the topics gathered so far are dropped.
std::expected<std::vector<Topic>, SiteError> my_topics_job(SiteClient& client) {
    ZUV_TRY(require_signed_in(client));
    std::vector<Topic> mine;
    for (std::uint32_t page = 1; page <= topic_page_limit; ++page) {
        const std::string number = std::to_string(page);
        TopicPage read = ZUV_TRY(get_site_record<TopicPage>(
            client, "api/konular" +
                        build_list_query({{"sira", "yeni"}, {"sahip", "ben"}, {"sayfa", number}})));
        for (Topic& topic : read.items) {
            // Checked although the query already asks for "sahip=ben". A topic whose "mine" key is
            // missing reads as false and is left out.
            if (topic.mine) {
                mine.push_back(std::move(topic));
            }
        }
        // A reply without "more" reads as false and so counts as the last page. While it stays
        // true, topic_page_limit ends the loop and the topics read up to then are returned.
        if (!read.more) {
            break;
        }
    }
    return mine;
}

std::expected<std::vector<MyComment>, SiteError> my_comments_job(SiteClient& client) {
    ZUV_TRY(require_signed_in(client));
    CommentList list = ZUV_TRY(get_site_record<CommentList>(client, "api/comments?mine=1"));
    std::vector<MyComment> comments;
    comments.reserve(list.comments.size());
    for (RawComment& raw : list.comments) {
        // Moves the texts out of the list, which is not read again.
        comments.push_back(my_comment(std::move(raw)));
    }
    return comments;
}

} // namespace zuv::site::discussions

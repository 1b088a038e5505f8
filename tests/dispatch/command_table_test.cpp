// The command table against the published command list: names, order, answering subsystem,
// mode, argument keys, and the rules that give each command its context, error form and frame.

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dispatch/command_table.hpp"

namespace zuv::dispatch {
namespace {

// The command list as published, one line per subsystem: "{subsystem} ({count}): " and then
// each command with its argument keys in declared order, "window thread" marking the nine
// commands that run on the window thread.
constexpr std::string_view published =
    R"(app (6): `open_document_link` (`url`; window thread); `open_folder` (`id`; window thread); `open_source` (`id`; window thread); `smoke_complete` (`report`; window thread); `smoke_enabled` (none; window thread); `window_toggle_maximize` (none; window thread).
catalog (7): `add_favorites` (`ids`); `get_item` (`id`; window thread); `overview` (none); `query_catalog` (`query`); `resolve_catalog_item` (`id`); `save_preferences` (`preferences`); `toggle_favorite` (`id`).
agents (5): `agent_health` (none); `find_agents` (none); `find_inspect` (`folder`, `agent`, `resume`, `useSkill`); `find_lookup` (`needs`, `agent`, `folder`); `find_pick_folder` (none).
installer (4): `install_item` (`id`, `agentId`); `remove_item` (`id`); `repair_install` (`recordId`); `set_install_enabled` (`id`, `enabled`).
source (1): `source_read` (`id`, `section`, `path`, `revision`, `page`, `refresh`).
reports (8): `get_report_upload` (none); `report_setup` (none); `reports_list` (`limit`); `reports_summary` (none); `reports_sync` (none); `set_report_agent` (`agentId`, `enabled`); `set_report_collect` (`enabled`); `set_report_upload` (`enabled`).
measurement (7): `benchmark_market` (none); `benchmark_results` (none); `get_measurement_status` (none); `measurement_feedback` (`itemId`, `useful`, `agentId`); `measurement_forget` (none); `read_benchmark` (`query`); `set_measurement_enabled` (`enabled`).
app_update (5): `app_update_check` (none); `app_update_download` (none); `app_update_info` (none; window thread); `app_update_install` (none); `app_update_set_auto` (`enabled`; window thread).
site_account (14): `site_account_update` (`action`); `site_flow_close` (none); `site_flow_open` (`request`); `site_forgot_password` (`email`, `locale`); `site_login` (`email`, `password`, `locale`); `site_logout` (none); `site_me` (none); `site_notifications` (none); `site_notifications_read` (none); `site_register` (`name`, `email`, `password`, `locale`); `site_resend_verification` (`locale`); `site_reset_password` (`link`, `password`); `site_session` (none); `site_verify_email` (`link`).
site_people (18): `site_people_block` (`user`, `kind`); `site_people_blocks` (`before`); `site_people_connect` (`user`, `action`); `site_people_connection_states` (`users`); `site_people_connections` (`list`, `before`); `site_people_directory` (`view`, `after`); `site_people_handle` (`handle`); `site_people_picture_remove` (`kind`); `site_people_picture_upload` (`kind`, `data`); `site_people_pin` (`skill`, `on`); `site_people_profile` (`key`); `site_people_profile_update` (`edit`); `site_people_report` (`user`, `reason`, `note`); `site_people_search` (`q`); `site_people_settings` (none); `site_people_settings_update` (`patch`); `site_profile` (`id`); `site_profile_update` (`motto`, `mate`, `open`).
site_messages (7): `site_messages_act` (`id`, `action`); `site_messages_inbox` (`requests`, `before`); `site_messages_reply` (`id`, `text`); `site_messages_report` (`id`, `message`, `reason`, `note`); `site_messages_send` (`to`, `text`); `site_messages_thread` (`id`, `after`, `before`); `site_messages_undo` (`id`, `message`).
site_communities (18): `site_badges` (`user`); `site_communities` (`q`, `category`, `newest`, `before`); `site_communities_mine` (`list`, `before`); `site_community` (`id`); `site_community_badges` (`id`); `site_community_chat` (`id`, `after`, `before`); `site_community_chat_delete` (`id`, `message`); `site_community_chat_read` (`id`, `last`); `site_community_chat_report` (`id`, `message`, `reason`, `note`); `site_community_chat_send` (`id`, `text`); `site_community_create` (`community`); `site_community_media` (`path`); `site_community_members` (`id`, `before`); `site_community_membership` (`id`, `action`); `site_community_my_badges` (`id`); `site_community_official` (none); `site_community_report` (`kind`, `id`, `reason`, `note`); `site_community_visit` (`id`, `visit`).
site_discussions (12): `read_community` (`query`); `read_community_comments` (`topic`); `site_comment_create` (`comment`); `site_community_replies` (`topic`); `site_community_topic` (`id`); `site_community_topic_create` (`id`, `title`, `body`); `site_community_topics` (`id`, `q`, `sort`, `page`); `site_my_comments` (none); `site_my_topics` (none); `site_topic_create` (`topic`); `site_topic_update` (`id`, `action`); `site_vote` (`kind`, `id`).
site_manage (11): `site_manage_audit` (`id`, `before`); `site_manage_chat_delete` (`id`, `message`); `site_manage_delete` (`id`); `site_manage_edit` (`id`, `edit`); `site_manage_insights` (`id`, `days`); `site_manage_media_remove` (`id`, `kind`); `site_manage_media_upload` (`id`, `kind`, `dataUrl`); `site_manage_member` (`id`, `action`); `site_manage_members` (`id`, `list`, `team`, `before`); `site_manage_page` (`id`); `site_manage_topic` (`topic`, `action`).
site_official (5): `site_follow` (`user`, `on`); `site_follows` (`users`); `site_official_news` (`page`); `site_official_picks` (none); `site_official_publishers` (`filter`, `page`).
site_support (11): `site_announce_update` (`skill`, `version`, `note`); `site_benchmark_summary` (none); `site_community_updates` (`id`); `site_my_updates` (none); `site_skill_updates` (`skill`); `site_support_desk` (none); `site_ticket` (`id`); `site_ticket_allow_public` (`id`); `site_ticket_close` (`id`); `site_ticket_create` (`ticket`); `site_ticket_reply` (`id`, `body`).
site_market (16): `site_bundle` (`id`, `page`); `site_bundle_unlock` (`id`); `site_bundles` (`q`, `agent`); `site_checkout_start` (`item`); `site_credits` (none); `site_developer` (none); `site_developer_apply` (`pitch`, `links`); `site_earnings` (none); `site_my_products` (none); `site_product_unlock` (`id`); `site_shelf` (none); `site_shelf_add` (`skill`); `site_shelf_remove` (`skill`); `site_submit_free` (`repo`, `note`, `agents`); `site_submit_paid` (`submission`); `site_whop_disconnect` (none).)";

// Indexed by the numeric value of an entry's subsystem, so the order here must follow the
// enumerators' values from 0 to 16. A new subsystem needs its name at the matching position; a
// value past the end would read outside the array. The names must also be spelled as at the start
// of each published line, since the two are compared as text.
constexpr std::string_view subsystem_names[] = {
    "app",           "catalog",          "agents",           "installer",    "source",
    "reports",       "measurement",      "app_update",       "site_account", "site_people",
    "site_messages", "site_communities", "site_discussions", "site_manage",  "site_official",
    "site_support",  "site_market",
};

// One command as read from the published text. The strings are owned copies, because the text they
// are cut from lives in locals of the parser and is gone once it returns.
struct Listed {
    std::string name;
    std::string subsystem;
    // Argument keys in the order they are written, which is the declared order. The list is empty
    // for a command whose parentheses say "none".
    std::vector<std::string> keys;
    bool window_thread = false;
};

// Turns the published text into entries in three steps: split it into lines, split each line into
// commands, then collect the keys of each command. Entries are appended in reading order, so their
// positions can be compared with positions in the command table. Lines whose stated count differs
// from the commands found are counted in the out parameter and left for the caller to judge.
std::vector<Listed> parse_published(std::size_t& groups_with_wrong_count) {
    std::vector<Listed> listed;
    // Captures the subsystem, its stated count and the remaining text. For the line of the source
    // subsystem these are "source", "1" and the single entry that follows the colon.
    const std::regex line_re(R"(^(\w+) \((\d+)\): (.*)$)");
    // Captures a command's name and whatever stands between its parentheses. The inner part ends
    // at the first closing parenthesis, so the published text must not use one inside an entry.
    const std::regex entry_re(R"(`(\w+)` \(([^)]*)\))");
    // Takes just the words in backticks. From "`id`; window thread" it yields id, and from "none"
    // it yields nothing, so neither marker can be mistaken for a key.
    const std::regex key_re(R"(`(\w+)`)");
    std::string text(published);
    std::size_t start = 0;
    // Reset here so that the result does not depend on what the caller's variable held before.
    groups_with_wrong_count = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line has no newline after it, so its end is the end of the text. Setting start
        // to one past that end then finishes the loop.
        if (end == std::string::npos) {
            end = text.size();
        }
        // Has to be a named string: the match results keep iterators into it, and they are read
        // after the match has returned. The same holds for entries and inside below, which the
        // regex iterators walk through.
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::smatch m;
        if (!std::regex_match(line, m, line_re)) {
            // ADD_FAILURE records the problem and carries on, whereas a fatal assertion cannot be
            // used in a function that returns a value. The skipped line adds no entries, so the
            // size check in the caller fails as well.
            ADD_FAILURE() << "unreadable line: " << line;
            continue;
        }
        const std::string subsystem = m[1];
        const std::size_t count = std::stoul(m[2]);
        const std::string entries = m[3];
        std::size_t in_group = 0;
        // A default-constructed iterator marks the end of any sequence of this type, which is why
        // the same stop also ends the inner loop over keys, although that loop walks a different
        // string.
        for (std::sregex_iterator it(entries.begin(), entries.end(), entry_re), stop; it != stop;
             ++it) {
            Listed entry{(*it)[1], subsystem, {}, false};
            const std::string inside = (*it)[2];
            // The marker is plain words after a semicolon, not in backticks, so it is searched for
            // separately from the keys.
            entry.window_thread = inside.find("window thread") != std::string::npos;
            for (std::sregex_iterator k(inside.begin(), inside.end(), key_re); k != stop; ++k) {
                entry.keys.push_back((*k)[1]);
            }
            listed.push_back(std::move(entry));
            ++in_group;
        }
        // Compares what was found with the number the line states. This catches an entry the
        // pattern failed to recognise, which would otherwise vanish without a trace.
        if (in_group != count) {
            ++groups_with_wrong_count;
        }
    }
    return listed;
}

// Checks the text against itself before using it to judge the table, so a slip in the published
// list is not reported as a wrong table entry.
TEST(CommandTable, MatchesThePublishedListEntryByEntry) {
    std::size_t wrong_counts = 0;
    const std::vector<Listed> listed = parse_published(wrong_counts);
    ASSERT_EQ(wrong_counts, 0U) << "the published list's own counts do not add up";
    // The stated counts add up to this number: 43 for the eight subsystems from app to app_update
    // and 112 for the nine whose names start with site_.
    ASSERT_EQ(listed.size(), 155U);
    // Must be fatal, because the loop below uses one index for both sequences and would read past
    // the end of a shorter table.
    ASSERT_EQ(command_table().size(), listed.size());

    for (std::size_t i = 0; i < listed.size(); ++i) {
        const CommandEntry& entry = command_table()[i];
        const Listed& want = listed[i];
        // Adds the command's name to failures in this round; several expectations compare plain
        // booleans or lists that would not say which entry they belong to.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(entry.name, want.name);
        EXPECT_EQ(subsystem_names[static_cast<std::size_t>(entry.subsystem)], want.subsystem);
        EXPECT_EQ(entry.mode == Mode::window_thread, want.window_thread);
        std::vector<std::string> keys;
        // The entry exposes its keys as string views, so they are copied into strings to have the
        // same type as the parsed list. Comparing the vectors checks the order too, which matters
        // because parameters are bound to keys by position.
        for (std::string_view key : entry.keys.view()) {
            keys.emplace_back(key);
        }
        EXPECT_EQ(keys, want.keys);
    }
}

// Gathers the names from the table and compares whole sets, so both a command missing from the
// window thread and one wrongly placed on it fail, whatever their order in the table.
TEST(CommandTable, NineCommandsRunOnTheWindowThread) {
    std::set<std::string_view> window_thread;
    for (const CommandEntry& entry : command_table()) {
        if (entry.mode == Mode::window_thread) {
            window_thread.insert(entry.name);
        }
    }
    EXPECT_EQ(window_thread, (std::set<std::string_view>{
                                 "get_item", "app_update_info", "app_update_set_auto",
                                 "open_source", "open_folder", "open_document_link",
                                 "window_toggle_maximize", "smoke_enabled", "smoke_complete"}));
}

// Goes by the name and not by the subsystem. The two differ for read_community and
// read_community_comments: they are listed under site_discussions but count as ordinary commands
// here.
bool is_site(std::string_view name) {
    return name.starts_with("site_");
}

// Gives the error form a command should have from its name alone. The exceptions must be looked up
// first: site_flow_close begins with site_ and would otherwise be given the site error form.
ErrorForm expected_errors(std::string_view name) {
    static const std::set<std::string_view> infallible = {
        "find_agents",     "find_inspect",    "find_lookup",  "find_pick_folder",
        "site_flow_close", "app_update_info", "smoke_enabled"};
    if (infallible.contains(name)) {
        return ErrorForm::none;
    }
    return is_site(name) ? ErrorForm::site_error : ErrorForm::text;
}

// Which states a body may take is checked where it is bound (bind.hpp); here the rules that
// only the table carries: how a command fails, which run in the site frame, and that the site
// commands resolve their states before their arguments.
TEST(CommandTable, ErrorFormFrameAndResolveOrderFollowTheCommandRules) {
    std::size_t framed = 0;
    for (const CommandEntry& entry : command_table()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.errors, expected_errors(entry.name));
        // An equality between two conditions checks both directions: site commands resolve
        // injected values first, and the others must not.
        EXPECT_EQ(entry.order == ResolveOrder::injected_first, is_site(entry.name));
        // The session query and the two flow commands are site commands by name but run outside
        // the frame, so they are taken out one by one.
        const bool frame = is_site(entry.name) && entry.name != "site_session" &&
                           entry.name != "site_flow_open" && entry.name != "site_flow_close";
        EXPECT_EQ(entry.site_frame, frame);
        framed += entry.site_frame ? 1 : 0;
    }
    // Of the 155 commands, 43 belong to the subsystems before site_account and 2 more are the
    // read_community pair, which leaves 110 with the site_ prefix. Without the three exceptions
    // above, 107 remain.
    EXPECT_EQ(framed, 107U);
}

// Expecting each name to lead back to its own index also rules out duplicates, since two entries
// with one name cannot both get their position from the same lookup. The length bounds match
// site_me with 7 characters and site_people_connection_states with 29; a shorter or longer new
// name means changing them.
TEST(CommandTable, FindsEveryCommandByItsExactName) {
    for (std::size_t i = 0; i < command_table().size(); ++i) {
        const std::string_view name = command_table()[i].name;
        EXPECT_EQ(command_position(name), i) << name;
        EXPECT_GE(name.size(), 7U);
        EXPECT_LE(name.size(), 29U);
    }
}

TEST(CommandTable, NamesThatOnlyResembleACommandAreUnknown) {
    using namespace std::string_view_literals;
    // Lookup must compare the exact bytes, so the list varies case, surrounding spaces, a missing
    // or added letter and a bare prefix. The last name needs the sv suffix: it keeps the trailing
    // null character as a ninth character, while a plain literal would end there and equal the
    // real name get_item. The misspelled connection_statess is 30 characters long, one more than
    // the longest command.
    for (std::string_view name : std::initializer_list<std::string_view>{
             "Get_item"sv, "GET_ITEM", "get_item ", " get_item", "get_ite", "get_items", "get",
             "site_", "", "get_item\n", "plugin:event|listen", "site_people_connection_statess",
             "get_item\0"sv}) {
        // The quotes in the message make leading and trailing blanks and the empty name visible in
        // a failure.
        EXPECT_EQ(find_command(name), nullptr) << '"' << name << '"';
    }
}

} // namespace
} // namespace zuv::dispatch

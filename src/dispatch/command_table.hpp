/*
 * Builds the list of callable commands at compile time and finds one by its name. Small helpers
 * fill in the settings shared by each kind of command, the rows go into one constant array, and a
 * second array holds the row numbers sorted by name. A lookup first drops names whose length no
 * row has, then binary-searches the sorted numbers and gives back a row position or a pointer to
 * the row. The position is the shared key: the bindings keep one body slot per row at the same
 * index. Nothing here changes at run time, so concurrent lookups need no lock.
 */
#pragma once
// The fixed table of the program's named commands: name, answering subsystem, mode, argument
// keys in declared order, injected context, error form, whether the site command frame
// wraps the body and which parameters are resolved first. Pure data; the bodies are bound
// separately (command_bindings.hpp).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zuv::dispatch {

// Groups the rows by who answers them; the name lookup ignores it. The enumerators are pulled into
// table_rows, so a bare app in a row means this app, while the injected handle has to be written
// Injected::app.
enum class Subsystem : std::uint8_t {
    app,
    catalog,
    agents,
    installer,
    source,
    reports,
    measurement,
    app_update,
    site_account,
    site_people,
    site_messages,
    site_communities,
    site_discussions,
    site_manage,
    site_official,
    site_support,
    site_market,
};

// Window-thread commands run inside the dispatcher's call; task commands on the pool.
enum class Mode : std::uint8_t { window_thread, task };

// How a body fails: with a text, with a site error object, or not at all.
enum class ErrorForm : std::uint8_t { text, site_error, none };

// Which of a body's parameters are resolved first: its arguments (so a bad argument is
// reported before a missing state), or its injected states (the site commands).
enum class ResolveOrder : std::uint8_t { arguments_first, injected_first };

// What the dispatcher hands a body besides its arguments (a set of flags).
enum class Injected : std::uint8_t {
    // Each flag is its own power of two, so a set is the sum of its flags and can be taken apart
    // again. A new flag needs the next free bit, 32, and the 8-bit type ends at 128.
    nothing = 0,
    app = 1,          // the application handle
    app_state = 2,    // AppState
    update_state = 4, // AppUpdateState
    site_client = 8,  // SiteClient
    window = 16,      // the calling window
};

// A scoped enum has no bit operators of its own, hence the casts. app | app_state is 1 | 2 = 3,
// which has no enumerator but is a valid value because the underlying type is fixed.
constexpr Injected operator|(Injected a, Injected b) {
    return static_cast<Injected>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// True when the two share at least one bit, so ask for one flag at a time: a combined flag would
// match on either half. For a set of 3, app_state gives 3 & 2 = 2, true, and site_client gives 3 &
// 8 = 0, false. Asking for nothing gives false for every set.
constexpr bool has(Injected set, Injected flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// The argument keys of one command in declared order (at most six).
class ArgKeys {
public:
    // source_read fills all six slots. A command with a seventh key does not compile until this is
    // raised, and raising it enlarges every row.
    static constexpr std::size_t capacity = 6;

    // A row that writes {} for its keys gets this constructor, with a count of 0.
    constexpr ArgKeys() = default;
    // Left implicit so that a row can pass {"id", "agentId"} directly as its keys; that gives a
    // count of 2 and leaves four empty slots. Only views are stored, so the key texts must outlive
    // the entry, as string literals do.
    template <class... Key>
    requires(sizeof...(Key) <= capacity) constexpr ArgKeys(Key... keys)
        : keys_{std::string_view(keys)...}, count_(sizeof...(Key)) {}

    // Covers the filled slots only, so the empty ones behind them are not mistaken for keys. The
    // span points into this object and must not outlive it.
    constexpr std::span<const std::string_view> view() const { return {keys_.data(), count_}; }
    constexpr std::size_t size() const { return count_; }
    // There is no bounds check, so i must be below size(). An index between size() and 5 would
    // quietly give an empty key.
    constexpr std::string_view operator[](std::size_t i) const { return keys_[i]; }

private:
    // A fixed array inside the object, rather than a heap container, lets whole rows be
    // compile-time constants.
    std::array<std::string_view, capacity> keys_{};
    std::size_t count_ = 0;
};

// A plain aggregate: the helpers' return lists and the rows written out in braces fill it by
// position. Moving or inserting a member means updating all of those together.
struct CommandEntry {
    std::string_view name;
    Subsystem subsystem;
    Mode mode;
    ArgKeys keys;
    Injected injected;
    ErrorForm errors;
    // Separate from the error form: site_flow_open and site_session reject with site errors yet
    // have this set to false.
    bool site_frame; // the body runs inside the site command frame
    ResolveOrder order;
};

namespace table_rows {

// Base for commands outside the site frame, with arguments resolved before states. By default a
// row runs on the pool, receives AppState and fails with a text. An injected set passed by the row
// replaces the default instead of adding to it, so a row that also needs AppState must include it.
constexpr CommandEntry local(std::string_view name, Subsystem subsystem, ArgKeys keys,
                             Injected injected = Injected::app_state, Mode mode = Mode::task,
                             ErrorForm errors = ErrorForm::text) {
    return {name, subsystem, mode, keys, injected, errors, false, ResolveOrder::arguments_first};
}

// Fixes the mode and therefore drops that parameter: the fifth argument here is the error form,
// while in local the fifth is the mode.
constexpr CommandEntry window_thread(std::string_view name, Subsystem subsystem, ArgKeys keys,
                                     Injected injected = Injected::app_state,
                                     ErrorForm errors = ErrorForm::text) {
    return local(name, subsystem, keys, injected, Mode::window_thread, errors);
}

// For pool commands whose bodies report no error of their own. A body that throws is still
// rejected, because panic_rejection falls back to its text form for ErrorForm::none.
constexpr CommandEntry infallible(std::string_view name, Subsystem subsystem, ArgKeys keys,
                                  Injected injected = Injected::app_state) {
    return local(name, subsystem, keys, injected, Mode::task, ErrorForm::none);
}

// A site command that runs in the site command frame.
constexpr CommandEntry site(std::string_view name, Subsystem subsystem, ArgKeys keys) {
    // Every setting but name, subsystem and keys is fixed. A site command that differs in one of
    // them, such as site_session, which takes the client without the app handle, is written out in
    // full in the table.
    return {name,
            subsystem,
            Mode::task,
            keys,
            Injected::app | Injected::site_client,
            ErrorForm::site_error,
            true,
            ResolveOrder::injected_first};
}

using enum Subsystem;
// Ready-made sets for the injected argument: with_app is 2 | 1 = 3 and update_with_app is 4 | 1 =
// 5. The update sets leave out AppState.
inline constexpr Injected with_app = Injected::app_state | Injected::app;
inline constexpr Injected update_state = Injected::update_state;
inline constexpr Injected update_with_app = Injected::update_state | Injected::app;

// The order is for readers; lookups go through by_name, so a row can be added within its group.
// The size must change with it: an extra row does not compile, but a size set too high leaves
// blank rows with empty names, which would also bring shortest_name down to 0. The subsystem does
// not decide the kind of row: read_community sits among the site discussions yet is a local
// command with text errors.
inline constexpr std::array<CommandEntry, 155> rows = {{
    // Application commands
    window_thread("open_document_link", app, {"url"}, Injected::nothing),
    window_thread("open_folder", app, {"id"}),
    window_thread("open_source", app, {"id"}),
    window_thread("smoke_complete", app, {"report"}, with_app),
    window_thread("smoke_enabled", app, {}, Injected::app_state, ErrorForm::none),
    window_thread("window_toggle_maximize", app, {}, Injected::window),
    // Catalogue
    local("add_favorites", catalog, {"ids"}),
    window_thread("get_item", catalog, {"id"}),
    local("overview", catalog, {}, with_app),
    local("query_catalog", catalog, {"query"}),
    local("resolve_catalog_item", catalog, {"id"}),
    local("save_preferences", catalog, {"preferences"}),
    local("toggle_favorite", catalog, {"id"}),
    // Agents and project finder
    local("agent_health", agents, {}),
    infallible("find_agents", agents, {}),
    infallible("find_inspect", agents, {"folder", "agent", "resume", "useSkill"}, with_app),
    infallible("find_lookup", agents, {"needs", "agent", "folder"}),
    infallible("find_pick_folder", agents, {}, Injected::app),
    // Installer
    local("install_item", installer, {"id", "agentId"}, with_app),
    local("remove_item", installer, {"id"}),
    local("repair_install", installer, {"recordId"}, with_app),
    local("set_install_enabled", installer, {"id", "enabled"}),
    // Source reader
    local("source_read", source, {"id", "section", "path", "revision", "page", "refresh"}),
    // Agent reports
    local("get_report_upload", reports, {}),
    local("report_setup", reports, {}),
    local("reports_list", reports, {"limit"}),
    local("reports_summary", reports, {}),
    local("reports_sync", reports, {}),
    local("set_report_agent", reports, {"agentId", "enabled"}),
    local("set_report_collect", reports, {"enabled"}),
    local("set_report_upload", reports, {"enabled"}),
    // Measurement and benchmark
    local("benchmark_market", measurement, {}),
    local("benchmark_results", measurement, {}),
    local("get_measurement_status", measurement, {}),
    local("measurement_feedback", measurement, {"itemId", "useful", "agentId"}),
    local("measurement_forget", measurement, {}),
    local("read_benchmark", measurement, {"query"}),
    local("set_measurement_enabled", measurement, {"enabled"}),
    // App self-update
    local("app_update_check", app_update, {}, update_with_app),
    local("app_update_download", app_update, {}, update_with_app),
    window_thread("app_update_info", app_update, {}, update_state, ErrorForm::none),
    local("app_update_install", app_update, {}, update_with_app),
    window_thread("app_update_set_auto", app_update, {"enabled"}, update_state),
    // Site client, session and account
    site("site_account_update", site_account, {"action"}),
    {"site_flow_close",
     site_account,
     Mode::task,
     {},
     Injected::app,
     ErrorForm::none,
     false,
     ResolveOrder::injected_first},
    {"site_flow_open",
     site_account,
     Mode::task,
     {"request"},
     Injected::app | Injected::site_client,
     ErrorForm::site_error,
     false,
     ResolveOrder::injected_first},
    site("site_forgot_password", site_account, {"email", "locale"}),
    site("site_login", site_account, {"email", "password", "locale"}),
    site("site_logout", site_account, {}),
    site("site_me", site_account, {}),
    site("site_notifications", site_account, {}),
    site("site_notifications_read", site_account, {}),
    site("site_register", site_account, {"name", "email", "password", "locale"}),
    site("site_resend_verification", site_account, {"locale"}),
    site("site_reset_password", site_account, {"link", "password"}),
    {"site_session",
     site_account,
     Mode::task,
     {},
     Injected::site_client,
     ErrorForm::site_error,
     false,
     ResolveOrder::injected_first},
    site("site_verify_email", site_account, {"link"}),
    // Site people
    site("site_people_block", site_people, {"user", "kind"}),
    site("site_people_blocks", site_people, {"before"}),
    site("site_people_connect", site_people, {"user", "action"}),
    site("site_people_connection_states", site_people, {"users"}),
    site("site_people_connections", site_people, {"list", "before"}),
    site("site_people_directory", site_people, {"view", "after"}),
    site("site_people_handle", site_people, {"handle"}),
    site("site_people_picture_remove", site_people, {"kind"}),
    site("site_people_picture_upload", site_people, {"kind", "data"}),
    site("site_people_pin", site_people, {"skill", "on"}),
    site("site_people_profile", site_people, {"key"}),
    site("site_people_profile_update", site_people, {"edit"}),
    site("site_people_report", site_people, {"user", "reason", "note"}),
    site("site_people_search", site_people, {"q"}),
    site("site_people_settings", site_people, {}),
    site("site_people_settings_update", site_people, {"patch"}),
    site("site_profile", site_people, {"id"}),
    site("site_profile_update", site_people, {"motto", "mate", "open"}),
    // Site messages
    site("site_messages_act", site_messages, {"id", "action"}),
    site("site_messages_inbox", site_messages, {"requests", "before"}),
    site("site_messages_reply", site_messages, {"id", "text"}),
    site("site_messages_report", site_messages, {"id", "message", "reason", "note"}),
    site("site_messages_send", site_messages, {"to", "text"}),
    site("site_messages_thread", site_messages, {"id", "after", "before"}),
    site("site_messages_undo", site_messages, {"id", "message"}),
    // Site communities
    site("site_badges", site_communities, {"user"}),
    site("site_communities", site_communities, {"q", "category", "newest", "before"}),
    site("site_communities_mine", site_communities, {"list", "before"}),
    site("site_community", site_communities, {"id"}),
    site("site_community_badges", site_communities, {"id"}),
    site("site_community_chat", site_communities, {"id", "after", "before"}),
    site("site_community_chat_delete", site_communities, {"id", "message"}),
    site("site_community_chat_read", site_communities, {"id", "last"}),
    site("site_community_chat_report", site_communities, {"id", "message", "reason", "note"}),
    site("site_community_chat_send", site_communities, {"id", "text"}),
    site("site_community_create", site_communities, {"community"}),
    site("site_community_media", site_communities, {"path"}),
    site("site_community_members", site_communities, {"id", "before"}),
    site("site_community_membership", site_communities, {"id", "action"}),
    site("site_community_my_badges", site_communities, {"id"}),
    site("site_community_official", site_communities, {}),
    site("site_community_report", site_communities, {"kind", "id", "reason", "note"}),
    site("site_community_visit", site_communities, {"id", "visit"}),
    // Site discussions
    local("read_community", site_discussions, {"query"}),
    local("read_community_comments", site_discussions, {"topic"}),
    site("site_comment_create", site_discussions, {"comment"}),
    site("site_community_replies", site_discussions, {"topic"}),
    site("site_community_topic", site_discussions, {"id"}),
    site("site_community_topic_create", site_discussions, {"id", "title", "body"}),
    site("site_community_topics", site_discussions, {"id", "q", "sort", "page"}),
    site("site_my_comments", site_discussions, {}),
    site("site_my_topics", site_discussions, {}),
    site("site_topic_create", site_discussions, {"topic"}),
    site("site_topic_update", site_discussions, {"id", "action"}),
    site("site_vote", site_discussions, {"kind", "id"}),
    // Site community management
    site("site_manage_audit", site_manage, {"id", "before"}),
    site("site_manage_chat_delete", site_manage, {"id", "message"}),
    site("site_manage_delete", site_manage, {"id"}),
    site("site_manage_edit", site_manage, {"id", "edit"}),
    site("site_manage_insights", site_manage, {"id", "days"}),
    site("site_manage_media_remove", site_manage, {"id", "kind"}),
    site("site_manage_media_upload", site_manage, {"id", "kind", "dataUrl"}),
    site("site_manage_member", site_manage, {"id", "action"}),
    site("site_manage_members", site_manage, {"id", "list", "team", "before"}),
    site("site_manage_page", site_manage, {"id"}),
    site("site_manage_topic", site_manage, {"topic", "action"}),
    // Site official content
    site("site_follow", site_official, {"user", "on"}),
    site("site_follows", site_official, {"users"}),
    site("site_official_news", site_official, {"page"}),
    site("site_official_picks", site_official, {}),
    site("site_official_publishers", site_official, {"filter", "page"}),
    // Site support and skill updates
    site("site_announce_update", site_support, {"skill", "version", "note"}),
    site("site_benchmark_summary", site_support, {}),
    site("site_community_updates", site_support, {"id"}),
    site("site_my_updates", site_support, {}),
    site("site_skill_updates", site_support, {"skill"}),
    site("site_support_desk", site_support, {}),
    site("site_ticket", site_support, {"id"}),
    site("site_ticket_allow_public", site_support, {"id"}),
    site("site_ticket_close", site_support, {"id"}),
    site("site_ticket_create", site_support, {"ticket"}),
    site("site_ticket_reply", site_support, {"id", "body"}),
    // Site marketplace
    site("site_bundle", site_market, {"id", "page"}),
    site("site_bundle_unlock", site_market, {"id"}),
    site("site_bundles", site_market, {"q", "agent"}),
    site("site_checkout_start", site_market, {"item"}),
    site("site_credits", site_market, {}),
    site("site_developer", site_market, {}),
    site("site_developer_apply", site_market, {"pitch", "links"}),
    site("site_earnings", site_market, {}),
    site("site_my_products", site_market, {}),
    site("site_product_unlock", site_market, {"id"}),
    site("site_shelf", site_market, {}),
    site("site_shelf_add", site_market, {"skill"}),
    site("site_shelf_remove", site_market, {"skill"}),
    site("site_submit_free", site_market, {"repo", "note", "agents"}),
    site("site_submit_paid", site_market, {"submission"}),
    site("site_whop_disconnect", site_market, {}),
}};

// Table positions ordered by name, for the binary search of find_command.
constexpr std::array<std::uint8_t, rows.size()> sorted_positions() {
    // One byte per position is enough for 155 rows, whose highest index is 154. Beyond 256 rows
    // the cast below would wrap and point to wrong rows, so the element type would have to grow
    // first.
    std::array<std::uint8_t, rows.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<std::uint8_t>(i);
    }
    // Sorts the numbers and leaves the rows in place, so positions used elsewhere stay valid.
    // Names must be unique: of two equal ones, the search would only ever reach the one sorted
    // first.
    std::sort(order.begin(), order.end(),
              [](std::uint8_t a, std::uint8_t b) { return rows[a].name < rows[b].name; });
    return order;
}
// Computed during compilation, so it has to follow the definition of rows, and the program does no
// sorting at startup.
inline constexpr auto by_name = sorted_positions();

// Starts from a real row because a start of 0 would always win the minimum. With the present rows
// the result is 7, from site_me.
constexpr std::size_t shortest_name() {
    std::size_t n = rows[0].name.size();
    for (const auto& row : rows) {
        n = std::min(n, row.name.size());
    }
    return n;
}
// Here 0 is a fitting start, since any name is at least that long. With the present rows the
// result is 29, from site_people_connection_states.
constexpr std::size_t longest_name() {
    std::size_t n = 0;
    for (const auto& row : rows) {
        n = std::max(n, row.name.size());
    }
    return n;
}

} // namespace table_rows

// Every command, grouped by the subsystem that answers it.
constexpr std::span<const CommandEntry> command_table() {
    // The span refers to a constant with static storage, so it stays valid for the whole run.
    // Being constexpr, its size can also set the length of the array of bodies in CommandBindings.
    return table_rows::rows;
}

// The position of the command with exactly this name (byte for byte, case-sensitive).
constexpr std::optional<std::size_t> command_position(std::string_view name) {
    using table_rows::by_name;
    using table_rows::rows;
    // Declared constexpr so that both scans over the table happen in compilation and a call pays
    // only for two comparisons.
    constexpr std::size_t shortest = table_rows::shortest_name();
    constexpr std::size_t longest = table_rows::longest_name();
    // A cheap early exit for names that cannot match: an empty name or one of 30 bytes is turned
    // away without touching the table.
    if (name.size() < shortest || name.size() > longest) {
        return std::nullopt;
    }
    // Finds the first row whose name is not less than the wanted one. The comparison must order
    // names just as the sort in sorted_positions does, or the search could miss rows that exist.
    const auto* it = std::lower_bound(
        by_name.begin(), by_name.end(), name,
        [](std::uint8_t pos, std::string_view wanted) { return rows[pos].name < wanted; });
    // The search gives the nearest place, not a match, so the name is compared again. "Overview"
    // has a valid length but sorts before all the lowercase names; it lands on add_favorites,
    // differs, and gives no position. The end test comes first because the end must not be
    // dereferenced.
    if (it == by_name.end() || rows[*it].name != name) {
        return std::nullopt;
    }
    // Gives the index into rows, not the place in by_name; the body slots are numbered the same
    // way.
    return *it;
}

// The command with exactly this name, or null.
constexpr const CommandEntry* find_command(std::string_view name) {
    // Position 0 is a real command, so the test below must ask whether there is a value, not
    // whether the number is nonzero.
    const auto position = command_position(name);
    // The pointer leads into the constant table: callers do not own it and may keep it for as long
    // as the program runs.
    return position ? &table_rows::rows[*position] : nullptr;
}

} // namespace zuv::dispatch

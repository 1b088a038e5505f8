#pragma once
// Connection and block records: the pages of connections and of blocked or muted people, the
// connection states of asked-for people, and the results of the actions. Connection states
// ("none", "out", "in", "on") and block kinds ("engel", "sessiz") pass through as texts.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::people {

struct Connection {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    bool staff = false;
    std::optional<std::int64_t> at; // when the connection or the request was made
};

constexpr auto json_schema(json::tag<Connection>) {
    using namespace zuv::json;
    return record<Connection>("Connection", with_reader("id", &Connection::id, lenient_text),
                              with_reader("name", &Connection::name, lenient_text),
                              with_reader("handle", &Connection::handle, lenient_optional_text),
                              with_reader("mate", &Connection::mate, lenient_optional_text),
                              with_reader("staff", &Connection::staff, lenient_flag),
                              with_reader("at", &Connection::at, lenient_time))
        .allow_array();
}

struct ConnectionPage {
    std::vector<Connection> items;
    std::optional<std::string> next;
};

constexpr auto json_schema(json::tag<ConnectionPage>) {
    using namespace zuv::json;
    return record<ConnectionPage>("ConnectionPage", defaulted("items", &ConnectionPage::items),
                                  with_reader("next", &ConnectionPage::next, lenient_optional_text))
        .allow_array();
}

// User id to connection state; a repeated id keeps its later state, written in byte order.
struct ConnectionStates {
    std::map<std::string, std::string> states;
    std::optional<std::string> me;
};

constexpr auto json_schema(json::tag<ConnectionStates>) {
    using namespace zuv::json;
    return record<ConnectionStates>(
               "ConnectionStates", defaulted("states", &ConnectionStates::states).keep_later_keys(),
               with_reader("me", &ConnectionStates::me, lenient_optional_text))
        .allow_array();
}

struct ConnectionResult {
    std::string state;
};

constexpr auto json_schema(json::tag<ConnectionResult>) {
    using namespace zuv::json;
    return record<ConnectionResult>("ConnectionResult",
                                    with_reader("state", &ConnectionResult::state, lenient_text))
        .allow_array();
}

struct Blocked {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::string kind;
    std::optional<std::int64_t> at; // when the block or mute was set
};

constexpr auto json_schema(json::tag<Blocked>) {
    using namespace zuv::json;
    return record<Blocked>("Blocked", with_reader("id", &Blocked::id, lenient_text),
                           with_reader("name", &Blocked::name, lenient_text),
                           with_reader("handle", &Blocked::handle, lenient_optional_text),
                           with_reader("kind", &Blocked::kind, lenient_text),
                           with_reader("at", &Blocked::at, lenient_time))
        .allow_array();
}

struct BlockPage {
    std::vector<Blocked> items;
    std::optional<std::string> next;
};

constexpr auto json_schema(json::tag<BlockPage>) {
    using namespace zuv::json;
    return record<BlockPage>("BlockPage", defaulted("items", &BlockPage::items),
                             with_reader("next", &BlockPage::next, lenient_optional_text))
        .allow_array();
}

struct BlockResult {
    std::optional<std::string> kind;
};

constexpr auto json_schema(json::tag<BlockResult>) {
    using namespace zuv::json;
    return record<BlockResult>("BlockResult",
                               with_reader("kind", &BlockResult::kind, lenient_optional_text))
        .allow_array();
}

} // namespace zuv::site::people

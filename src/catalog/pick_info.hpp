#pragma once
// The editorial record of an official pick: its kind label, how many skills it brings, the
// agents it is meant for, a summary and pitch, a four-part explanation and per-agent setup
// steps, every text in English (`en`) and Turkish (`tr`).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::catalog {

// One short text in the two interface languages.
struct Text {
    std::string en;
    std::string tr;
    bool operator==(const Text&) const = default;
};

// The explanation of a pick in one language.
struct Plain {
    std::string what;              // what it is, in plain words
    std::string use;               // what it is good for
    std::vector<std::string> does; // one short line per thing it does
    std::string ask;               // an example request for the agent
    bool operator==(const Plain&) const = default;
};

struct About {
    Plain en;
    Plain tr;
    bool operator==(const About&) const = default;
};

// How to set the pick up for one agent ("project": a step run in the project folder).
struct SetupStep {
    std::string agent;   // an agent id, lower case
    std::string name;    // the agent's display name
    std::string command; // a shell command, a slash command or a sentence; may hold line feeds
    Text note;
    bool operator==(const SetupStep&) const = default;
};

struct PickInfo {
    std::string id; // the pick's short name
    Text label;     // the kind of thing, shown in place of the item's type
    std::optional<std::uint32_t> skills;
    std::vector<std::string> agents;
    Text summary;
    Text pitch;
    About about;
    std::vector<SetupStep> setup;
    bool operator==(const PickInfo&) const = default;
};

constexpr auto json_schema(json::tag<Text>) {
    return json::record<Text>("Text", json::required("en", &Text::en),
                              json::required("tr", &Text::tr));
}
constexpr auto json_schema(json::tag<Plain>) {
    return json::record<Plain>(
        "Plain", json::required("what", &Plain::what), json::required("use", &Plain::use),
        json::required("does", &Plain::does), json::required("ask", &Plain::ask));
}
constexpr auto json_schema(json::tag<About>) {
    return json::record<About>("About", json::required("en", &About::en),
                               json::required("tr", &About::tr));
}
constexpr auto json_schema(json::tag<SetupStep>) {
    return json::record<SetupStep>("SetupStep", json::required("agent", &SetupStep::agent),
                                   json::required("name", &SetupStep::name),
                                   json::required("command", &SetupStep::command),
                                   json::required("note", &SetupStep::note));
}
// `skills` alone may be missing or null; it is always written, as null when absent.
constexpr auto json_schema(json::tag<PickInfo>) {
    return json::record<PickInfo>(
        "PickInfo", json::required("id", &PickInfo::id), json::required("label", &PickInfo::label),
        json::optional("skills", &PickInfo::skills), json::required("agents", &PickInfo::agents),
        json::required("summary", &PickInfo::summary), json::required("pitch", &PickInfo::pitch),
        json::required("about", &PickInfo::about), json::required("setup", &PickInfo::setup));
}

} // namespace zuv::catalog

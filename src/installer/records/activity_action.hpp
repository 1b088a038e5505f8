#pragma once
// The four kinds of agent change the installer journals and records in the history.

#include <string_view>

#include "json/schema.hpp"

namespace zuv::installer {

enum class ActivityAction { install, remove, disable, enable };

// Written as the lower-case word; read as one of the four words, any other refused with a
// message that lists them.
constexpr auto json_schema(json::tag<ActivityAction>) {
    using json::choice;
    return json::enumeration<ActivityAction>(
        "ActivityAction", choice("install", ActivityAction::install),
        choice("remove", ActivityAction::remove), choice("disable", ActivityAction::disable),
        choice("enable", ActivityAction::enable));
}

// "install", "remove", "disable" or "enable": the `action` of a history entry.
std::string_view activity_word(ActivityAction action);

} // namespace zuv::installer

#pragma once
// The bodies bound to the command table. A command without a body is answered like an unknown
// name; each subsystem binds its bodies with bind<"name">(bindings, body) (bind.hpp).

#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "dispatch/arguments.hpp"
#include "dispatch/command_table.hpp"
#include "json/raw_value.hpp"
#include "shell/app_handle.hpp"

namespace zuv::dispatch {

// How a call ends: the value it resolves with, already written (a record by its own writer,
// members in declaration order), or the value it is rejected with.
using Outcome = std::expected<json::RawValue, nlohmann::json>;

// What one running call offers its body.
struct CallContext {
    const CommandEntry& command;
    shell::AppHandle& app;
    shell::Window* window; // the calling window; null when it has none or off the window thread
    const Arguments& args;
    std::uint64_t task; // the pool's task number; 0 on the window thread
};

// A bound body: reads its parameters from the context, runs, and gives the outcome. It may
// throw; the dispatcher turns that into the command's failure.
using BoundBody = std::function<Outcome(CallContext&)>;

class CommandBindings {
public:
    // Binds (or rebinds) the command at this table position.
    void set(std::size_t position, BoundBody body) { bodies_.at(position) = std::move(body); }

    // The body of the command at this position, or null when none is bound.
    const BoundBody* body(std::size_t position) const {
        const BoundBody& body = bodies_.at(position);
        return body ? &body : nullptr;
    }
    bool bound(std::string_view name) const {
        const auto position = command_position(name);
        return position && body(*position) != nullptr;
    }

private:
    std::array<BoundBody, command_table().size()> bodies_;
};

} // namespace zuv::dispatch

// Bindings that must not compile: each case is built alone by the test command, which expects
// the compiler to stop with the binder's message.

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

#include "dispatch/bind.hpp"
#include "site/client/site_client.hpp"

namespace {

// A narrow part of the application state, as the subsystems register them.
struct WorkspacePart {};

// A stand-in for a service of the system.
struct OpenerService {
    static constexpr bool process_service = true;
};

using Done = std::expected<void, std::string>;

// A record that only nlohmann knows how to turn into a (key-sorted) value.
struct Unwritten {
    std::string zebra;
    std::string apple;
};
[[maybe_unused]] void to_json(nlohmann::json& out, const Unwritten& value) {
    out = {{"zebra", value.zebra}, {"apple", value.apple}};
}

} // namespace

void bind_refused(zuv::dispatch::CommandBindings& bindings) {
    using zuv::dispatch::bind;
    // Given no state by the table, a process service is still allowed.
    bind<"open_document_link">(bindings, [](std::string, OpenerService&) -> Done { return {}; });
#if ZUV_REFUSED_CASE == 1
    // Given no state by the table: a part of the application state is refused.
    bind<"open_document_link">(bindings, [](std::string, WorkspacePart&) -> Done { return {}; });
#elif ZUV_REFUSED_CASE == 2
    // A local command is not given the site client.
    bind<"get_item">(bindings, [](std::string, zuv::site::SiteClient&) -> Done { return {}; });
#elif ZUV_REFUSED_CASE == 3
    // Given only the window: no application state.
    bind<"window_toggle_maximize">(bindings, [](WorkspacePart&) -> Done { return {}; });
#elif ZUV_REFUSED_CASE == 4
    // An answer is written by the JSON toolkit only: a result without a json_schema is refused.
    bind<"get_item">(
        bindings, [](std::string) -> std::expected<Unwritten, std::string> { return Unwritten{}; });
#endif
}

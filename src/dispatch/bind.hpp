#pragma once
// Binding a command body to its table entry in one line:
//
//   bind<"get_item">(bindings, [](const std::string& id, AppState& state)
//                                  -> std::expected<Item, std::string> { ... });
//   bind<"site_vote">(bindings, [](site::SiteClient& client, VoteKind kind, std::string id)
//                                   -> std::expected<VoteResult, site::SiteError> { ... });
//
// The body's parameters say what it needs:
//   - `shell::AppHandle&`  the application handle;
//   - `shell::Window&`     the calling window;
//   - any other `T&`       the shared state of type T from the shell's registry: the site
//                          client for commands given it, a part of the application state
//                          (AppState itself or a narrower state such as the workspace slot)
//                          for commands given the application state, and a process service
//                          (a type with `static constexpr bool process_service = true`, such
//                          as the system opener) for any command;
//   - values and `const T&` the command's arguments, matched in order to the table entry's
//                          keys and decoded by the JSON toolkit (json_schema types included);
//                          a `std::optional<T>` argument is none when absent or null.
// The table's resolve order says whether the injected parameters are resolved before the
// arguments (the site commands) or after them.
// The result is `std::expected<T, std::string>` for commands that fail with a text,
// `std::expected<T, site::SiteError>` for site commands, and a plain value for commands that
// never fail; `void` as T (or as the result) answers null. The answer is written here, once,
// by the JSON toolkit: a json_schema type by its declaration (members in declaration order),
// texts, numbers, lists and maps as themselves, a generic nlohmann::json with its objects'
// members sorted by key; a result type without a JSON form does not compile. The written text
// goes to the page unchanged. Site commands of the frame run inside it (site_frame.hpp).
// Mistakes in a binding (unknown name, wrong number of arguments, an error type or a context
// the table does not give the command) do not compile.

#include <algorithm>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "dispatch/arguments.hpp"
#include "dispatch/call_failure.hpp"
#include "dispatch/command_bindings.hpp"
#include "dispatch/site_frame.hpp"
#include "json/record.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::dispatch {

// A command name as a template argument: bind<"get_item">(...).
template <std::size_t N>
struct CommandName {
    char text[N]{};
    consteval CommandName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

namespace binding {

template <class R, class... P>
struct function_signature {
    using result = R;
    using params = std::tuple<P...>;
};
// Bodies are called from several pool threads at once, so a lambda's call must be const.
template <class F>
struct signature : signature<decltype(&F::operator())> {};
template <class C, class R, class... P>
struct signature<R (C::*)(P...) const> : function_signature<R, P...> {};
template <class R, class... P>
struct signature<R (*)(P...)> : function_signature<R, P...> {};

template <std::size_t Position>
inline constexpr const CommandEntry& entry_at = table_rows::rows[Position];

enum class Kind { argument, app, window, state };

template <class P>
constexpr Kind kind_of() {
    if constexpr (std::is_same_v<P, shell::AppHandle&>) {
        return Kind::app;
    } else if constexpr (std::is_same_v<P, shell::Window&>) {
        return Kind::window;
    } else if constexpr (std::is_lvalue_reference_v<P> &&
                         !std::is_const_v<std::remove_reference_t<P>>) {
        return Kind::state;
    } else {
        return Kind::argument;
    }
}

// How many of the first N parameters are of kind K.
template <class Params, Kind K, std::size_t N = std::tuple_size_v<Params>>
constexpr std::size_t count_of() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return ((kind_of<std::tuple_element_t<I, Params>>() == K ? 1U : 0U) + ... + 0U);
    }
    (std::make_index_sequence<N>{});
}

// The argument key of the parameter at index I (empty for an injected parameter).
template <const CommandEntry& Entry, class Params, std::size_t I>
constexpr std::string_view key_of() {
    if constexpr (kind_of<std::tuple_element_t<I, Params>>() != Kind::argument) {
        return {};
    } else {
        return Entry.keys[count_of<Params, Kind::argument, I>()];
    }
}

template <class Params, class State>
constexpr bool takes_state() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return (std::is_same_v<std::tuple_element_t<I, Params>, State&> || ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Params>>{});
}

// A process service stands in for a service of the system (opening links, the window's saved
// bounds): any command may take it, whatever the table injects.
template <class State>
constexpr bool is_process_service() {
    if constexpr (requires { State::process_service; }) {
        return State::process_service;
    } else {
        return false;
    }
}

// The update state of the self-update commands (a type with
// `static constexpr bool update_state = true`), injected where the table gives it.
template <class State>
constexpr bool is_update_state() {
    if constexpr (requires { State::update_state; }) {
        return State::update_state;
    } else {
        return false;
    }
}

// The flag of the table that a state parameter needs: the site client its own, the update
// state its own, every other registered state (AppState and its narrower parts) the
// application state's.
template <class P>
constexpr bool state_is_injected(Injected injected) {
    if constexpr (kind_of<P>() != Kind::state) {
        return true;
    } else {
        using State = std::remove_reference_t<P>;
        if constexpr (std::is_same_v<State, site::SiteClient>) {
            return has(injected, Injected::site_client);
        } else if constexpr (is_process_service<State>()) {
            return true;
        } else if constexpr (is_update_state<State>()) {
            return has(injected, Injected::update_state);
        } else {
            return has(injected, Injected::app_state);
        }
    }
}

template <class Params>
constexpr bool states_are_injected(Injected injected) {
    return [injected]<std::size_t... I>(std::index_sequence<I...>) {
        return (state_is_injected<std::tuple_element_t<I, Params>>(injected) && ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Params>>{});
}

// One resolved parameter, kept for the call.
template <class P, Kind K = kind_of<P>()>
struct Slot;

template <class P>
struct Slot<P, Kind::argument> {
    using Value = std::remove_cvref_t<P>;
    static_assert(!std::is_pointer_v<Value> && !std::is_same_v<Value, std::string_view>,
                  "an argument must own its value: take std::string, not a view or pointer");
    std::optional<Value> value;
    decltype(auto) get() {
        if constexpr (std::is_reference_v<P>) {
            return static_cast<const Value&>(*value);
        } else {
            return std::move(*value);
        }
    }
};
template <class P>
struct Slot<P, Kind::app> {
    shell::AppHandle* app = nullptr;
    shell::AppHandle& get() { return *app; }
};
template <class P>
struct Slot<P, Kind::window> {
    shell::Window* window = nullptr;
    shell::Window& get() { return *window; }
};
template <class P>
struct Slot<P, Kind::state> {
    using State = std::remove_reference_t<P>;
    std::shared_ptr<State> state;
    State& get() { return *state; }
};

template <class P>
bool fill_injected(Slot<P>& slot, CallContext& call, std::string& failure) {
    constexpr Kind kind = kind_of<P>();
    if constexpr (kind == Kind::app) {
        slot.app = &call.app;
    } else if constexpr (kind == Kind::window) {
        if (call.window == nullptr) {
            failure = window_missing_text(call.command.name);
            return false;
        }
        slot.window = call.window;
    } else if constexpr (kind == Kind::state) {
        slot.state = call.app.states().template get<typename Slot<P>::State>();
        if (!slot.state) {
            failure = state_missing_text(call.command.name);
            return false;
        }
    }
    return true;
}

template <class P>
bool fill_argument(Slot<P>& slot, CallContext& call, std::string_view key, std::string& failure) {
    if constexpr (kind_of<P>() == Kind::argument) {
        auto value = read_argument<typename Slot<P>::Value>(call.args, call.command.name, key);
        if (!value) {
            failure = std::move(value.error());
            return false;
        }
        slot.value.emplace(std::move(*value));
    }
    return true;
}

// The answer of a command that succeeds without a value.
inline json::RawValue null_answer() {
    return json::RawValue{"null"};
}

template <class T>
struct is_expected : std::false_type {};
template <class T, class E>
struct is_expected<std::expected<T, E>> : std::true_type {};

// The only way an answer is encoded.
template <class T>
json::RawValue encode_answer(const T& value) {
    return json::to_raw_value(value);
}

template <class R>
Outcome to_outcome(R& result) {
    if constexpr (is_expected<R>::value) {
        if (!result) {
            return std::unexpected(nlohmann::json(result.error()));
        }
        if constexpr (std::is_void_v<typename R::value_type>) {
            return null_answer();
        } else {
            return encode_answer(*result);
        }
    } else {
        return encode_answer(result);
    }
}

template <class Result>
constexpr bool matches_error_form(ErrorForm form) {
    switch (form) {
    case ErrorForm::none:
        return !is_expected<Result>::value;
    case ErrorForm::text:
        if constexpr (is_expected<Result>::value) {
            return std::is_same_v<typename Result::error_type, std::string>;
        }
        return false;
    case ErrorForm::site_error:
        if constexpr (is_expected<Result>::value) {
            return std::is_same_v<typename Result::error_type, site::SiteError>;
        }
        return false;
    }
    return false;
}

template <std::size_t Position, class Body>
BoundBody make_bound_body(Body body) {
    using Sig = signature<Body>;
    using Params = typename Sig::params;
    using Result = typename Sig::result;
    constexpr const CommandEntry& entry = entry_at<Position>;

    static_assert(count_of<Params, Kind::argument>() == entry.keys.size(),
                  "the body must take one parameter per argument key of the command");
    static_assert(count_of<Params, Kind::app>() == 0 || has(entry.injected, Injected::app),
                  "this command is not given the application handle");
    static_assert(count_of<Params, Kind::window>() == 0 || has(entry.injected, Injected::window),
                  "this command is not given the calling window");
    static_assert(!takes_state<Params, site::SiteClient>() ||
                      has(entry.injected, Injected::site_client),
                  "this command is not given the site client");
    static_assert(states_are_injected<Params>(entry.injected),
                  "this command is not given the application state or a part of it");
    static_assert(matches_error_form<Result>(entry.errors),
                  "the result must be std::expected<T, std::string> for a command that fails "
                  "with a text, std::expected<T, site::SiteError> for a site command, and a "
                  "plain value for a command that never fails");

    return [body = std::move(body)](CallContext& call) -> Outcome {
        constexpr const CommandEntry& command = entry_at<Position>;
        constexpr bool injected_first = command.order == ResolveOrder::injected_first;
        return [&]<std::size_t... I>(std::index_sequence<I...>)->Outcome {
            std::tuple<Slot<std::tuple_element_t<I, Params>>...> slots;
            std::string failure;
            std::shared_ptr<site::SiteClient> frame_client;

            const auto injected = [&] {
                if constexpr (command.site_frame) {
                    frame_client = call.app.states().get<site::SiteClient>();
                    if (!frame_client) {
                        failure = state_missing_text(command.name);
                        return false;
                    }
                }
                return (fill_injected<std::tuple_element_t<I, Params>>(std::get<I>(slots), call,
                                                                       failure) &&
                        ...);
            };
            const auto arguments = [&] {
                return (fill_argument<std::tuple_element_t<I, Params>>(
                            std::get<I>(slots), call, key_of<entry_at<Position>, Params, I>(),
                            failure) &&
                        ...);
            };
            const bool ready =
                injected_first ? injected() && arguments() : arguments() && injected();
            if (!ready) {
                return std::unexpected(nlohmann::json(failure));
            }

            const auto call_body = [&] { return body(std::get<I>(slots).get()...); };
            if constexpr (is_after_frame<Result>::value) {
                static_assert(command.site_frame, "an after-frame step needs the site frame");
                Result framed = run_site_frame(call.app, *frame_client, call_body);
                if (!framed) {
                    return std::unexpected(nlohmann::json(framed.error()));
                }
                auto finished = framed->step();
                return to_outcome(finished);
            } else {
                const auto run = [&]() -> Outcome {
                    if constexpr (std::is_void_v<Result>) {
                        call_body();
                        return null_answer();
                    } else {
                        Result result = call_body();
                        return to_outcome(result);
                    }
                };
                if constexpr (command.site_frame) {
                    return run_site_frame(call.app, *frame_client, run);
                } else {
                    return run();
                }
            }
        }
        (std::make_index_sequence<std::tuple_size_v<Params>>{});
    };
}

} // namespace binding

// Binds `body` to the command `Name` (see the top of this file).
template <CommandName Name, class Body>
void bind(CommandBindings& bindings, Body body) {
    constexpr std::optional<std::size_t> position = command_position(Name.view());
    static_assert(position.has_value(), "no command of this name in the command table");
    bindings.set(*position, binding::make_bound_body<*position>(std::move(body)));
}

} // namespace zuv::dispatch

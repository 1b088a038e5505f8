#pragma once
// One call of a named command from a page, as the shell hands it to the dispatcher.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/raw_value.hpp"

namespace zuv::shell {

// The arguments as the page sent them: JSON text, or a raw byte body.
struct JsonArgs {
    std::string text;
};
struct BytesArgs {
    std::vector<std::uint8_t> bytes;
};
using InvokeBody = std::variant<JsonArgs, BytesArgs>;

// Answers one call exactly once, from any thread. The backend's sink delivers the answer as
// compact JSON text (on the GTK backend it marshals to the main loop): a resolved value as it
// was written, byte for byte; a rejection value written from its generic form. A responder
// dropped unanswered rejects the call, so a page's promise never hangs.
class Responder {
public:
    using Sink = std::function<void(bool ok, std::string text)>;

    explicit Responder(Sink sink);
    Responder(Responder&&) noexcept = default;
    Responder& operator=(Responder&&) noexcept = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    ~Responder();

    void resolve(json::RawValue value);
    void reject(const nlohmann::json& value);
    bool answered() const { return !sink_; }

private:
    void answer(bool ok, std::string text);
    Sink sink_;
};

struct InvokeCall {
    std::string command;
    InvokeBody body;
    std::string window; // label of the calling window
    Responder responder;
};

// The dispatcher: true when it took the call (it then answers it, now or later); false
// leaves the call with the shell, which rejects it with "Command {name} not found".
using InvokeHandler = std::function<bool(InvokeCall& call)>;

// The text with which the shell rejects a call that no handler took.
std::string command_not_found_text(const std::string& command);

} // namespace zuv::shell

/*
 * Passes at most one answer per call to the sink, whose presence marks the call as still open;
 * destruction rejects an open call.
 */
#include "shell/invoke.hpp"

#include <utility>

#include "json/writer.hpp"

namespace zuv::shell {

Responder::Responder(Sink sink) : sink_(std::move(sink)) {}

Responder::~Responder() {
    if (sink_) {
        reject("The command ended without an answer.");
    }
}

void Responder::resolve(json::RawValue value) {
    answer(true, std::move(value.text));
}

void Responder::reject(const nlohmann::json& value) {
    if (sink_) {
        answer(false, json::dump(value));
    }
}

void Responder::answer(bool ok, std::string text) {
    if (!sink_) {
        return;
    }
    // Cleared before the call, so an answer made from within the sink is ignored.
    Sink sink = std::exchange(sink_, nullptr);
    sink(ok, std::move(text));
}

std::string command_not_found_text(const std::string& command) {
    return "Command " + command + " not found";
}

} // namespace zuv::shell

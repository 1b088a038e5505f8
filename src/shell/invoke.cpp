#include "shell/invoke.hpp"

#include <utility>

namespace zuv::shell {

Responder::Responder(Sink sink) : sink_(std::move(sink)) {}

Responder::~Responder() {
    if (sink_) {
        answer(false, "The command ended without an answer.");
    }
}

void Responder::resolve(const nlohmann::json& value) {
    answer(true, value);
}

void Responder::reject(const nlohmann::json& value) {
    answer(false, value);
}

void Responder::answer(bool ok, const nlohmann::json& value) {
    if (!sink_) {
        return;
    }
    Sink sink = std::exchange(sink_, nullptr);
    sink(ok, value);
}

std::string command_not_found_text(const std::string& command) {
    return "Command " + command + " not found";
}

} // namespace zuv::shell

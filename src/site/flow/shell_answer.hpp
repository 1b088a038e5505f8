#pragma once
// Waiting for an answer of the shell's page windows from a command or completion thread.

#include <future>

namespace zuv::site::flow {

// The answer, or `otherwise` when the shell went away before giving one (as the program ends).
template <class T>
T shell_answer(std::future<T> future, T otherwise) {
    try {
        return future.get();
    } catch (const std::future_error&) {
        return otherwise;
    }
}

} // namespace zuv::site::flow

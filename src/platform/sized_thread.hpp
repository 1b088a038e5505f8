#pragma once
// Runs a function on a new thread with a given stack size and waits for its result.

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

namespace zuv::platform {

// The error is the system's text when the thread cannot be created.
[[nodiscard]] std::expected<void, std::string>
run_joined_with_stack(std::size_t stack_bytes, const std::function<void()>& work);

} // namespace zuv::platform

/*
 * Starts one thread with the wanted stack size and joins it before returning, so the caller stands
 * still while work runs.
 */
#include "platform/sized_thread.hpp"

#include <cstring>

#include <pthread.h>

namespace zuv::platform {
namespace {

void* call_work(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

} // namespace

std::expected<void, std::string> run_joined_with_stack(std::size_t stack_bytes,
                                                       const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (int code = pthread_attr_init(&attributes); code != 0) {
        return std::unexpected(std::strerror(code));
    }
    int code = pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_t thread{};
    if (code == 0) {
        // The cast only fits the void* parameter: call_work restores const. The pointer stays
        // valid because of the join below.
        code = pthread_create(&thread, &attributes, &call_work,
                              const_cast<std::function<void()>*>(&work));
    }
    // Done on both paths; a thread already created does not need the attributes.
    pthread_attr_destroy(&attributes);
    if (code != 0) {
        return std::unexpected(std::strerror(code));
    }
    pthread_join(thread, nullptr);
    return {};
}

} // namespace zuv::platform

#include "shell/gtk/engine_painting.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zuv::shell::gtk {
namespace {

// The engine's own switch for painting on the CPU (its web process reads it at start).
constexpr char cpu_painting_variable[] = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

} // namespace

bool has_usable_render_node(const std::filesystem::path& devices) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(devices, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("renderD") &&
            ::access(entry->path().c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
}

void paint_on_cpu_without_gpu(const std::filesystem::path& devices) {
    if (std::getenv(cpu_painting_variable) != nullptr || has_usable_render_node(devices)) {
        return;
    }
    ::setenv(cpu_painting_variable, "1", 0);
}

} // namespace zuv::shell::gtk

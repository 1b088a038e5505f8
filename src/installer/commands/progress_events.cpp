#include "installer/commands/progress_events.hpp"

#include <exception>

#include "json/record.hpp"

namespace zuv::installer {

ProgressCallback install_progress_events(shell::AppHandle& app) {
    return [&app](const InstallProgress& progress) {
        try {
            app.emit(shell::main_window_label, install_progress_event,
                     json::to_raw_value(progress));
        } catch (const std::exception&) {
            // A report that cannot be delivered changes nothing of the install.
        }
    };
}

} // namespace zuv::installer

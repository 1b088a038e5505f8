#pragma once
// Handing a folder or a link to the desktop's default handler (the file manager, the browser).

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zuv::platform {

class SystemOpener {
public:
    // A service of the system, not of the application: any command may be handed it.
    static constexpr bool process_service = true;

    virtual ~SystemOpener() = default;

    // Each returns once the hand-over has finished; the error is the system's text.
    [[nodiscard]] virtual std::expected<void, std::string>
    open_folder(const std::filesystem::path& folder) = 0;
    [[nodiscard]] virtual std::expected<void, std::string> open_link(std::string_view url) = 0;
};

// The desktop's handler, through GIO's default application for the URI's scheme (a folder
// goes as its file:// URI).
std::shared_ptr<SystemOpener> make_system_opener();

} // namespace zuv::platform

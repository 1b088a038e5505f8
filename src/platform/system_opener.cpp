/*
 * Passes URIs to GIO and turns its GError into text. Folder paths are first made absolute and
 * converted to a file URI, while links go on unchanged; both end in launch_default_for_uri.
 */
#include "platform/system_opener.hpp"

#include <system_error>

#include <gio/gio.h>

#include "platform/glib_handles.hpp"

namespace zuv::platform {
namespace {

std::expected<void, std::string> launch_default_for_uri(const char* uri) {
    GError* raw = nullptr;
    if (g_app_info_launch_default_for_uri(uri, nullptr, &raw)) {
        return {};
    }
    const GErrorPtr error(raw);
    return std::unexpected(error ? std::string(error->message) : std::string("launch failed"));
}

class DesktopOpener final : public SystemOpener {
public:
    std::expected<void, std::string> open_folder(const std::filesystem::path& folder) override {
        std::error_code failure;
        // g_filename_to_uri accepts absolute paths only.
        const auto absolute = std::filesystem::absolute(folder, failure);
        if (failure) {
            return std::unexpected(failure.message());
        }
        GError* raw = nullptr;
        // Escapes what a URI cannot hold, so a space in the folder's name becomes %20.
        const GMallocPtr<gchar> uri(g_filename_to_uri(absolute.c_str(), nullptr, &raw));
        const GErrorPtr error(raw);
        if (!uri) {
            return std::unexpected(error ? std::string(error->message)
                                         : std::string("invalid folder name"));
        }
        return launch_default_for_uri(uri.get());
    }

    std::expected<void, std::string> open_link(std::string_view url) override {
        // A string_view need not end in a null, which the C call relies on.
        const std::string text(url);
        return launch_default_for_uri(text.c_str());
    }
};

} // namespace

std::shared_ptr<SystemOpener> make_system_opener() {
    return std::make_shared<DesktopOpener>();
}

} // namespace zuv::platform

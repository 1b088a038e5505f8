/*
 * Settles the theme from the stored preference and asks the desktop only when that is neither
 * "light" nor "dark", so an empty or unknown preference behaves like "system".
 */
#include "shell/gtk/first_frame_background.hpp"

#include <cstdlib>
#include <string>

#include <gtk/gtk.h>

namespace zuv::shell::gtk {
namespace {

bool ends_with(std::string_view text, std::string_view end) {
    // The size is compared first, as the subtraction would wrap around for a text shorter than
    // `end`.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool desktop_prefers_dark() {
    if (GtkSettings* settings = gtk_settings_get_default()) {
        gboolean prefer_dark = FALSE;
        gchar* theme_name = nullptr;
        // g_object_get hands out a copy of the theme's name, which is freed once `name` holds its
        // own.
        g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name",
                     &theme_name, nullptr);
        const std::string name = theme_name != nullptr ? theme_name : "";
        g_free(theme_name);
        if (prefer_dark || ends_with(name, "-dark") || ends_with(name, "-Dark")) {
            return true;
        }
    }
    const char* forced = std::getenv("GTK_THEME");
    return forced != nullptr && ends_with(forced, ":dark");
}

} // namespace

config::Rgba first_frame_background(std::string_view preference, const config::Rgba& dark) {
    const bool is_dark = preference == "dark" || (preference != "light" && desktop_prefers_dark());
    return is_dark ? dark : light_surface;
}

} // namespace zuv::shell::gtk

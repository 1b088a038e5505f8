#pragma once
// The colour a window shows before its page has painted: the application surface of the theme
// the page is going to paint in, so that a light page does not open on a dark frame.

#include <string_view>

#include "config/app_context.hpp"

namespace zuv::shell::gtk {

// The light theme's application surface (#F7F3EC); the dark one is the window's configured
// background.
inline constexpr config::Rgba light_surface{247, 243, 236, 255};

// For a stored preference ("light", "dark" or "system"): the light surface, or `dark` (the
// configured background). "system" follows the desktop's dark preference as the web engine reads
// it: GTK's prefer-dark setting, a theme named "...-dark", or GTK_THEME ending in ":dark".
// Window thread, after GTK has started.
[[nodiscard]] config::Rgba first_frame_background(std::string_view preference,
                                                  const config::Rgba& dark);

} // namespace zuv::shell::gtk

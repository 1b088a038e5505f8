#pragma once
// The desktop's own dialogs: the folder picker and message boxes, modal over the
// application's active window. Callable from the window thread (the dialog runs in a nested
// loop) or from any other thread (the dialog runs on the window thread and the caller waits);
// another thread must not call while the window thread's loop has stopped.

#include <filesystem>
#include <optional>
#include <string>

namespace zuv::platform {

enum class MessageKind { info, warning, error, question };
enum class MessageButtons { ok, ok_cancel, yes_no };

struct MessageBox {
    MessageKind kind = MessageKind::info;
    MessageButtons buttons = MessageButtons::ok;
    std::string title;
    std::string text;
};

class NativeDialogs {
public:
    // The folder the user chose, or nothing when the picker was cancelled, gave a location
    // that is no local path, or no display is open. No title, no start folder, no filter.
    std::optional<std::filesystem::path> pick_folder() const;

    // True when the user answered OK or Yes; false otherwise (also without a display).
    bool show_message(const MessageBox& box) const;
};

} // namespace zuv::platform

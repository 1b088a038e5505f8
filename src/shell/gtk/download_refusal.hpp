#pragma once
// Downloads in the shell's web contexts: none is wanted. The application's own page never asks
// for one, and a page window's site pages may not save anything (an attachment, a link the page
// follows). Every download is cancelled as it starts, so nothing is saved.

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

// Cancels every download that starts in the context from now on.
void refuse_every_download(WebKitWebContext* context);

} // namespace zuv::shell::gtk

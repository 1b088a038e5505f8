#pragma once
// Downloads in a page window's web context: none is wanted. Its site pages may not save
// anything (an attachment, a link the page follows). Every download is cancelled as it starts,
// so nothing is saved. The main view saves its own files (download_saving.hpp).

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

// Cancels every download that starts in the context from now on.
void refuse_every_download(WebKitWebContext* context);

} // namespace zuv::shell::gtk

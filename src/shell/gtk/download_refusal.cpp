/*
 * Cancels each download from the context's download-started signal, before a destination is chosen
 * for it.
 */
#include "shell/gtk/download_refusal.hpp"

namespace zuv::shell::gtk {
namespace {

void refuse_started_download(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

} // namespace

void refuse_every_download(WebKitWebContext* context) {
    g_signal_connect(context, "download-started", G_CALLBACK(refuse_started_download), nullptr);
}

} // namespace zuv::shell::gtk

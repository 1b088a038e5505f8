#include "shell/gtk/download_refusal.hpp"

namespace zuv::shell::gtk {
namespace {

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

} // namespace

void refuse_every_download(WebKitWebContext* context) {
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

} // namespace zuv::shell::gtk

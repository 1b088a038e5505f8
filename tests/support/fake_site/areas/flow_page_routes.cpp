// The flow window's pages on the site: the panel and sign-in pages, the legal pages
// "yasal/kosullar" and "yasal/gizlilik", and test pages under "deneme/": one that opens a
// pop-up, one that starts a download and one that tells the site, by loading
// "deneme/kopru-sonucu", whether the shell's bridge is in its window.

#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

// A page that asks for a window of its own as soon as it loads.
constexpr char flow_popup_page[] = "<p>Kampanya</p><script>window.open("
                                   "'https://popup.example/kampanya', '_blank');</script>";
// A page that sends the browser to a file the site hands out as an attachment.
constexpr char flow_download_page[] = "<p>Indirme</p><script>window.location.href = "
                                      "'/deneme/dosya.zip';</script>";
// A page that tells the site whether the shell's bridge reaches its window.
constexpr char flow_bridge_page[] =
    "<p>Kopru</p><script>new Image().src = '/deneme/kopru-sonucu?shell=' + "
    "('__ZUV_SHELL__' in window) + '&handlers=' + "
    "!!(window.webkit && window.webkit.messageHandlers);</script>";

SiteReply flow_panel(SiteStore&, const SiteRequest&) {
    return html_page("Panel", "<p>Hesabin hazir.</p>");
}

SiteReply flow_sign_in_page(SiteStore&, const SiteRequest&) {
    return html_page("Giris", "<p>E-posta ya da GitHub ile giris yap.</p>");
}

SiteReply flow_terms(SiteStore&, const SiteRequest&) {
    return html_page("Kullanim kosullari", "<p>ZUV skills kullanim kosullari.</p>");
}

SiteReply flow_privacy(SiteStore&, const SiteRequest&) {
    return html_page("Gizlilik", "<p>ZUV skills gizlilik politikasi.</p>");
}

SiteReply flow_popup_test(SiteStore&, const SiteRequest&) {
    return html_page("Acilir pencere", flow_popup_page);
}

SiteReply flow_download_test(SiteStore&, const SiteRequest&) {
    return html_page("Indirme", flow_download_page);
}

SiteReply flow_download_file(SiteStore&, const SiteRequest&) {
    return SiteReply{
        .status = 200,
        .headers = {{"Content-Disposition", "attachment; filename=\"zuv-deneme.zip\""}},
        .body = std::string("PK\x05\x06", 4) + std::string(18, '\0'),
        .content_type = "application/zip"};
}

SiteReply flow_bridge_test(SiteStore&, const SiteRequest&) {
    return html_page("Kopru", flow_bridge_page);
}

SiteReply flow_bridge_result(SiteStore&, const SiteRequest&) {
    return SiteReply{.status = 204, .headers = {}, .body = {}, .content_type = "text/plain"};
}

constexpr Route flow_page_routes_table[] = {
    {"GET", "/panel.html", &flow_panel},
    {"GET", "/panel", &flow_panel},
    {"GET", "/giris.html", &flow_sign_in_page},
    {"GET", "/giris", &flow_sign_in_page},
    {"GET", "/yasal/kosullar", &flow_terms},
    {"GET", "/yasal/gizlilik", &flow_privacy},
    {"GET", "/deneme/acilir-pencere.html", &flow_popup_test},
    {"GET", "/deneme/indirme.html", &flow_download_test},
    {"GET", "/deneme/dosya.zip", &flow_download_file},
    {"GET", "/deneme/kopru.html", &flow_bridge_test},
    {"GET", "/deneme/kopru-sonucu", &flow_bridge_result},
};

} // namespace

RouteTable flow_page_routes() {
    return flow_page_routes_table;
}

} // namespace zuv::testing::fake_site

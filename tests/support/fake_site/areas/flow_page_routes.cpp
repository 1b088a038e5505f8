// The flow window's pages on the site: the panel and sign-in pages, the legal pages
// "yasal/kosullar" and "yasal/gizlilik", and test pages under "deneme/": one that opens a
// pop-up, one that starts a download and one that tells the site, by loading
// "deneme/kopru-sonucu", whether the shell's bridge is in its window.

#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

// A page that asks for a window of its own as soon as it loads.
constexpr char popup_page[] = "<p>Kampanya</p><script>window.open("
                              "'https://popup.example/kampanya', '_blank');</script>";
// A page that sends the browser to a file the site hands out as an attachment.
constexpr char download_page[] = "<p>Indirme</p><script>window.location.href = "
                                 "'/deneme/dosya.zip';</script>";
// A page that tells the site whether the shell's bridge reaches its window.
constexpr char bridge_page[] =
    "<p>Kopru</p><script>new Image().src = '/deneme/kopru-sonucu?shell=' + "
    "('__ZUV_SHELL__' in window) + '&handlers=' + "
    "!!(window.webkit && window.webkit.messageHandlers);</script>";

SiteReply panel(SiteStore&, const SiteRequest&) {
    return html_page("Panel", "<p>Hesabin hazir.</p>");
}

SiteReply sign_in_page(SiteStore&, const SiteRequest&) {
    return html_page("Giris", "<p>E-posta ya da GitHub ile giris yap.</p>");
}

SiteReply terms(SiteStore&, const SiteRequest&) {
    return html_page("Kullanim kosullari", "<p>ZUV skills kullanim kosullari.</p>");
}

SiteReply privacy(SiteStore&, const SiteRequest&) {
    return html_page("Gizlilik", "<p>ZUV skills gizlilik politikasi.</p>");
}

SiteReply popup_test(SiteStore&, const SiteRequest&) {
    return html_page("Acilir pencere", popup_page);
}

SiteReply download_test(SiteStore&, const SiteRequest&) {
    return html_page("Indirme", download_page);
}

SiteReply download_file(SiteStore&, const SiteRequest&) {
    return SiteReply{
        .status = 200,
        .headers = {{"Content-Disposition", "attachment; filename=\"zuv-deneme.zip\""}},
        .body = std::string("PK\x05\x06", 4) + std::string(18, '\0'),
        .content_type = "application/zip"};
}

SiteReply bridge_test(SiteStore&, const SiteRequest&) {
    return html_page("Kopru", bridge_page);
}

SiteReply bridge_result(SiteStore&, const SiteRequest&) {
    return SiteReply{.status = 204, .headers = {}, .body = {}, .content_type = "text/plain"};
}

constexpr Route routes[] = {
    {"GET", "/panel.html", &panel},
    {"GET", "/panel", &panel},
    {"GET", "/giris.html", &sign_in_page},
    {"GET", "/giris", &sign_in_page},
    {"GET", "/yasal/kosullar", &terms},
    {"GET", "/yasal/gizlilik", &privacy},
    {"GET", "/deneme/acilir-pencere.html", &popup_test},
    {"GET", "/deneme/indirme.html", &download_test},
    {"GET", "/deneme/dosya.zip", &download_file},
    {"GET", "/deneme/kopru.html", &bridge_test},
    {"GET", "/deneme/kopru-sonucu", &bridge_result},
};

} // namespace

RouteTable flow_page_routes() {
    return routes;
}

} // namespace zuv::testing::fake_site

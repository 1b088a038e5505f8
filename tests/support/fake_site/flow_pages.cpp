/*
 * Plays both sides of the GitHub sign-in and serves the plain pages a flow window may open.
 * /auth/github stores where to go next under a new state, the authorize step ties a new code to
 * that state, and the callback redeems the pair for a session cookie and a redirect. The steps
 * must come in that order, since each looks up what the one before left. The two maps that link
 * them are shared between requests and are touched only under mutex_.
 */
#include "support/fake_site/flow_pages.hpp"

#include <string_view>

namespace zuv::testing::fake_site {
namespace {

constexpr char callback_path[] = "/auth/github/callback";
// Has no leading slash because the callback puts "/" in front of it.
constexpr char default_next[] = "panel.html?desktop=giris";

// Title and body go into the markup unescaped; the callers here pass fixed text.
SiteReply html_page(const std::string& title, const std::string& body_html) {
    return SiteReply{.status = 200,
                     .headers = {},
                     .body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
                             "</title></head><body><h1>" + title + "</h1>" + body_html +
                             "</body></html>",
                     .content_type = "text/html; charset=utf-8"};
}

// Location is added after the caller's headers, so a Set-Cookie passed in travels on the same 302.
SiteReply redirect(const std::string& location, HeaderList headers = {}) {
    headers.emplace_back("Location", location);
    return SiteReply{
        .status = 302, .headers = std::move(headers), .body = {}, .content_type = "text/plain"};
}

// Leaves letters, digits and - . _ ~ alone and writes other bytes as % and two hex digits: "/" is
// 0x2F, so digits[2] and digits[15] give "%2F".
std::string form_encoded(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // char may be signed, and a byte above 0x7F would then shift to a negative index into
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0f];
        }
    }
    return out;
}

// A missing parameter reads as empty, so the callers need no separate check for it.
std::string query_value(const SiteRequest& request, const std::string& key) {
    const auto found = request.query.find(key);
    return found == request.query.end() ? std::string() : found->second;
}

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

} // namespace

// Paths starting with "/" are appended to both origins, so neither may end in a slash.
FlowPages::FlowPages(AccountSite& accounts, std::string site_origin, std::string github_origin)
    : accounts_(accounts), site_origin_(std::move(site_origin)),
      github_origin_(std::move(github_origin)) {}

std::optional<SiteReply> FlowPages::answer(const SiteRequest& request) {
    if (request.method != "GET") {
        return std::nullopt;
    }
    const std::string& path = request.path;
    if (path == "/auth/github") {
        return start_github(request);
    }
    if (path == "/login/oauth/authorize") {
        return authorize(request);
    }
    if (path == callback_path) {
        return github_callback(request);
    }
    if (path == "/panel.html" || path == "/panel") {
        return html_page("Panel", "<p>Hesabin hazir.</p>");
    }
    if (path == "/giris.html" || path == "/giris") {
        return html_page("Giris", "<p>E-posta ya da GitHub ile giris yap.</p>");
    }
    if (path == "/yasal/kosullar") {
        return html_page("Kullanim kosullari", "<p>ZUV skills kullanim kosullari.</p>");
    }
    if (path == "/yasal/gizlilik") {
        return html_page("Gizlilik", "<p>ZUV skills gizlilik politikasi.</p>");
    }
    if (path == "/deneme/acilir-pencere.html") {
        return html_page("Acilir pencere", popup_page);
    }
    if (path == "/deneme/indirme.html") {
        return html_page("Indirme", download_page);
    }
    if (path == "/deneme/dosya.zip") {
        // The attachment header makes a browser download the file instead of showing it. The body
        // is a complete ZIP archive with no entries: the 4-byte signature of the end record and 18
        // zero bytes, 22 in all.
        return SiteReply{
            .status = 200,
            .headers = {{"Content-Disposition", "attachment; filename=\"zuv-deneme.zip\""}},
            .body = std::string("PK\x05\x06", 4) + std::string(18, '\0'),
            .content_type = "application/zip"};
    }
    if (path == "/deneme/kopru.html") {
        return html_page("Kopru", bridge_page);
    }
    if (path == "/deneme/kopru-sonucu") {
        // The page's findings arrive in the query as `shell` and `handlers`; the reply itself
        // carries nothing.
        return SiteReply{.status = 204, .headers = {}, .body = {}, .content_type = "text/plain"};
    }
    return std::nullopt;
}

SiteReply FlowPages::start_github(const SiteRequest& request) {
    std::string next = query_value(request, "next");
    if (next.empty()) {
        next = default_next;
    }
    // Only the state travels through the browser; `next` stays here and is looked up by it on
    // return.
    const std::string state = random_token().substr(0, 20);
    {
        // The block limits the lock to the map write, so the reply is built without holding it.
        std::lock_guard lock(mutex_);
        next_by_state_[state] = next;
    }
    // The callback address is encoded because it is a value inside another query: its
    // "/auth/github/callback" part becomes "%2Fauth%2Fgithub%2Fcallback".
    return redirect(github_origin_ + "/login/oauth/authorize?client_id=zuv-fake&redirect_uri=" +
                    form_encoded(site_origin_ + callback_path) + "&state=" + state);
}

// The stand-in GitHub grants every request of the site's own callback at once.
SiteReply FlowPages::authorize(const SiteRequest& request) {
    const std::string redirect_uri = query_value(request, "redirect_uri");
    // The whole address must be equal, and the comparison needs the query value already decoded. A
    // mismatch gets an ordinary page and no code.
    if (redirect_uri != site_origin_ + callback_path) {
        return html_page("GitHub", "<p>redirect_uri mismatch</p>");
    }
    const std::string code = random_token().substr(0, 20);
    {
        std::lock_guard lock(mutex_);
        // Remembers which state the code was issued for, so the callback can refuse a code that
        // comes back with another state.
        state_by_code_[code] = query_value(request, "state");
    }
    return redirect(redirect_uri + "?code=" + code + "&state=" + query_value(request, "state"));
}

SiteReply FlowPages::github_callback(const SiteRequest& request) {
    const std::string state = query_value(request, "state");
    std::optional<std::string> next;
    {
        // The lookups and erasures share one lock, so two callbacks with the same code cannot both
        // succeed.
        std::lock_guard lock(mutex_);
        const auto code = state_by_code_.find(query_value(request, "code"));
        const auto waiting = next_by_state_.find(state);
        // The code must be known, belong to this very state, and the state must still be waiting.
        // If one of these fails, nothing is erased and the right callback can still finish.
        if (code != state_by_code_.end() && code->second == state &&
            waiting != next_by_state_.end()) {
            // Copied before the erase, which destroys the string `waiting` refers to. With both
            // entries gone the pair works once; loading the same callback again leads to the
            // sign-in page with auth_error.
            next = waiting->second;
            state_by_code_.erase(code);
            next_by_state_.erase(waiting);
        }
    }
    if (!next) {
        return redirect("/giris.html?auth_error=github");
    }
    // Signing in happens only after the pair was redeemed, and outside the lock. The default
    // target becomes "/panel.html?desktop=giris".
    return redirect("/" + *next, {{"Set-Cookie", accounts_.sign_in_github_user()}});
}

} // namespace zuv::testing::fake_site

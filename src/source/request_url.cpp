/*
 * Builds peer request URLs as text, in layers: a contents path becomes a section, the section
 * becomes part of a repository path, and that path is joined to the peer's base and query before
 * the whole is parsed. Only query pairs and the segments of a contents path are encoded here, so
 * other parts must arrive ready for a URL.
 */
#include "source/request_url.hpp"

#include "base/try.hpp"
#include "source/source_path.hpp"
#include "source/url_encoding.hpp"
#include "text/form_encoding.hpp"

namespace zuv::source {
namespace {

constexpr char unsupported_address_text[] = "Desteklenmeyen kaynak adresi.";

} // namespace

std::expected<url::Url, std::string> peer_url(const PeerOrigin& peer, std::string_view encoded_path,
                                              std::initializer_list<QueryPair> query) {
    if (peer.base.empty()) {
        return std::unexpected(unsupported_address_text);
    }
    std::string address = peer.base;
    address += encoded_path;
    // The first pair is opened with '?' and later ones with '&'; with no pairs the address ends at
    // the path.
    char separator = '?';
    for (const QueryPair& pair : query) {
        address += separator;
        text::append_form_encoded(address, pair.name);
        address += '=';
        text::append_form_encoded(address, pair.value);
        separator = '&';
    }
    auto parsed = url::parse_url(address);
    if (!parsed) {
        return std::unexpected(unsupported_address_text);
    }
    return std::move(*parsed);
}

std::expected<url::Url, std::string> github_repo_url(const SourcePeers& peers,
                                                     std::string_view repo,
                                                     std::string_view section,
                                                     std::initializer_list<QueryPair> query) {
    std::string path = "/repos/";
    path += repo;
    if (!section.empty()) {
        path += '/';
        path += section;
    }
    return peer_url(peers.githubApi, path, query);
}

std::expected<url::Url, std::string> github_contents_url(const SourcePeers& peers,
                                                         std::string_view repo,
                                                         std::string_view path,
                                                         std::string_view revision) {
    // Checked before any piece is encoded; a refused path returns its error from here.
    ZUV_TRY(check_source_path(path));
    std::string section = "contents";
    // An empty path gives no pieces, so the section stays `contents`; `docs/a.md` gives
    // `contents/docs/a.md`.
    for (const std::string_view piece : path_pieces(path)) {
        section += '/';
        append_path_segment(section, piece);
    }
    return github_repo_url(peers, repo, section, {{"ref", revision}});
}

} // namespace zuv::source

/*
 * Turns the text of an absolute URL into a StandardUrl, and a StandardUrl back into text. The
 * cleaned input goes to a BasicParser, a state machine whose run() feeds one byte at a time to
 * step(), which hands the longer states to methods of their own. They share pointer_, state_,
 * buffer_ and url_: bytes gather in buffer_ until a part is complete, though opaque paths and
 * fragments go straight to url_. The scheme has to be stored first, since slashes, hosts, default
 * ports and the query's encoding depend on it.
 */
#include "url/standard_url.hpp"

#include <algorithm>
#include <utility>

#include "base/percent_decode.hpp"
#include "url/domain_to_ascii.hpp"
#include "url/host_code_points.hpp"
#include "url/ipv4_host.hpp"
#include "url/ipv6_host.hpp"
#include "url/path_segments.hpp"
#include "url/percent_encode.hpp"
#include "url/url.hpp"

namespace zuv::url {
namespace {

// Outside 0 to 255, so no byte of the input can be taken for it.
constexpr int end_of_input = -1;

bool is_alpha(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
char lower(int c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// default_port has no entry for "file", which is special all the same. The comparison is exact, so
// the scheme must be lower-cased already.
bool is_special_scheme(std::string_view scheme) {
    return default_port(scheme).has_value() || scheme == "file";
}

// Leading and trailing C0 controls and spaces go; tabs and newlines go wherever they are.
std::string cleaned_input(std::string_view text) {
    // Without the cast a byte such as 0xC3 would be negative where char is signed, and a leading
    // "é" would be trimmed as a control.
    const auto is_c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && is_c0_or_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_c0_or_space(text.back())) {
        text.remove_suffix(1);
    }
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\t' && c != '\n' && c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

bool is_windows_drive_letter(std::string_view text) {
    return text.size() == 2 && is_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view text) {
    return is_windows_drive_letter(text) && text[1] == ':';
}

std::string encoded(std::string_view text, EncodeSet set) {
    std::string out;
    append_percent_encoded(out, text, set);
    return out;
}

// The standard's host parser; `opaque` for the schemes that are not special.
std::optional<std::string> parse_host(std::string_view input, bool opaque) {
    if (input.starts_with('[')) {
        if (!input.ends_with(']')) {
            return std::nullopt;
        }
        // Both brackets were found, so the input has at least two characters and the length cannot
        // wrap.
        const auto address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address) {
            return std::nullopt;
        }
        return "[" + format_ipv6(*address) + "]";
    }
    if (opaque) {
        if (std::ranges::any_of(input, is_forbidden_host_code_point)) {
            return std::nullopt;
        }
        return encoded(input, EncodeSet::opaque_host);
    }
    // domain_to_ascii refuses an empty result and forbidden domain code points.
    auto ascii = domain_to_ascii(percent_decode(input));
    if (!ascii) {
        return std::nullopt;
    }
    if (ends_in_number(*ascii)) {
        const auto address = parse_ipv4(*ascii);
        if (!address) {
            return std::nullopt;
        }
        return format_ipv4(*address);
    }
    return ascii;
}

enum class State {
    scheme_start,
    scheme,
    no_scheme,
    special_authority_slashes,
    path_or_authority,
    special_authority_ignore_slashes,
    authority,
    host,
    port,
    file,
    file_slash,
    file_host,
    path_start,
    path,
    opaque_path,
    query,
    fragment,
};

// The basic URL parser without a base URL, an encoding other than UTF-8 or a state override,
// step by step as the standard writes it; `pointer` may step back before the start.
class BasicParser {
public:
    explicit BasicParser(std::string input) : input_(std::move(input)) {}

    std::optional<StandardUrl> run() {
        for (;;) {
            if (!step(at(pointer_))) {
                return std::nullopt;
            }
            if (pointer_ >= size()) {
                // Moves the member out, so run() serves once per parser.
                return std::move(url_);
            }
            ++pointer_;
        }
    }

private:
    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(input_.size()); }
    // The cast keeps byte 0xFF at 255, apart from end_of_input; an index outside the input reads
    // as the end.
    int at(std::ptrdiff_t index) const {
        return index >= 0 && index < size() ? static_cast<unsigned char>(input_[index])
                                            : end_of_input;
    }
    bool remaining_starts_with(char c) const { return at(pointer_ + 1) == c; }
    bool special() const { return is_special_scheme(url_.scheme); }
    // The end of an authority, a host or a port.
    bool ends_authority(int c) const {
        return c == end_of_input || c == '/' || c == '?' || c == '#' || (special() && c == '\\');
    }
    bool is_slash(int c) const { return c == '/' || (special() && c == '\\'); }

    // `next` when `taken`, else the path state, which reads this code point again.
    void next_or_path(bool taken, State next) {
        if (taken) {
            state_ = next;
        } else {
            state_ = State::path;
            --pointer_;
        }
    }

    void shorten_path() {
        if (url_.scheme == "file" && url_.path.size() == 1 &&
            is_normalized_windows_drive_letter(url_.path.front())) {
            return;
        }
        if (!url_.path.empty()) {
            url_.path.pop_back();
        }
    }

    bool step(int c);
    bool authority_step(int c);
    bool host_step(int c);
    bool end_host(State next);
    bool port_step(int c);
    bool file_host_step(int c);
    void path_step(int c);

    std::string input_;
    // Signed, because a restart sets it to -1 and run() then moves it on to 0.
    std::ptrdiff_t pointer_ = 0;
    State state_ = State::scheme_start;
    StandardUrl url_;
    // Raw bytes of the part being read, except in the path state, where they are already
    // percent-encoded. A state that completes a part must clear it for the next one.
    std::string buffer_;
    bool at_sign_seen_ = false;
    bool inside_brackets_ = false;
    bool password_token_seen_ = false;
};

bool BasicParser::step(int c) {
    switch (state_) {
    case State::scheme_start:
        if (is_alpha(c)) {
            buffer_ += lower(c);
            state_ = State::scheme;
        } else {
            state_ = State::no_scheme;
            --pointer_;
        }
        return true;
    case State::scheme:
        if (is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.') {
            buffer_ += lower(c);
        } else if (c == ':') {
            url_.scheme = std::exchange(buffer_, {});
            if (url_.scheme == "file") {
                state_ = State::file;
            } else if (special()) {
                state_ = State::special_authority_slashes;
            } else if (remaining_starts_with('/')) {
                state_ = State::path_or_authority;
                ++pointer_;
            } else {
                url_.opaque_path = true;
                // The single segment lets the opaque_path state and href() use path.front() even
                // when nothing follows the colon.
                url_.path = {""};
                state_ = State::opaque_path;
            }
        } else {
            buffer_.clear();
            state_ = State::no_scheme;
            pointer_ = -1;
        }
        return true;
    case State::no_scheme:
        return false; // a URL without a scheme needs a base
    case State::special_authority_slashes:
        if (c == '/' && remaining_starts_with('/')) {
            ++pointer_;
        } else {
            --pointer_;
        }
        state_ = State::special_authority_ignore_slashes;
        return true;
    case State::special_authority_ignore_slashes:
        if (c != '/' && c != '\\') {
            state_ = State::authority;
            --pointer_;
        }
        return true;
    case State::path_or_authority:
        next_or_path(c == '/', State::authority);
        return true;
    case State::authority:
        return authority_step(c);
    case State::host:
        return host_step(c);
    case State::port:
        return port_step(c);
    case State::file:
        url_.scheme = "file";
        url_.host = "";
        next_or_path(c == '/' || c == '\\', State::file_slash);
        return true;
    case State::file_slash:
        next_or_path(c == '/' || c == '\\', State::file_host);
        return true;
    case State::file_host:
        return file_host_step(c);
    case State::path_start:
        if (special()) {
            state_ = State::path;
            if (c != '/' && c != '\\') {
                --pointer_;
            }
        } else if (c == '?') {
            url_.query.emplace();
            state_ = State::query;
        } else if (c == '#') {
            url_.fragment.emplace();
            state_ = State::fragment;
        } else if (c != end_of_input) {
            state_ = State::path;
            if (c != '/') {
                --pointer_;
            }
        }
        return true;
    case State::path:
        path_step(c);
        return true;
    case State::opaque_path:
        if (c == '?') {
            url_.query.emplace();
            state_ = State::query;
        } else if (c == '#') {
            url_.fragment.emplace();
            state_ = State::fragment;
        } else if (c == ' ') {
            // Only the last space before "?" or "#" is encoded: with two spaces in "foo:a  ?q" the
            // first stays and the second becomes "%20".
            const bool before_more = remaining_starts_with('?') || remaining_starts_with('#');
            url_.path.front() += before_more ? "%20" : " ";
        } else if (c != end_of_input) {
            append_percent_encoded(url_.path.front(), std::string(1, static_cast<char>(c)),
                                   EncodeSet::c0_control);
        }
        return true;
    case State::query:
        if (c == '#' || c == end_of_input) {
            // The set depends on the scheme: "'" is encoded in an http query and stays as it is in
            // a "foo" one.
            append_percent_encoded(*url_.query, buffer_,
                                   special() ? EncodeSet::query : EncodeSet::plain_query);
            buffer_.clear();
            if (c == '#') {
                url_.fragment.emplace();
                state_ = State::fragment;
            }
        } else {
            buffer_ += static_cast<char>(c);
        }
        return true;
    case State::fragment:
        if (c != end_of_input) {
            append_percent_encoded(*url_.fragment, std::string(1, static_cast<char>(c)),
                                   EncodeSet::fragment);
        }
        return true;
    }
    return false;
}

// Reads ahead to the end of the authority, because only an "@" shows that the bytes before it were
// credentials. Each "@" moves the buffer into username or password; what follows the last one is
// left for the host state.
bool BasicParser::authority_step(int c) {
    if (c == '@') {
        if (at_sign_seen_) {
            // The earlier "@" was part of the credentials after all: "a@b@h" gives the username
            // "a%40b". The inserted "%" survives the encoding below, as it is in no set.
            buffer_.insert(0, "%40");
        }
        at_sign_seen_ = true;
        for (const char code : buffer_) {
            // Only the first ":" separates; later ones are encoded into the password, even after
            // another "@".
            if (code == ':' && !password_token_seen_) {
                password_token_seen_ = true;
                continue;
            }
            append_percent_encoded(password_token_seen_ ? url_.password : url_.username,
                                   std::string_view(&code, 1), EncodeSet::userinfo);
        }
        buffer_.clear();
    } else if (ends_authority(c)) {
        if (at_sign_seen_ && buffer_.empty()) {
            return false; // credentials without a host
        }
        pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
        buffer_.clear();
        state_ = State::host;
    } else {
        buffer_ += static_cast<char>(c);
    }
    return true;
}

// The host read so far, parsed, and the state that follows it.
bool BasicParser::end_host(State next) {
    url_.host = parse_host(buffer_, !special());
    if (!url_.host) {
        return false;
    }
    buffer_.clear();
    state_ = next;
    return true;
}

bool BasicParser::host_step(int c) {
    // A ":" within brackets belongs to an IPv6 address, as in "[::1]:80", where only the last one
    // starts the port.
    if (c == ':' && !inside_brackets_) {
        if (buffer_.empty()) {
            return false;
        }
        return end_host(State::port);
    } else if (ends_authority(c)) {
        --pointer_;
        if (special() && buffer_.empty()) {
            return false;
        }
        return end_host(State::path_start);
    } else {
        if (c == '[') {
            inside_brackets_ = true;
        } else if (c == ']') {
            inside_brackets_ = false;
        }
        buffer_ += static_cast<char>(c);
    }
    return true;
}

bool BasicParser::port_step(int c) {
    if (is_digit(c)) {
        buffer_ += static_cast<char>(c);
        return true;
    }
    if (!ends_authority(c)) {
        return false;
    }
    if (!buffer_.empty()) {
        unsigned port = 0;
        for (const char digit : buffer_) {
            port = port * 10 + static_cast<unsigned>(digit - '0');
            // Checked after every digit, so the value never exceeds 655359 and cannot overflow,
            // however many digits come; leading zeros do no harm.
            if (port > 65535) {
                return false;
            }
        }
        if (port != default_port(url_.scheme)) {
            url_.port = static_cast<std::uint16_t>(port);
        }
        buffer_.clear();
    }
    state_ = State::path_start;
    --pointer_;
    return true;
}

bool BasicParser::file_host_step(int c) {
    if (c != end_of_input && c != '/' && c != '\\' && c != '?' && c != '#') {
        buffer_ += static_cast<char>(c);
        return true;
    }
    --pointer_;
    if (is_windows_drive_letter(buffer_)) {
        // Not a host but the path's first segment, which the path state goes on with.
        state_ = State::path;
        return true;
    }
    if (buffer_.empty()) {
        url_.host = "";
    } else {
        url_.host = parse_host(buffer_, false);
        if (!url_.host) {
            return false;
        }
        if (*url_.host == "localhost") {
            url_.host = "";
        }
        buffer_.clear();
    }
    state_ = State::path_start;
    return true;
}

// Collects a segment up to a slash, "?", "#" or the end, then resolves or stores it.
void BasicParser::path_step(int c) {
    if (c != end_of_input && !is_slash(c) && c != '?' && c != '#') {
        append_percent_encoded(buffer_, std::string(1, static_cast<char>(c)), EncodeSet::path);
        return;
    }
    const bool slash = is_slash(c);
    if (is_double_dot(buffer_)) {
        shorten_path();
        // Without a slash after it, a dot segment is the last one and leaves an empty segment,
        // which keeps the trailing slash: "/a/b/.." gives "/a/".
        if (!slash) {
            url_.path.emplace_back();
        }
    } else if (is_single_dot(buffer_)) {
        if (!slash) {
            url_.path.emplace_back();
        }
    } else {
        // Only a file URL's first segment is a drive; "C|" is stored as "C:", the form
        // shorten_path looks for.
        if (url_.scheme == "file" && url_.path.empty() && is_windows_drive_letter(buffer_)) {
            buffer_[1] = ':';
        }
        url_.path.push_back(buffer_);
    }
    buffer_.clear();
    if (c == '?') {
        url_.query.emplace();
        state_ = State::query;
    } else if (c == '#') {
        url_.fragment.emplace();
        state_ = State::fragment;
    }
}

} // namespace

bool StandardUrl::is_special() const {
    return is_special_scheme(scheme);
}

// An empty query or fragment still writes its "?" or "#", as presence counts and not length; an
// empty password loses its ":".
std::string StandardUrl::href() const {
    std::string out = scheme + ":";
    if (host) {
        out += "//";
        if (!username.empty() || !password.empty()) {
            out += username;
            if (!password.empty()) {
                out += ':';
                out += password;
            }
            out += '@';
        }
        out += *host;
        if (port) {
            out += ':';
            out += std::to_string(*port);
        }
    } else if (!opaque_path && path.size() > 1 && path.front().empty()) {
        out += "/.";
    }
    if (opaque_path) {
        out += path.front();
    } else {
        for (const std::string& segment : path) {
            out += '/';
            out += segment;
        }
    }
    if (query) {
        out += '?';
        out += *query;
    }
    if (fragment) {
        out += '#';
        out += *fragment;
    }
    return out;
}

std::optional<StandardUrl> parse_standard_url(std::string_view text) {
    return BasicParser(cleaned_input(text)).run();
}

} // namespace zuv::url

/*
 * Runs one request on an easy handle and turns what libcurl reports into an answer or a Failure.
 * run_exchange sets the options and blocks in curl_easy_perform; meanwhile on_header gathers the
 * head, on_body keeps the body and on_progress watches for silence, all three sharing one
 * Transfer. judge_head runs once per exchange, before any body byte is kept, and may end it for a
 * redirect or a refusal. A callback that ends the exchange first records the reason in `stop`,
 * because libcurl's own code does not carry it, and run_exchange reads `stop` to tell a deliberate
 * end from a failure.
 */
#include "http/exchange.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "http/curl_handles.hpp"
#include "http/header_text.hpp"

namespace zuv::http {
namespace {

enum class Stop { none, redirect, refused, over_limit, idle };

struct Transfer {
    Transfer(CURL* easy_in, const Exchange& exchange_in) : easy(easy_in), exchange(exchange_in) {}

    CURL* easy;
    const Exchange& exchange;
    ResponseHead head;
    bool head_judged = false;
    bool body_started = false;
    Stop stop = Stop::none;
    std::optional<std::string> redirect;
    std::string body;
    // The idle time-out: when bytes last moved, and how many had moved then.
    std::chrono::steady_clock::time_point last_activity{};
    curl_off_t moved = 0;

    // The head is whole once the first byte of the body comes, or the exchange ends without
    // one. False stops the exchange here.
    bool judge_head() {
        head_judged = true;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        head.status = status;
        // The redirect is asked about first, so accept_head does not see the head of an answer
        // whose redirect will be followed.
        if (exchange.redirect_target) {
            if (auto target = exchange.redirect_target(head)) {
                redirect = std::move(*target);
                stop = Stop::redirect;
                return false;
            }
        }
        if (exchange.accept_head != nullptr && *exchange.accept_head &&
            !(*exchange.accept_head)(head)) {
            stop = Stop::refused;
            return false;
        }
        // An announced body within the cap gets its room at once, not by doubling.
        if (const auto announced = head.content_length();
            announced && *announced <= exchange.body_limit) {
            // With a cap of 2000, a declared length of 1500 reserves 1500 bytes, but a declared
            // 5000 reserves nothing: the header alone cannot claim more memory than the cap.
            body.reserve(static_cast<std::size_t>(*announced));
        }
        return true;
    }

    // Hands a kept piece of the body to the caller, with the body's length so far.
    void report_piece(std::string_view piece) const {
        if (exchange.on_body_piece != nullptr && *exchange.on_body_piece && !piece.empty()) {
            (*exchange.on_body_piece)(piece, body.size());
        }
    }
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer.head_judged) {
        return length; // trailers
    }
    const std::string_view line(data, length);
    add_header_line(transfer.head.headers, line);
    // The empty line ends a head; the head of the final answer is judged before any byte of
    // its body comes (an interim 1xx answer is followed by another head).
    if (line == "\r\n" || line == "\n") {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        // A 100 answer is passed over here, and its headers are dropped when the next status line
        // arrives. When judge_head says no, returning 0 for a line that is not empty makes libcurl
        // give up with CURLE_WRITE_ERROR.
        if (status >= 200 && !transfer.judge_head()) {
            return 0;
        }
    }
    return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Covers a body that arrives without on_header having judged the head; the piece is dropped if
    // the head is turned down.
    if (!transfer.head_judged && !transfer.judge_head()) {
        return 0;
    }
    transfer.body_started = true;
    // Cannot wrap below zero, since the kept body never grows past the limit. With a limit of 10
    // and 8 bytes kept, room is 2: a piece of 2 is taken whole and the transfer goes on, while a
    // piece of 5 leaves its first 2 bytes and stops as over the limit.
    const std::size_t room = transfer.exchange.body_limit - transfer.body.size();
    if (length > room) {
        transfer.body.append(data, room);
        transfer.report_piece(std::string_view(data, room));
        transfer.stop = Stop::over_limit;
        return 0;
    }
    transfer.body.append(data, length);
    transfer.report_piece(std::string_view(data, length));
    return length;
}

// Ends the exchange once no byte has moved for the idle time-out.
int on_progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& transfer = *static_cast<Transfer*>(user);
    const auto now = (*transfer.exchange.clock)();
    if (received + sent != transfer.moved) {
        transfer.moved = received + sent;
        transfer.last_activity = now;
        return 0;
    }
    if (now - transfer.last_activity >= *transfer.exchange.idle_timeout) {
        // A non-zero return makes libcurl abort with a code of its own, so `stop` is what lets
        // run_exchange recognise the idle case.
        transfer.stop = Stop::idle;
        return 1;
    }
    return 0;
}

// Sorts libcurl's error codes by how far the request got. A time-out that libcurl itself counts
// stays a timeout even in the middle of the body; for codes not listed, body_started decides
// between a failed body read and a failed transfer.
FailureKind kind_of(CURLcode code, const Transfer& transfer) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return FailureKind::timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
        return FailureKind::invalid_request;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return FailureKind::connect;
    default:
        return transfer.body_started ? FailureKind::body_read : FailureKind::transfer;
    }
}

bool has_header(const std::vector<Header>& headers, std::string_view name) {
    return std::ranges::any_of(headers,
                               [&](const Header& header) { return same_name(header.name, name); });
}

// The request's headers for libcurl; a value-less header needs libcurl's "Name;" form, and
// libcurl's own Content-Type and Expect defaults are left out unless the caller asks.
std::expected<HeaderList, Failure> header_list(const Exchange& exchange) {
    HeaderList list;
    const auto append = [&](const std::string& line) {
        curl_slist* head = curl_slist_append(list.get(), line.c_str());
        if (head == nullptr) {
            return false;
        }
        if (!list) {
            // Appending to an empty list creates its head, which must be taken over here. A failed
            // append returns null and leaves the earlier nodes with `list`, which frees them.
            list.reset(head); // later appends keep the same head
        }
        return true;
    };
    std::vector<std::string> lines;
    for (const Header& header : *exchange.headers) {
        // Checked before anything is joined into a line, as a line break in a value would
        // otherwise begin a further header on the wire.
        if (!valid_header(header)) {
            return std::unexpected(
                Failure{FailureKind::invalid_request, "invalid HTTP header `" + header.name + "`"});
        }
        // "Accept" with the value "a/b" becomes "Accept: a/b", while an empty value gives
        // "Accept;", which libcurl sends as a header with no value. "Accept:" would instead tell
        // it to leave the header out.
        lines.push_back(header.value.empty() ? header.name + ";"
                                             : header.name + ": " + header.value);
    }
    if (!has_header(*exchange.headers, "Content-Type")) {
        lines.emplace_back("Content-Type:");
    }
    if (!has_header(*exchange.headers, "Expect")) {
        lines.emplace_back("Expect:");
    }
    for (const std::string& line : lines) {
        if (!append(line)) {
            return std::unexpected(Failure{FailureKind::invalid_request, "out of memory"});
        }
    }
    return list;
}

// Picks the verb and attaches the body. It relies on a handle in its reset state, because options
// left by an earlier method would not be undone here.
void set_method(CURL* easy, const Exchange& exchange) {
    const std::optional<std::string>& body = *exchange.body;
    const auto send_body = [&] {
        // The explicit size lets a body contain NUL bytes. libcurl does not copy the data, so the
        // caller's body must stay alive and unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(body ? body->size() : 0));
        // A missing body is sent as an empty one: with a null pointer libcurl would try to read
        // the data through its read callback.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body ? body->data() : "");
    };
    switch (exchange.method) {
    case Method::get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case Method::head:
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case Method::post:
        send_body();
        break;
    case Method::put:
        send_body();
        // Setting the post fields has already made this a POST; the custom request changes only
        // the verb that is sent.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case Method::patch:
        send_body();
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PATCH");
        break;
    case Method::del:
        // Without a body the handle stays a plain bodiless request and only its verb changes, so
        // no empty body is announced.
        if (body) {
            send_body();
        }
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }
}

// libcurl reads 0 as "no limit" for the whole transfer and as its own default for connecting. A
// limit of 0 or below therefore becomes 1 ms, which runs out almost at once instead of lifting the
// limit.
long at_least_one_ms(std::chrono::milliseconds limit) {
    return std::max<long>(1, static_cast<long>(limit.count()));
}

} // namespace

std::expected<ExchangeResult, Failure> run_exchange(CURL* easy, const Exchange& exchange) {
    auto headers = header_list(exchange);
    if (!headers) {
        return std::unexpected(std::move(headers.error()));
    }
    // libcurl holds the address of this object and of the error buffer during the transfer, so
    // both must stay in place until curl_easy_perform returns.
    Transfer transfer(easy, exchange);
    std::array<char, CURL_ERROR_SIZE> error_text{};

    curl_easy_setopt(easy, CURLOPT_URL, exchange.url.c_str());
    // Keeps libcurl from using signals for its time-outs, which would be unsound with several
    // threads sending.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, exchange.protocols->c_str());
    // A 3xx answer must reach judge_head, where redirect_target decides on it, so libcurl may not
    // follow it by itself.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text.data());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, exchange.user_agent->c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers->get());
    if (exchange.connect_timeout) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         at_least_one_ms(*exchange.connect_timeout));
    }
    if (exchange.timeout) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, at_least_one_ms(*exchange.timeout));
    }
    set_method(easy, exchange);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(body_read_size));
    if (exchange.idle_timeout && exchange.clock != nullptr && *exchange.clock) {
        // Counting starts now, so a server that never sends a byte runs into the idle limit too.
        transfer.last_activity = (*exchange.clock)();
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    } else {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    }

    const CURLcode code = curl_easy_perform(easy);
    // The handle goes back to the pool: nothing of this exchange may stay pointed at.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);

    // Tested ahead of the result code, since this abort would otherwise be sorted by kind_of as an
    // ordinary transfer error.
    if (transfer.stop == Stop::idle) {
        // Idle while waiting for the answer is a time-out; idle in the body, a failed read.
        return std::unexpected(
            Failure{transfer.body_started ? FailureKind::body_read : FailureKind::timeout,
                    "Operation timed out: no data for " +
                        std::to_string(exchange.idle_timeout->count()) + " milliseconds"});
    }
    // Both halves are needed: a write error with no recorded stop is a real failure, while one
    // after a refusal, a redirect or a full body is an answer to hand back.
    const bool stopped_here = code == CURLE_WRITE_ERROR && transfer.stop != Stop::none;
    if (code != CURLE_OK && !stopped_here) {
        // The buffer starts zeroed, so an empty first character means libcurl left no detailed
        // text and the general one for the code is used.
        std::string text = error_text[0] != '\0' ? std::string(error_text.data())
                                                 : std::string(curl_easy_strerror(code));
        return std::unexpected(Failure{kind_of(code, transfer), std::move(text)});
    }
    // An exchange can succeed without either callback having judged the head. The return value is
    // not needed, because a refusal or redirect is in `stop`, which the switch below reads.
    if (!transfer.head_judged) {
        transfer.judge_head();
    }

    ExchangeResult result;
    result.response.head = std::move(transfer.head);
    result.response.url = exchange.url;
    switch (transfer.stop) {
    case Stop::none:
        result.response.body_state = BodyState::complete;
        break;
    case Stop::over_limit:
        result.response.body_state = BodyState::over_limit;
        break;
    // Both end at the head, so the body is reported as unread and left empty. The idle case has
    // already returned above and is listed to complete the switch.
    case Stop::refused:
    case Stop::redirect:
    case Stop::idle:
        result.response.body_state = BodyState::unread;
        break;
    }
    if (result.response.body_state != BodyState::unread) {
        result.response.body = std::move(transfer.body);
    }
    result.redirect = std::move(transfer.redirect);
    return result;
}

} // namespace zuv::http

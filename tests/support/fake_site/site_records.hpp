#pragma once
// What the fake site keeps for its tests and takes from them: the requests it received, the
// answers a test forces on a path, the program files it serves and the mails it sent.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/fake_site/header_list.hpp"

namespace zuv::testing {

struct LoggedRequest {
    std::string method;
    std::string target; // path and query as sent
    HeaderList headers; // in the order sent
    std::string body;

    // The path without the query.
    std::string path() const { return target.substr(0, target.find('?')); }
    // The first header of this name (ASCII case not counted).
    std::optional<std::string> header(std::string_view name) const;
};

struct ForcedAnswer {
    int status = 200;
    std::string body = {};
    HeaderList headers = {}; // besides Content-Type
    std::string content_type = "application/json";
    std::chrono::milliseconds delay{0}; // held this long (or until release_delays)
    bool declare_length = true;         // false: the body chunked, without Content-Length
};

// `times` of force(): every answer until the path is forced again.
inline constexpr unsigned every_answer = 0;

// A program file of "app/download/{name}": its bytes sent in pieces of `piece` bytes, a
// moment apart, so that each arrives on its own.
struct AppDownload {
    std::string bytes{};
    std::size_t piece = 16384;
    bool declare_length = true; // false: chunked, without Content-Length
    std::chrono::milliseconds pause{2};
};

// One mail the site sent, with the link it holds.
struct SentMail {
    std::string to;
    std::string kind; // "verify" or "reset"
    std::string locale;
    std::string link;
    std::int64_t at = 0; // milliseconds since 1970
};

// An installation identity that "api/olcum/kayit" issued: 32 and 64 lower-case hex digits.
struct MeasurementInstall {
    std::string install;
    std::string secret;
};

// An event batch "api/olcum" took, signed by a known installation: its install id and the
// events of the body (a JSON array's text).
struct MeasurementBatch {
    std::string install;
    std::string events;
};

// A batch of task reports "benchmarkresults" took, signed by a known installation: its install
// id, the reports of the body (a JSON array's text) and how many of them were new and already
// known by their ids.
struct BenchmarkResultBatch {
    std::string install;
    std::string reports;
    std::uint64_t accepted = 0;
    std::uint64_t duplicate = 0;
};

} // namespace zuv::testing

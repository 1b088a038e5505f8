// The installer's downloads against fake peers on 127.0.0.1: addresses, size limits announced
// and found while reading (the bodies made on the fly), the idle time-out, error statuses and
// the download reports of a revision archive.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http/status_error.hpp"
#include "installer/recipes/downloads.hpp"
#include "installer/recipes/recipe_rules.hpp"
#include "support/fake_server.hpp"

namespace zuv::installer {
namespace {

using namespace std::chrono_literals;
using zuv::testing::FakeServer;

// The most that one provider call writes, so a large body is sent in many writes and never exists
// as a whole on the server's side.
constexpr std::size_t piece = 65'536;

// A body of `length` bytes made while it is sent, announced or chunked.
void serve_generated(httplib::Response& response, std::size_t length, bool announced) {
    // The length is captured by value because httplib calls the provider after serve_generated has
    // returned.
    const auto provide = [length](std::size_t offset, httplib::DataSink& sink) {
        static const std::string bytes(piece, 'z');
        // The last piece is what remains: a body of 1,300,000 bytes takes 19 full pieces,
        // 1,245,184 bytes, and a last one of 54,816.
        const std::size_t size = std::min(piece, length - offset);
        // The write fails once the client has hung up, as it may when a body is too large, and
        // returning that result ends the sending.
        return sink.write(bytes.data(), size);
    };
    if (announced) {
        // With a known length httplib sends a Content-Length header, so the client can judge the
        // size before it reads any of the body.
        response.set_content_provider(
            length, "application/zip",
            [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return provide(offset, sink);
            });
    } else {
        // No length is sent this way, so the client can find out that the body is too large only
        // by counting what arrives.
        response.set_chunked_content_provider(
            "application/zip", [provide, length](std::size_t offset, httplib::DataSink& sink) {
                // A chunked body has no length to end it, so the end must be signalled here.
                // Without this the provider would be asked for more again and again.
                if (offset >= length) {
                    sink.done();
                    return true;
                }
                return provide(offset, sink);
            });
    }
}

// Serves /<length>/<announced|chunked> with a generated body.
FakeServer generating_server() {
    return FakeServer([](httplib::Server& server, zuv::testing::Gate& gate) {
        server.Get(R"(/(\d+)/(announced|chunked))",
                   [](const httplib::Request& request, httplib::Response& response) {
                       // The route's pattern lets only digits through, so the conversion always
                       // gets a number.
                       serve_generated(response, std::stoull(request.matches[1]),
                                       request.matches[2] == "announced");
                   });
        // Announces a length and then sends nothing until the test ends.
        server.Get(R"(/stalled/(\d+))", [&gate](const httplib::Request& request,
                                                httplib::Response& response) {
            // The head with the length goes out before the provider is first called, so the client
            // knows the size although no byte of the body follows.
            response.set_content_provider(std::stoull(request.matches[1]), "application/zip",
                                          [&gate](std::size_t, std::size_t, httplib::DataSink&) {
                                              gate.wait();
                                              // Ends the response as failed once the gate opens,
                                              // so that the server's thread is free to finish.
                                              return false;
                                          });
        });
        // 1,000 bytes, then nothing until the test ends.
        server.Get("/stall", [&gate](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/zip", [&gate](std::size_t offset, httplib::DataSink& sink) {
                    // The offset counts the bytes already sent, so zero marks the first call. The
                    // second arrives with 1,000 and waits.
                    if (offset == 0) {
                        // The temporary string lives until the end of this statement, so its bytes
                        // are still valid during the write.
                        sink.write(std::string(1000, 'a').data(), 1000);
                        return true;
                    }
                    gate.wait();
                    return false;
                });
        });
        // Twenty-five small pieces 60 ms apart: 1.5 s in all, longer than the client's idle
        // limit of 1 s, but never idle for long (a gap has 940 ms to spare on a loaded machine).
        server.Get("/steady", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/zip",
                                                  [](std::size_t offset, httplib::DataSink& sink) {
                                                      // Counted in bytes and not in calls: 25 pieces of 40
                                                      // bytes end the body at offset 1,000.
                                                      if (offset >= 25 * 40) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      std::this_thread::sleep_for(60ms);
                                                      sink.write(std::string(40, 's').data(), 40);
                                                      return true;
                                                  });
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        server.Get("/refused", [](const httplib::Request&, httplib::Response& response) {
            response.status = 403;
            response.set_content("no", "text/plain");
        });
    });
}

// The default of 2 s is for tests where the idle limit should not matter; those about stalls pass
// their own.
http::HttpClient client(std::chrono::milliseconds idle = 2000ms) {
    auto built = build_download_client(
        {.skillsRegistry = "", .githubArchive = "", .idleTimeout = idle}, "zuvskills-desktop/test");
    // An ASSERT macro needs a function that returns void, so this one can only record the failure.
    EXPECT_TRUE(built) << built.error();
    return std::move(*built);
}

TEST(RegistryUrls, SlugAsAPathSegmentAndTheQueryFormEncoded) {
    // A refused address makes value() throw, which fails the test here.
    EXPECT_EQ(registry_version_url("https://reg.example", "acme", "demo").value(),
              "https://reg.example/api/v1/skills/demo?owner=acme");
    // The slash of the slug becomes %2F and so cannot add a path segment, while the space in the
    // query becomes a plus. The path of the base is kept, and its final slash is not doubled.
    EXPECT_EQ(registry_version_url("https://reg.example/base/", "a b", "x/y").value(),
              "https://reg.example/base/api/v1/skills/x%2Fy?owner=a+b");
    // The base keeps its port but loses its own query and fragment, which would otherwise end up
    // in front of the path.
    EXPECT_EQ(registry_download_url("http://127.0.0.2:81?q#f", "acme", "demo").value(),
              "http://127.0.0.2:81/api/v1/download?slug=demo&owner=acme");
    // The URL module refuses an address without a host with its own text.
    EXPECT_EQ(registry_version_url("file:///srv/registry", "a", "b").error(),
              "No host part in the URL");
    EXPECT_FALSE(registry_version_url("mailto:someone", "a", "b"));
    EXPECT_FALSE(registry_version_url("no scheme", "a", "b"));
    // Here the slash stays, since it separates the owner from the repository and both are segments
    // of the path.
    EXPECT_EQ(repo_archive_url("https://codeload.example", "acme/skills", "ab12"),
              "https://codeload.example/acme/skills/zip/ab12");
}

// The limit is inclusive: a body of exactly that size arrives whole, and one byte more is refused,
// whether the size is announced or has to be counted.
TEST(RegistryArchive, SizeLimitAnnouncedAndFoundWhileReading) {
    FakeServer server = generating_server();
    // Makes a new client for each download, so nothing of a refused one is carried over to the
    // next.
    const auto fetch = [&](const std::string& path) {
        return download_registry_archive(client(), server.url(path), "127.0.0.1");
    };
    const std::string limit = std::to_string(registry_archive_limit);
    const std::string over = std::to_string(registry_archive_limit + 1);
    for (const char* way : {"/announced", "/chunked"}) {
        SCOPED_TRACE(way);
        const auto exact = fetch("/" + limit + way);
        ASSERT_TRUE(exact) << exact.error();
        EXPECT_EQ(exact->bytes.size(), registry_archive_limit);
        EXPECT_EQ(fetch("/" + over + way).error(), archive_too_large_text);
    }
    // Refused from the head alone: reading the body would run into the idle time-out.
    EXPECT_EQ(fetch("/stalled/" + over).error(), archive_too_large_text);
}

// The same boundary as for the registry, but with the limit of repository archives and through the
// function that also reports progress.
TEST(RepoArchive, SizeLimitAnnouncedAndFoundWhileReading) {
    FakeServer server = generating_server();
    // Has no callback, as the reports play no part in this test.
    const ProgressReporter silent("item", "agent", {});
    const auto fetch = [&](const std::string& path) {
        return download_repo_archive(client(), server.url(path), silent);
    };
    const std::string limit = std::to_string(repo_archive_limit);
    const std::string over = std::to_string(repo_archive_limit + 1);
    for (const char* way : {"/announced", "/chunked"}) {
        SCOPED_TRACE(way);
        const auto exact = fetch("/" + limit + way);
        ASSERT_TRUE(exact) << exact.error();
        EXPECT_EQ(exact->bytes.size(), repo_archive_limit);
        EXPECT_EQ(fetch("/" + over + way).error(), archive_too_large_text);
    }
    // No body ever comes on this route, so a client that waited for one would end with the
    // time-out text and not with this one.
    EXPECT_EQ(fetch("/stalled/" + over).error(), archive_too_large_text);
}

// Together the two halves show that the limit applies to the gap between bytes and not to the
// whole download.
TEST(Downloads, AStallEndsAtTheIdleLimitAndASlowBodyDoesNot) {
    FakeServer server = generating_server();
    const ProgressReporter silent("item", "agent", {});
    // The server would hold this request until the test ends, so only the client's limit of 200 ms
    // can finish it. The 1,000 bytes sent first show that it also applies in the middle of a body.
    const auto stalled = download_repo_archive(client(200ms), server.url("/stall"), silent);
    ASSERT_FALSE(stalled);
    EXPECT_NE(stalled.error().find("timed out"), std::string::npos) << stalled.error();
    const auto stalled_registry =
        download_registry_archive(client(200ms), server.url("/stall"), "127.0.0.1");
    ASSERT_FALSE(stalled_registry);
    EXPECT_NE(stalled_registry.error().find("timed out"), std::string::npos)
        << "a failed read passes the client's text on: " << stalled_registry.error();

    // The body takes about 1.5 s against a limit of 1 s, so a limit on the total time would fail
    // it.
    const auto steady = download_repo_archive(client(1000ms), server.url("/steady"), silent);
    ASSERT_TRUE(steady) << steady.error();
    EXPECT_EQ(steady->bytes.size(), 1000U);
}

TEST(Downloads, ErrorStatusesAndUnreachablePeers) {
    FakeServer server = generating_server();
    const ProgressReporter silent("item", "agent", {});
    // A repository download reports the status together with the address. The registry has a text
    // of its own for a 403, which names the host it was given.
    EXPECT_EQ(download_repo_archive(client(), server.url("/missing"), silent).error(),
              http::status_error_text(404, server.url("/missing")));
    EXPECT_EQ(download_registry_archive(client(), server.url("/refused"), "127.0.0.1").error(),
              "127.0.0.1 indirmeyi reddetti (403).");
    // Nothing is expected to listen on port 9 of the loopback address, so the connection itself
    // fails and there is no status to report.
    EXPECT_EQ(download_registry_archive(client(), "http://127.0.0.1:9/x", "127.0.0.1").error(),
              clawhub_unreachable_text("127.0.0.1"));
    EXPECT_FALSE(download_repo_archive(client(), "http://127.0.0.1:9/x", silent));
}

// The text must be short and free of path parts, as the row with 1.2.3/../x shows. The row named
// 65 bytes is the digit 1 followed by 64 zeros.
TEST(RegistryVersion, OnlyAUsableVersionText) {
    const struct {
        const char* name;
        int status;
        std::string body;
        // Without a value the lookup has to fail, and with the same text whatever the reason.
        std::optional<std::string> version;
    } cases[] = {
        {"a version", 200, R"({"latestVersion": {"version": "1.2.3"}})", "1.2.3"},
        {"a number", 200, R"({"latestVersion": {"version": 1}})", std::nullopt},
        {"a path", 200, R"({"latestVersion": {"version": "1.2.3/../x"}})", std::nullopt},
        {"65 bytes", 200, R"({"latestVersion": {"version": "1)" + std::string(64, '0') + "\"}}",
         std::nullopt},
        {"no latestVersion", 200, R"({"version": "1.2.3"})", std::nullopt},
        {"not JSON", 200, "<html>", std::nullopt},
        {"an error status", 500, R"({"latestVersion": {"version": "1.2.3"}})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has a server of its own. The handlers refer to the row, which outlives the
        // server because both belong to the same turn of the loop.
        FakeServer server([&](httplib::Server& routes) {
            routes.Get("/api/v1/skills/demo", [&](const httplib::Request&, httplib::Response& r) {
                // The row with status 500 carries a perfectly good version, so it passes only if
                // the status is taken into account as well as the body.
                r.status = c.status;
                r.set_content(c.body, "application/json");
            });
        });
        // The query takes no part in choosing the route, so the address with an owner still
        // reaches the handler.
        const auto version = lookup_registry_version(
            client(), server.url("/api/v1/skills/demo?owner=acme"), "127.0.0.1");
        if (c.version) {
            ASSERT_TRUE(version) << version.error();
            EXPECT_EQ(*version, *c.version);
        } else {
            EXPECT_EQ(version.error(), clawhub_no_version_text("127.0.0.1"));
        }
    }
}

TEST(RepoArchive, ReportsAtLeastHalfAMebibyteApartWithTheAnnouncedTotal) {
    FakeServer server = generating_server();
    std::vector<InstallProgress> reports;
    const ProgressReporter reporter(
        "skill:x", "claude", [&](const InstallProgress& progress) { reports.push_back(progress); });
    // With a step of half a mebibyte, 524,288 bytes, two steps fit into this size (1,048,576) and
    // three do not (1,572,864), so two reports are the most that can come.
    const std::size_t size = 1'300'000;
    ASSERT_TRUE(download_repo_archive(
        client(), server.url("/" + std::to_string(size) + "/announced"), reporter));
    // Needed because the loop below would pass without checking anything if there were no reports.
    ASSERT_FALSE(reports.empty());
    std::uint64_t last = 0;
    for (const InstallProgress& report : reports) {
        EXPECT_EQ(report.stage, InstallStage::download);
        EXPECT_EQ(report.message, "Arşiv indiriliyor");
        EXPECT_EQ(report.itemId, "skill:x");
        EXPECT_EQ(report.total, size);
        // As last starts at zero, the first report too must wait for a full step. The check also
        // makes the byte counts rise from one report to the next.
        EXPECT_GE(report.bytes, last + download_report_step);
        last = report.bytes;
    }
    EXPECT_LE(reports.size(), 2U);
}

} // namespace
} // namespace zuv::installer

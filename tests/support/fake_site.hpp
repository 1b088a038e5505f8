/*
 * Keeps one settable body for each of the two routes and passes both through the same answer step,
 * which logs the target and copies the body under a single lock. A test may therefore change a
 * body while the server runs, and a request sees either the old text and status or the new, never
 * a mix. Two free functions build JSON for such bodies: row() makes an item and listing_body()
 * wraps items into a page.
 */
#pragma once
// A fake site for the live catalogue: answers "/api/catalog" and "/api/catalog/alanlar" with
// the bodies the test sets and records every request target it received.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/fake_server.hpp"
#include "catalog/live/live_catalog.hpp"
#include "support/catalog_items.hpp"
#include "support/temp_dir.hpp"

namespace zuv::testing {

class FakeSite {
public:
    FakeSite()
        : server_([this](httplib::Server& server) {
              server.Get("/api/catalog",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             answer(req, res, page_body_);
                         });
              server.Get("/api/catalog/alanlar",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             answer(req, res, counts_body_);
                         });
          }) {}

    void set_page(std::string body, int status = 200) { set(page_body_, std::move(body), status); }
    void set_counts(std::string body, int status = 200) {
        set(counts_body_, std::move(body), status);
    }

    std::vector<std::string> targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    // Compares the path without its query: "/api/catalog?page=2" counts for "/api/catalog", while
    // "/api/catalog/alanlar" does not. It works on the copy from targets(), so it must not hold
    // the mutex itself, which is not recursive.
    std::size_t count_of(const std::string& path) {
        std::size_t n = 0;
        for (const std::string& target : targets()) {
            n += target.substr(0, target.find('?')) == path ? 1 : 0;
        }
        return n;
    }
    std::string origin() const { return server_.origin(); }

private:
    // The defaults are a valid empty last page, served until a test sets another.
    struct Body {
        std::string text = R"({"page":1,"more":false,"items":[]})";
        int status = 200;
    };
    void set(Body& body, std::string text, int status) {
        std::lock_guard lock(mutex_);
        body.text = std::move(text);
        body.status = status;
    }
    void answer(const httplib::Request& req, httplib::Response& res, const Body& body) {
        std::lock_guard lock(mutex_);
        targets_.push_back(req.target);
        res.status = body.status;
        res.set_content(body.text, "application/json");
    }

    std::mutex mutex_;
    Body page_body_;
    Body counts_body_{R"({"total":0})", 200};
    std::vector<std::string> targets_;
    FakeServer server_; // last: it stops before the bodies go
};

// A listing answer of page `page` holding `rows` (JSON objects).
inline std::string listing_body(std::uint64_t page, bool more,
                                const std::vector<nlohmann::json>& rows,
                                std::optional<std::uint64_t> total = std::nullopt) {
    nlohmann::json body = {{"page", page}, {"more", more}, {"items", rows}};
    // Without a total the key is left out altogether; a total of 0 is still written.
    if (total) {
        body["total"] = *total;
    }
    return body.dump();
}

// The slug and title arguments win over the same keys in extra, while a type given in extra is
// kept.
inline nlohmann::json row(const std::string& slug, const std::string& title,
                          nlohmann::json extra = nlohmann::json::object()) {
    extra["slug"] = slug;
    extra["title"] = title;
    if (!extra.contains("type")) {
        extra["type"] = "skill";
    }
    return extra;
}

} // namespace zuv::testing

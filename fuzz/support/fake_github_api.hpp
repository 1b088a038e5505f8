#pragma once
// A GitHub REST API on 127.0.0.1 for a target that derives recipes through it. It answers the
// three requests of a derivation (the repository, a commit, a tree) with the bodies the input
// being run gives; a request for which the input gives nothing gets 404.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace zuv::fuzz {

struct GithubAnswers {
    std::string repository; // GET /repos/{owner}/{name}
    std::string commit;     // GET /repos/{owner}/{name}/commits/{ref}
    std::string tree;       // GET /repos/{owner}/{name}/git/trees/{sha}?recursive=1
};

class FakeGithubApi {
public:
    FakeGithubApi();
    ~FakeGithubApi();
    FakeGithubApi(const FakeGithubApi&) = delete;
    FakeGithubApi& operator=(const FakeGithubApi&) = delete;

    // "http://127.0.0.1:{port}"
    std::string base() const;

    // The answers for the requests from now on; the log of requests starts empty.
    void serve(GithubAnswers answers);
    // The paths asked for since serve().
    std::vector<std::string> requested() const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    GithubAnswers answers_;
    std::vector<std::string> requested_;
};

} // namespace zuv::fuzz

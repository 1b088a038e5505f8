// zuv-fake-site [--port N] [--checkout-port N] [--state FILE]
//
// The fake site of the tests as a program of its own, for development: it listens on
// 127.0.0.1 (a free port unless --port names one) and its payment host on 127.0.0.2 (a free
// port unless --checkout-port names one), prints its origin as one line and then
// "checkout: ORIGIN", the payment host's, then one line for every mail it sends (with its
// verification or reset link), and serves until it is interrupted or terminated. With --state the
// accounts, sessions, links, mails and notifications are kept in FILE and read back at the next
// start. Point the program at it with zuv-invoke --peers (a file {"site": ORIGIN}) or, in a test
// build, ZUV_PEERS_JSON.

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pthread.h>

#include "support/fake_site/fake_site.hpp"

namespace {

constexpr std::string_view usage =
    "usage: zuv-fake-site [--port N] [--checkout-port N] [--state FILE]\n";

std::optional<int> port_of(const std::string& value) {
    char* end = nullptr;
    const long port = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0' || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return static_cast<int>(port);
}

std::optional<zuv::testing::FakeSiteOptions> read_options(int argc, char** argv) {
    zuv::testing::FakeSiteOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--port" || flag == "--checkout-port") {
            const std::optional<int> port = port_of(value);
            if (!port) {
                return std::nullopt;
            }
            (flag == "--port" ? options.port : options.checkout_port) = *port;
        } else if (flag == "--state") {
            options.state_file = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// "to ADDRESS (KIND): LINK", the link left out when the mail has none.
std::string mail_line(const zuv::testing::SentMail& mail) {
    std::string line = "to " + mail.to + " (" + mail.kind + ")";
    return mail.link.empty() ? line : line + ": " + mail.link;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = read_options(argc, argv);
    if (!options) {
        std::cerr << usage;
        return 2;
    }
    // The signals are taken by this thread alone: the server's threads inherit the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    try {
        zuv::testing::FakeSite site(*options);
        std::cout << site.origin() << '\n' << "checkout: " << site.checkout_origin() << std::endl;
        // Until a stop signal: every new mail of the outbox, with its link, on one line.
        std::size_t printed = 0;
        const timespec pause{0, 500'000'000};
        while (sigtimedwait(&stop_signals, nullptr, &pause) < 0) {
            const std::vector<zuv::testing::SentMail> mails = site.outbox();
            for (; printed < mails.size(); ++printed) {
                std::cout << "mail: " << mail_line(mails[printed]) << std::endl;
            }
        }
    } catch (const std::exception& failure) {
        std::cerr << "zuv-fake-site: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}

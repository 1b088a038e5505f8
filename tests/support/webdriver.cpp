/*
 * Drives a WebKitGTK program through a WebKitWebDriver child process, over HTTP on a loopback
 * port. The constructors start the driver and open a session, either by having the driver launch
 * the program or by attaching to one that already runs; the id kept in session_ then goes into the
 * path of each page command. Those commands go through post() and get(), which turn a missing
 * answer or a status other than 200 into a runtime_error that also tells the program's state.
 * close() needs the driver still running, and the destructor calls it before the driver's process
 * goes.
 */
#include "support/webdriver.hpp"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/process_tree.hpp"

namespace zuv::testing {

using namespace std::chrono_literals;

int free_loopback_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 here, so the kernel picks an unused one at bind and getsockname reads it
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

WebDriverSession::WebDriverSession(const std::filesystem::path& program,
                                   const std::map<std::string, std::string>& environment,
                                   const std::filesystem::path& output_dir) {
    start_driver({}, environment, output_dir);
    // The driver itself launches the binary named here, which makes the program a child of the
    // driver; program_pid() and close() rely on that.
    const nlohmann::json capabilities = {
        {"capabilities",
         {{"alwaysMatch",
           {{"webkitgtk:browserOptions",
             {{"binary", program.string()},
              {"args", nlohmann::json::array({"--automation"})}}}}}}}};
    try {
        const nlohmann::json answer = post("/session", capabilities);
        session_ = answer.at("value").at("sessionId").get<std::string>();
    } catch (const std::runtime_error& error) {
        // What the driver and the program said (the program's output goes to the driver's).
        throw std::runtime_error(std::string(error.what()) +
                                 "; the driver's log: " + driver_->standard_error());
    }
}

WebDriverSession::WebDriverSession(const std::string& target, int program,
                                   const std::filesystem::path& output_dir)
    : program_(program) {
    // The environment is empty because it would reach only the driver: the program was started
    // elsewhere, and its pid is kept in program_.
    start_driver({"--target=" + target}, {}, output_dir);
    reconnect();
}

// The port is free when drawn but not held: a server of another test may take it before the
// driver listens, and the driver then ends at once ("Unable to listen"). A driver that ended is
// started again on a port drawn afresh; one that answers on its port and still runs is ours.
void WebDriverSession::start_driver(const std::vector<std::string>& extra_args,
                                    const std::map<std::string, std::string>& environment,
                                    const std::filesystem::path& output_dir) {
    constexpr int tries = 5;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        port_ = free_loopback_port();
        std::vector<std::string> args = {"--port=" + std::to_string(port_), "--host=127.0.0.1"};
        args.insert(args.end(), extra_args.begin(), extra_args.end());
        driver_ = std::make_unique<ChildProcess>("/usr/bin/WebKitWebDriver", args, environment,
                                                 output_dir);
        httplib::Client client("127.0.0.1", port_);
        bool ended = false;
        // A driver that ended also stops the wait, so that a lost port costs no full minute;
        // `ended` tells the two outcomes apart afterwards.
        const bool ready = eventually(
            [&] {
                if (!driver_->running()) {
                    ended = true;
                    return true;
                }
                // Any HTTP answer counts, whatever its status. The second running() check is for
                // an answer that came from another server on this port while our driver was
                // ending.
                return static_cast<bool>(client.Get("/status")) && driver_->running();
            },
            60s);
        if (ready && !ended) {
            return;
        }
        // Only an ended driver is worth another port. One that still runs but stays silent for the
        // whole wait fails at once, as does the fifth ended one.
        if (!ended || attempt == tries) {
            throw std::runtime_error("WebKitWebDriver did not start: " + driver_->standard_error());
        }
    }
}

void WebDriverSession::reconnect() {
    if (!session_.empty()) {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(30, 0);
        client.Delete("/session/" + session_); // the driver may have ended it already
        // Cleared before the new session is asked for, so that close() does not end a dead id if
        // none opens.
        session_.clear();
    }
    // The program serves automation once its web context is made, a moment after it starts.
    std::string refused;
    // Each refusal is taken as "not ready yet" and tried again; only the last one's text is kept
    // for the error.
    const bool opened = eventually(
        [&] {
            try {
                const nlohmann::json answer =
                    post("/session", {{"capabilities", nlohmann::json::object()}});
                session_ = answer.at("value").at("sessionId").get<std::string>();
                return true;
            } catch (const std::runtime_error& error) {
                refused = error.what();
                return false;
            }
        },
        60s);
    if (!opened) {
        throw std::runtime_error(refused + "; the driver's log: " + driver_->standard_error());
    }
}

WebDriverSession::~WebDriverSession() {
    try {
        close();
    } catch (const std::exception&) {
        // The driver goes with its process below.
    }
}

nlohmann::json WebDriverSession::post(const std::string& path, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", port_);
    // The driver answers a page load or a script only when it is done, so the wait must cover the
    // slowest step of a test.
    client.set_read_timeout(60, 0);
    const auto result = client.Post(path, body.dump(), "application/json");
    // A failed script names its start, so that the step that failed can be found.
    const std::string what =
        body.contains("script")
            ? path + " (script: " + body.at("script").get<std::string>().substr(0, 160) + ")"
            : path;
    if (!result) {
        throw std::runtime_error("WebDriver request failed: " + what + "; " + program_state());
    }
    // With exceptions off, a body that is not JSON gives a discarded value, and the error below
    // can still show the status and the raw text.
    nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    if (result->status != 200 || answer.is_discarded()) {
        throw std::runtime_error("WebDriver " + what + " answered " +
                                 std::to_string(result->status) + ": " + result->body + "; " +
                                 program_state());
    }
    return answer;
}

nlohmann::json WebDriverSession::get(const std::string& path) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    const auto result = client.Get(path);
    if (!result) {
        throw std::runtime_error("WebDriver GET failed: " + path + "; " + program_state());
    }
    if (result->status != 200) {
        throw std::runtime_error("WebDriver GET " + path + " answered " +
                                 std::to_string(result->status) + ": " + result->body + "; " +
                                 program_state());
    }
    return nlohmann::json::parse(result->body);
}

// An attached program is known by its pid; a launched one is looked up as the driver's first child
// that has not ended. Empty when the program is gone.
std::optional<int> WebDriverSession::program_pid() const {
    if (program_) {
        return process_ended(*program_) ? std::nullopt : program_;
    }
    for (const int child : children_of(driver_->pid())) {
        if (!process_ended(child)) {
            return child;
        }
    }
    return std::nullopt;
}

// Goes into each request error, so that a failed step shows whether the program ended or only lost
// a web process.
std::string WebDriverSession::program_state() const {
    const std::optional<int> program = program_pid();
    if (!program) {
        return "the program has ended";
    }
    const std::size_t web = web_processes_of(*program).size();
    return "the program runs (pid " + std::to_string(*program) + ") with " + std::to_string(web) +
           (web == 1 ? " web process" : " web processes");
}

// By default the driver answers once the page has loaded, so post()'s read timeout limits the load
// too.
void WebDriverSession::navigate(const std::string& url) {
    post("/session/" + session_ + "/url", {{"url", url}});
}

void WebDriverSession::refresh() {
    post("/session/" + session_ + "/refresh", nlohmann::json::object());
}

std::string WebDriverSession::current_url() {
    return get("/session/" + session_ + "/url").at("value").get<std::string>();
}

nlohmann::json WebDriverSession::window_rect() {
    return get("/session/" + session_ + "/window/rect").at("value");
}

namespace {

// The driver sends pictures in standard base64 (RFC 4648, with padding).
std::string decode_base64(const std::string& text) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    // Four characters carry three bytes; with padding this is slightly more than needed.
    bytes.reserve(text.size() / 4 * 3);
    unsigned int buffer = 0;
    int bits = 0;
    for (const char c : text) {
        // Padding ends the data. In "TWE=" two bits are left over after "Ma" and are dropped.
        if (c == '=') {
            break;
        }
        const auto value = alphabet.find(c);
        if (value == std::string_view::npos) {
            throw std::runtime_error("WebDriver screenshot is not base64");
        }
        // Each character adds 6 bits, and a byte leaves once 8 are there. For "TW" (19, 22) the
        // buffer is 19 * 64 + 22 = 1238 with 12 bits; 4 stay, and 1238 >> 4 = 77 is 'M'. Older
        // bits above the byte are masked off.
        buffer = (buffer << 6U) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> static_cast<unsigned int>(bits)) & 0xFFU));
        }
    }
    return bytes;
}

} // namespace

void WebDriverSession::screenshot(const std::filesystem::path& file) {
    const std::string png =
        decode_base64(get("/session/" + session_ + "/screenshot").at("value").get<std::string>());
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // A file that did not open fails the write as well, so one check covers both.
    if (!out) {
        throw std::runtime_error("could not write " + file.string());
    }
}

// The script is the body of a function: it must `return` a value for the test to get one.
nlohmann::json WebDriverSession::execute(const std::string& script) {
    return post("/session/" + session_ + "/execute/sync",
                {{"script", script}, {"args", nlohmann::json::array()}})
        .at("value");
}

// The driver passes a callback as the script's last argument, here arguments[0] since the list is
// empty, and answers with what the script gives to it.
nlohmann::json WebDriverSession::execute_async(const std::string& script) {
    return post("/session/" + session_ + "/execute/async",
                {{"script", script}, {"args", nlohmann::json::array()}})
        .at("value");
}

void WebDriverSession::choose_file(const std::string& selector, const std::filesystem::path& file) {
    const nlohmann::json found =
        post("/session/" + session_ + "/element", {{"using", "css selector"}, {"value", selector}})
            .at("value");
    // The element comes as an object with one fixed key of the WebDriver standard; taking the
    // first value avoids spelling that key out.
    const std::string element = found.begin().value().get<std::string>();
    // Text sent to a file input is taken as the path to choose. It is made absolute because the
    // program may have another working directory.
    post("/session/" + session_ + "/element/" + element + "/value",
         {{"text", std::filesystem::absolute(file).string()}});
}

void WebDriverSession::perform_key_actions(const nlohmann::json& actions) {
    post("/session/" + session_ + "/actions",
         {{"actions",
           nlohmann::json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", actions}}})}});
}

// The source id "mouse" is the same in each call, so the driver keeps the pointer's place from one
// call to the next.
void WebDriverSession::perform_mouse_actions(const nlohmann::json& actions) {
    post("/session/" + session_ + "/actions",
         {{"actions", nlohmann::json::array({{{"type", "pointer"},
                                              {"id", "mouse"},
                                              {"parameters", {{"pointerType", "mouse"}}},
                                              {"actions", actions}}})}});
}

void WebDriverSession::move_mouse_to(int x, int y) {
    perform_mouse_actions(nlohmann::json::array(
        {{{"type", "pointerMove"}, {"duration", 0}, {"origin", "viewport"}, {"x", x}, {"y", y}}}));
}

// Clicks where the last move_mouse_to() left the pointer.
void WebDriverSession::click_mouse() {
    perform_mouse_actions(nlohmann::json::array(
        {{{"type", "pointerDown"}, {"button", 0}}, {{"type", "pointerUp"}, {"button", 0}}}));
}

// Holds the keys together as a chord: for {A, B} it sends A down, B down, B up, A up, so a
// modifier given first covers the keys after it.
void WebDriverSession::press_keys(const std::vector<std::string>& keys) {
    nlohmann::json actions = nlohmann::json::array();
    for (const std::string& key : keys) {
        actions.push_back({{"type", "keyDown"}, {"value", key}});
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        actions.push_back({{"type", "keyUp"}, {"value", *key}});
    }
    perform_key_actions(actions);
}

// Unlike press_keys(), each key is released before the next goes down.
void WebDriverSession::type_text(std::string_view text) {
    nlohmann::json actions = nlohmann::json::array();
    for (std::size_t start = 0; start < text.size();) {
        // One character: its lead byte and the UTF-8 continuation bytes after it.
        std::size_t end = start + 1;
        // Continuation bytes have the form 10xxxxxx. In "aé" (61 C3 A9) the first key ends before
        // C3, and A9 & C0 = 80 joins A9 to C3 as the second.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
            ++end;
        }
        const std::string key(text.substr(start, end - start));
        actions.push_back({{"type", "keyDown"}, {"value", key}});
        actions.push_back({{"type", "keyUp"}, {"value", key}});
        start = end;
    }
    perform_key_actions(actions);
}

// Does nothing without a session, so a second call, such as the destructor's after a test closed
// it, is harmless.
void WebDriverSession::close() {
    if (session_.empty()) {
        return;
    }
    // The driver answers before the program has finished ending; a test that starts the
    // program again on the same folders must not meet the first one still saving its state.
    const std::vector<int> program = children_of(driver_->pid());
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30, 0);
    client.Delete("/session/" + session_);
    // Cleared before the wait, so that a close() that throws below is not repeated by the
    // destructor.
    session_.clear();
    const bool ended = eventually(
        [&] {
            for (const int pid : program) {
                if (!process_ended(pid)) {
                    return false;
                }
            }
            return true;
        },
        30s);
    if (!ended) {
        throw std::runtime_error("the program did not end with its session; the driver's log: " +
                                 driver_->standard_error());
    }
}

} // namespace zuv::testing

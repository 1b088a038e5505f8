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

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

int free_local_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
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

// The fields of /proc/<pid>/stat after the command's closing parenthesis: state, then ppid.
struct ProcessState {
    char state = '?';
    int parent = 0;
};

std::optional<ProcessState> process_state(const std::filesystem::path& stat_file) {
    std::ifstream in(stat_file);
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(name_end + 1));
    ProcessState state;
    fields >> state.state >> state.parent;
    return fields ? std::optional<ProcessState>(state) : std::nullopt;
}

// The processes the driver started: the program it drives.
std::vector<int> children_of(int parent) {
    std::vector<int> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::optional<ProcessState> state = process_state(entry.path() / "stat");
        if (state && state->parent == parent) {
            children.push_back(std::stoi(name));
        }
    }
    return children;
}

// Gone, or ended and not yet reaped by its parent.
bool process_ended(int pid) {
    const std::optional<ProcessState> state =
        process_state(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
    return !state || state->state == 'Z' || state->state == 'X';
}

// The kernel's short name of a process ("WebKitWebProces": at most 15 characters), or empty.
std::string command_name(int pid) {
    std::ifstream in(std::filesystem::path("/proc") / std::to_string(pid) / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

std::string pid_list(const std::vector<int>& pids) {
    std::string list;
    for (const int pid : pids) {
        list += (list.empty() ? "" : ", ") + std::to_string(pid);
    }
    return list;
}

} // namespace

// A web process that dies under a running script makes the driver answer "Could not parse script
// result", and the next call "session deleted because of page crash or hang"; a busy one answers
// late but answers. Which of the two a failed call met is told by the processes themselves.
int WebDriverSession::program_pid() const {
    if (program_ > 0) {
        return program_;
    }
    // Before the session has come up, the program is the driver's child, if it has one yet.
    const std::vector<int> children = children_of(driver_->pid());
    return children.empty() ? 0 : children.front();
}

std::vector<int> WebDriverSession::web_processes() const {
    std::vector<int> found;
    const int program = program_pid();
    if (program <= 0) {
        return found;
    }
    for (const int child : children_of(program)) {
        if (command_name(child).starts_with("WebKitWebProces")) {
            found.push_back(child);
        }
    }
    return found;
}

std::string WebDriverSession::processes_report() const {
    const int program = program_pid();
    if (program <= 0) {
        return "no program runs under the driver";
    }
    const std::string named = "the program (pid " + std::to_string(program) + ")";
    if (process_ended(program)) {
        return named + " has ended";
    }
    std::vector<int> running;
    std::vector<int> ended;
    for (const int child : web_processes()) {
        (process_ended(child) ? ended : running).push_back(child);
    }
    std::string report = named + " runs";
    if (running.empty()) {
        report += ", and no web process runs under it";
    } else {
        report += ", and its web process " + pid_list(running) + " runs";
    }
    if (!ended.empty()) {
        report += "; web process " + pid_list(ended) + " has ended";
    }
    return report;
}

std::string WebDriverSession::failure(const std::string& what) const {
    return what + " [" + processes_report() + "]";
}

WebDriverSession::WebDriverSession(const std::filesystem::path& program,
                                   const std::map<std::string, std::string>& environment,
                                   const std::filesystem::path& output_dir)
    : port_(free_local_port()) {
    driver_ = std::make_unique<ChildProcess>(
        "/usr/bin/WebKitWebDriver",
        std::vector<std::string>{"--port=" + std::to_string(port_), "--host=127.0.0.1"},
        environment, output_dir);
    httplib::Client client("127.0.0.1", port_);
    const bool ready = eventually([&] { return static_cast<bool>(client.Get("/status")); }, 60s);
    if (!ready) {
        throw std::runtime_error("WebKitWebDriver did not start: " + driver_->standard_error());
    }
    const nlohmann::json capabilities = {
        {"capabilities",
         {{"alwaysMatch",
           {{"webkitgtk:browserOptions",
             {{"binary", program.string()},
              {"args", nlohmann::json::array({"--automation"})}}}}}}}};
    try {
        const nlohmann::json answer = post("/session", capabilities);
        session_ = answer.at("value").at("sessionId").get<std::string>();
        // The driver has started the program it drives, and it is its only child.
        const std::vector<int> programs = children_of(driver_->pid());
        program_ = programs.size() == 1 ? programs.front() : 0;
    } catch (const std::runtime_error& error) {
        // What the driver and the program said (the program's output goes to the driver's).
        throw std::runtime_error(std::string(error.what()) +
                                 "; the driver's log: " + driver_->standard_error());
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
    client.set_read_timeout(60, 0);
    const auto result = client.Post(path, body.dump(), "application/json");
    // A failed script names its start, so that the step that failed can be found.
    const std::string what =
        body.contains("script")
            ? path + " (script: " + body.at("script").get<std::string>().substr(0, 160) + ")"
            : path;
    if (!result) {
        throw std::runtime_error(failure("WebDriver request failed: " + what));
    }
    nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    if (result->status != 200 || answer.is_discarded()) {
        throw std::runtime_error(failure("WebDriver " + what + " answered " +
                                         std::to_string(result->status) + ": " + result->body));
    }
    return answer;
}

nlohmann::json WebDriverSession::get(const std::string& path) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    const auto result = client.Get(path);
    if (!result) {
        throw std::runtime_error(failure("WebDriver GET failed: " + path));
    }
    if (result->status != 200) {
        throw std::runtime_error(failure("WebDriver GET " + path + " answered " +
                                         std::to_string(result->status) + ": " + result->body));
    }
    return nlohmann::json::parse(result->body);
}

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
    bytes.reserve(text.size() / 4 * 3);
    unsigned int buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') {
            break;
        }
        const auto value = alphabet.find(c);
        if (value == std::string_view::npos) {
            throw std::runtime_error("WebDriver screenshot is not base64");
        }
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
    if (!out) {
        throw std::runtime_error("could not write " + file.string());
    }
}

nlohmann::json WebDriverSession::execute(const std::string& script) {
    return post("/session/" + session_ + "/execute/sync",
                {{"script", script}, {"args", nlohmann::json::array()}})
        .at("value");
}

nlohmann::json WebDriverSession::execute_async(const std::string& script) {
    return post("/session/" + session_ + "/execute/async",
                {{"script", script}, {"args", nlohmann::json::array()}})
        .at("value");
}

void WebDriverSession::perform_key_actions(const nlohmann::json& actions) {
    post("/session/" + session_ + "/actions",
         {{"actions",
           nlohmann::json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", actions}}})}});
}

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

void WebDriverSession::click_mouse() {
    perform_mouse_actions(nlohmann::json::array(
        {{{"type", "pointerDown"}, {"button", 0}}, {{"type", "pointerUp"}, {"button", 0}}}));
}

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

void WebDriverSession::type_text(std::string_view text) {
    nlohmann::json actions = nlohmann::json::array();
    for (std::size_t start = 0; start < text.size();) {
        // One character: its lead byte and the UTF-8 continuation bytes after it.
        std::size_t end = start + 1;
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
        throw std::runtime_error(failure("the program did not end with its session") +
                                 "; the driver's log: " + driver_->standard_error());
    }
}

} // namespace zuv::testing

#pragma once
// A small WebDriver client for end-to-end tests: WebKitWebDriver starts the real program
// (which must accept --automation) and drives its window "main".

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.hpp"

namespace zuv::testing {

class WebDriverSession {
public:
    // Starts the driver with this environment (the program inherits it) and opens a session
    // on the program. Throws when either does not come up.
    WebDriverSession(const std::filesystem::path& program,
                     const std::map<std::string, std::string>& environment,
                     const std::filesystem::path& output_dir);
    ~WebDriverSession();
    WebDriverSession(const WebDriverSession&) = delete;
    WebDriverSession& operator=(const WebDriverSession&) = delete;

    // Opens `url` in the main view the way the driver's own navigation does, and comes back
    // once the page has loaded (or the navigation was refused).
    void navigate(const std::string& url);
    // The main view's current address, as the driver knows it.
    std::string current_url();
    // Reloads the main view's page the way the driver's own refresh does, and comes back once
    // the new page has loaded. A script's location.reload() may instead end the page while the
    // driver still waits for that script's answer.
    void refresh();

    // Runs a script body in the page; "return" gives the value.
    nlohmann::json execute(const std::string& script);
    // Runs a script body whose last argument is the callback that ends it.
    nlohmann::json execute_async(const std::string& script);

    // Keys as a keyboard sends them, to the element that has the focus: press_keys holds each
    // key down in turn and lets them go in reverse order (a chord: {control_key, "k"}), and
    // type_text presses and lets go one character after another.
    static constexpr std::string_view control_key = "\uE009";
    void press_keys(const std::vector<std::string>& keys);
    void type_text(std::string_view text);

    // The mouse as a hand moves it: to a point of the page's viewport (CSS pixels), where it
    // then rests, and a press and release of its main button where it rests.
    void move_mouse_to(int x, int y);
    void click_mouse();

    // The window's outer position and size: {x, y, width, height}.
    nlohmann::json window_rect();

    // Saves a PNG picture of the page's viewport to `file`, creating its folder.
    void screenshot(const std::filesystem::path& file);

    // Ends the session; the driver closes the program.
    void close();

    std::string driver_log() const { return driver_->standard_error(); }

    // The program the driver drives (0 before it has started) and the web processes under it
    // (WebKitWebProcess), ended ones not yet reaped included.
    int program_pid() const;
    std::vector<int> web_processes() const;
    // Whether the program and its web process still run, as a sentence; every failed driver call
    // says it.
    std::string processes_report() const;

private:
    std::string failure(const std::string& what) const;
    nlohmann::json post(const std::string& path, const nlohmann::json& body);
    nlohmann::json get(const std::string& path);
    void perform_key_actions(const nlohmann::json& actions);
    void perform_mouse_actions(const nlohmann::json& actions);

    int port_ = 0;
    std::string session_;
    std::unique_ptr<ChildProcess> driver_;
    int program_ = 0;
};

} // namespace zuv::testing

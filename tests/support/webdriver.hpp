#pragma once
// A small WebDriver client for end-to-end tests: WebKitWebDriver starts the real program
// (which must accept --automation) and drives its window "main".

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.hpp"

namespace zuv::testing {

// A free TCP port on 127.0.0.1.
int free_loopback_port();

class WebDriverSession {
public:
    // Starts the driver with this environment (the program inherits it) and opens a session
    // on the program. Throws when either does not come up.
    WebDriverSession(const std::filesystem::path& program,
                     const std::map<std::string, std::string>& environment,
                     const std::filesystem::path& output_dir);
    // Drives a program that runs already (pid `program`) and serves automation at `target`,
    // "127.0.0.1:PORT", as a program started with WEBKIT_INSPECTOR_SERVER set to it does.
    WebDriverSession(const std::string& target, int program,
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

    // Sets the file of the file input that the CSS selector finds first, the way a user's
    // choice in the file chooser does.
    void choose_file(const std::string& selector, const std::filesystem::path& file);

    // The window's outer position and size: {x, y, width, height}.
    nlohmann::json window_rect();

    // Saves a PNG picture of the page's viewport to `file`, creating its folder.
    void screenshot(const std::filesystem::path& file);

    // Ends the session; the driver closes the program.
    void close();
    // Opens a new session on the program driven through a target, once the driver has ended
    // the last one (as it does when the page's web process ends).
    void reconnect();

    std::string driver_log() const { return driver_->standard_error(); }

    // The program the driver started while it runs, and a line that says whether it and its
    // web processes still run (which every failed call of the driver adds to its error).
    std::optional<int> program_pid() const;
    std::string program_state() const;

private:
    void start_driver(const std::vector<std::string>& extra_args,
                      const std::map<std::string, std::string>& environment,
                      const std::filesystem::path& output_dir);
    nlohmann::json post(const std::string& path, const nlohmann::json& body);
    nlohmann::json get(const std::string& path);
    void perform_key_actions(const nlohmann::json& actions);
    void perform_mouse_actions(const nlohmann::json& actions);

    int port_ = 0;
    std::optional<int> program_; // the program driven through a target
    std::string session_;
    std::unique_ptr<ChildProcess> driver_;
};

} // namespace zuv::testing

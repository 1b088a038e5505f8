#pragma once

namespace zuv::app {

// Builds the application with the desktop shell and runs its event loop; the exit status.
int run(int argc, char** argv);

} // namespace zuv::app

/*
 * Wires the standard streams into run_cli and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/program_bindings.hpp"
#include "invoke_cli.hpp"

int main(int argc, char** argv) {
    // Skips argv[0], since run_cli expects no program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zuv::invoke::run_cli(args, zuv::app::program_bindings(), std::cout, std::cerr);
}

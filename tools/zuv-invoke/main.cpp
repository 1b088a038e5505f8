#include <iostream>
#include <string>
#include <vector>

#include "invoke_cli.hpp"
#include "app/program_bindings.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zuv::invoke::run_cli(args, zuv::dispatch::program_bindings(), std::cout, std::cerr);
}

/*
 * Hands the process arguments to zuv::app::run and exits with its result.
 */
#include "app/program/run.hpp"

int main(int argc, char** argv) { return zuv::app::run(argc, argv); }

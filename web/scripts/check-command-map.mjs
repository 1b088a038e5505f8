// Stops the web build and tests with a plain message when the command map has not been
// generated yet: it is written by the program's CMake build from the command table.
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const commandMap = resolve(dirname(fileURLToPath(import.meta.url)), '../src/ipc/generated/command-map.ts');

if (!existsSync(commandMap)) {
  console.error(
    [
      `The command map ${commandMap} has not been generated.`,
      "It is made from the program's command table by the CMake build; from the repository root run:",
      '  cmake -S . -B build-test -G Ninja && cmake --build build-test --target zuv_command_map',
      '(scripts/run-tests does this before it runs the web tests).',
    ].join('\n'),
  );
  process.exit(1);
}

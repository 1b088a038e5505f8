// Vitest for the interface's logic (tests/unit), no real browser. Files run under Node; a file
// that needs a DOM (rendering, document, window, storage) says `// @vitest-environment jsdom` on
// its first line, so the other files skip jsdom's set-up.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['tests/unit/**/*.test.ts', 'tests/unit/**/*.test.tsx'],
    environment: 'node',
    restoreMocks: true,
  },
});

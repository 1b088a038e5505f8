// Vitest for the interface's logic (tests/unit): a DOM from jsdom, no real browser.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['tests/unit/**/*.test.ts', 'tests/unit/**/*.test.tsx'],
    environment: 'jsdom',
    restoreMocks: true,
  },
});

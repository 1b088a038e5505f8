// A local ESLint rule: a file of one screen (src/screens/<subsystem>/…) may not import from
// another screen's folder. Relative import paths are resolved against the importing file;
// package imports are not screens. Files directly in src/screens belong to no screen.
import { fileURLToPath } from 'node:url';
import { importVisitors, partsBelow, resolvedSource } from './import-paths.js';

const SCREENS_ROOT = fileURLToPath(new URL('../src/screens', import.meta.url));

/** The subsystem folder of a path under src/screens, or null. */
function screenOf(file) {
  const parts = partsBelow(SCREENS_ROOT, file);
  return parts !== null && parts.length > 1 ? parts[0] : null;
}

export const screenImports = {
  meta: {
    type: 'problem',
    docs: { description: 'No screen imports another screen' },
    schema: [],
    messages: {
      otherScreen:
        'The {{from}} screen may not import from the {{to}} screen; share it through ui/, shell/ or ipc/ instead.',
    },
  },
  create(context) {
    const from = screenOf(context.filename);
    if (from === null) return {};
    return importVisitors((source) => {
      const target = resolvedSource(context.filename, source.value);
      const to = target === null ? null : screenOf(target);
      if (to !== null && to !== from) context.report({ node: source, messageId: 'otherScreen', data: { from, to } });
    });
  },
};

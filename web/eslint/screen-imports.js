// A local ESLint rule: a file of one screen (src/screens/<subsystem>/…) may not import from
// another screen's folder. Relative import paths are resolved against the importing file;
// package imports are not screens. Files directly in src/screens belong to no screen.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SCREENS_ROOT = fileURLToPath(new URL('../src/screens', import.meta.url));

/** The subsystem folder of a path under src/screens, or null. */
function screenOf(file) {
  const relative = path.relative(SCREENS_ROOT, file);
  if (relative === '' || relative.startsWith('..') || path.isAbsolute(relative)) return null;
  const parts = relative.split(path.sep);
  return parts.length > 1 ? parts[0] : null;
}

function resolvedSource(importer, source) {
  if (typeof source !== 'string') return null;
  if (!source.startsWith('.') && !path.isAbsolute(source)) return null;
  return path.resolve(path.dirname(importer), source);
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
    const check = (node) => {
      const source = node.source;
      if (!source || source.type !== 'Literal') return;
      const target = resolvedSource(context.filename, source.value);
      const to = target === null ? null : screenOf(target);
      if (to !== null && to !== from) context.report({ node: source, messageId: 'otherScreen', data: { from, to } });
    };
    return {
      ImportDeclaration: check,
      ExportAllDeclaration: check,
      ExportNamedDeclaration: check,
      ImportExpression: check,
    };
  },
};

export default { rules: { 'screen-imports': screenImports } };

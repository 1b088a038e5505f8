// Paths of the import rules: where an import statement's source points, and whether a file lies
// inside a folder. Relative sources are resolved against the importing file; package imports
// point nowhere in src/.
import path from 'node:path';

/** The absolute path a relative import source points to, or null for a package import. */
export function resolvedSource(importer, source) {
  if (typeof source !== 'string') return null;
  if (!source.startsWith('.') && !path.isAbsolute(source)) return null;
  return path.resolve(path.dirname(importer), source);
}

/** The path of a file below a folder, split into its parts; null when it lies outside. */
export function partsBelow(folder, file) {
  const relative = path.relative(folder, file);
  if (relative === '' || relative.startsWith('..') || path.isAbsolute(relative)) return null;
  return relative.split(path.sep);
}

/** The import statements' nodes whose `source` names another module. */
export function importVisitors(check) {
  const visit = (node) => {
    const source = node.source;
    if (source && source.type === 'Literal') check(source);
  };
  return {
    ImportDeclaration: visit,
    ExportAllDeclaration: visit,
    ExportNamedDeclaration: visit,
    ImportExpression: visit,
  };
}

// A local ESLint rule: only the interface's root reaches the screens. The root is the entry and
// the slot table that fills the slot contract with the screens (the `root` option, paths from
// web/); every other module of src/ outside the screens reads a screen through the contract,
// so no screen ever imports a module that imports it. Besides the root, a loader named in the
// `loaders` option may load a screen that is split off as a script of its own. Nothing outside
// the root imports a root module, and only the companion's own files import the companion.
// Imports between screens are the rule `screen-imports`'s concern.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { importVisitors, partsBelow, resolvedSource } from './import-paths.js';

const WEB_ROOT = fileURLToPath(new URL('..', import.meta.url));
const SCREENS = path.join(WEB_ROOT, 'src', 'screens');
const COMPANION = path.join(WEB_ROOT, 'src', 'companion');

/** A module's path without its script extension: `./slots` and `./slots.tsx` name one module. */
function moduleId(file) {
  return file.replace(/\.[cm]?[jt]sx?$/, '');
}

function moduleIds(files) {
  return new Set((files ?? []).map((file) => moduleId(path.resolve(WEB_ROOT, file))));
}

const listOfFiles = { type: 'array', items: { type: 'string' }, uniqueItems: true };

export const appRootImports = {
  meta: {
    type: 'problem',
    docs: { description: 'Only the interface root imports the screens and the slot table' },
    schema: [
      {
        type: 'object',
        properties: { root: listOfFiles, loaders: listOfFiles },
        required: ['root'],
        additionalProperties: false,
      },
    ],
    messages: {
      screen: 'Only the interface root ({{root}}) imports a screen; read it through the slot contract (shell/frame/slot-contract).',
      companion: 'Only the interface root ({{root}}) imports the companion; read it through the slot contract (shell/frame/slot-contract).',
      rootModule: 'Only the interface root imports {{module}}; import the slot contract (shell/frame/slot-contract) instead.',
    },
  },
  create(context) {
    const options = context.options[0] ?? {};
    const root = moduleIds(options.root);
    const loaders = moduleIds(options.loaders);
    const importer = moduleId(context.filename);
    if (root.has(importer)) return {};
    const inScreens = partsBelow(SCREENS, context.filename) !== null;
    const inCompanion = partsBelow(COMPANION, context.filename) !== null;
    const rootNames = (options.root ?? []).join(', ');
    return importVisitors((source) => {
      const target = resolvedSource(context.filename, source.value);
      if (target === null) return;
      if (root.has(moduleId(target))) {
        const module = path.relative(WEB_ROOT, target);
        context.report({ node: source, messageId: 'rootModule', data: { module } });
        return;
      }
      if (loaders.has(importer)) return;
      if (!inScreens && partsBelow(SCREENS, target) !== null) {
        context.report({ node: source, messageId: 'screen', data: { root: rootNames } });
      } else if (!inCompanion && partsBelow(COMPANION, target) !== null) {
        context.report({ node: source, messageId: 'companion', data: { root: rootNames } });
      }
    });
  },
};

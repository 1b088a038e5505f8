// @vitest-environment node
// The import rules of src/, run through ESLint's Node API on planted files (linted as text at
// paths that need not exist): no screen imports another screen, only the interface's root
// imports the screens, the companion and the slot table, and only src/ipc/ touches the desktop
// shell. The real tree passes them.
import { resolve } from 'node:path';
import { ESLint } from 'eslint';
import { describe, expect, it } from 'vitest';

const WEB_ROOT = resolve(__dirname, '../../..');
const eslint = new ESLint({ cwd: WEB_ROOT });

async function firedRules(file: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(code, { filePath: resolve(WEB_ROOT, file) });
  const rules = (result?.messages ?? []).map((message) => message.ruleId ?? `fatal: ${message.message}`);
  return [...new Set(rules)].sort();
}

type Case = readonly [what: string, file: string, code: string, rules: readonly string[]];

const SCREEN = 'zuv/screen-imports';
const ROOT = 'zuv/app-root-imports';
const IMPORTS = 'no-restricted-imports';
const SYNTAX = 'no-restricted-syntax';
const GLOBALS = 'no-restricted-globals';

const cases: Case[] = [
  ['a screen imports a sibling screen', 'src/screens/agents/page.tsx', "export { list } from '../catalog/list';", [SCREEN]],
  [
    'a nested screen file imports another screen',
    'src/screens/agents/parts/row.tsx',
    "import { list } from '../../catalog/list';\nexport const row = list;",
    [SCREEN],
  ],
  [
    'a screen reaches another screen from src',
    'src/screens/agents/page.tsx',
    "export * from '../../screens/site_market/shelf';",
    [SCREEN],
  ],
  ['a screen loads another screen lazily', 'src/screens/agents/page.tsx', "export const page = import('../catalog/page');", [SCREEN]],
  ['a screen imports its own files', 'src/screens/agents/page.tsx', "export { row } from './parts/row';", []],
  [
    'a screen imports the widget kit and the command-call layer',
    'src/screens/agents/page.tsx',
    "export { button } from '../../ui/button';\nexport { desktopApi } from '../../ipc';",
    [],
  ],
  ['the screen registry imports screens', 'src/screens/index.ts', "export { page } from './agents/page';", []],
  [
    'a shell module imports a screen',
    'src/shell/frame/planted.tsx',
    "export { LibraryScreen } from '../../screens/catalog/browse/library-screen';",
    [ROOT],
  ],
  ['a shell module loads a screen lazily', 'src/shell/topbar/planted.ts', "export const page = import('../../screens/agents/page');", [ROOT]],
  [
    'a shell module takes a screen type or stylesheet',
    'src/shell/settings/planted.ts',
    "import '../../screens/source/source.css';\nimport type { Release } from '../../screens/app-update/update-types';\nexport type Shown = Release;",
    [ROOT],
  ],
  ['a module outside the shell imports a screen', 'src/ui/planted.ts', "export { page } from '../screens/agents/page';", [ROOT]],
  ['a shell module imports the companion', 'src/shell/frame/planted.ts', "export { brain } from '../../companion/brain';", [ROOT]],
  ['a screen imports the companion', 'src/screens/agents/page.tsx', "export { brain } from '../../companion/brain';", [ROOT]],
  ['the companion imports its own files', 'src/companion/planted.ts', "export { brain } from './brain';", []],
  [
    'a screen imports the slot table',
    'src/screens/agents/page.tsx',
    "import { slots } from '../../shell/frame/slots';\nexport const table = slots;",
    [ROOT],
  ],
  ['a shell module imports the slot table by file name', 'src/shell/topbar/planted.ts', "export { slots } from '../frame/slots.tsx';", [ROOT]],
  ['a screen reads the slot contract', 'src/screens/agents/page.tsx', "export { useSlots } from '../../shell/frame/slot-contract';", []],
  [
    'the slot table imports screens and the companion',
    'src/shell/frame/slots.tsx',
    "export { page } from '../../screens/agents/page';\nexport { CompanionRootSlot } from '../../companion/companion-root';",
    [],
  ],
  ['the entry imports the slot table', 'src/main.tsx', "export { slots } from './shell/frame/slots';", []],
  ['the source loader loads its screen', 'src/shell/frame/source-screen.ts', "export const screen = import('../../screens/source/source-detail');", []],
  ['the source loader imports the slot table', 'src/shell/frame/source-screen.ts', "export { slots } from './slots';", [ROOT]],
  ['a module imports the shell adapter', 'src/catalog/planted.ts', "export { invoke } from '../ipc/shell-adapter';", [IMPORTS]],
  [
    'a screen imports the shell adapter by file name',
    'src/screens/agents/page.tsx',
    "import type { ShellBridge } from '../../ipc/shell-adapter.ts';\nexport type Bridge = ShellBridge;",
    [IMPORTS],
  ],
  ['a module loads the shell adapter lazily', 'src/main-planted.tsx', "export const shell = import('./ipc/shell-adapter');", [SYNTAX]],
  ['a module reads the page bridge', 'src/main-planted.tsx', 'export const shell = window.__ZUV_SHELL__;', [SYNTAX]],
  ['a module reads the page bridge by key', 'src/theme/planted.ts', "export const shell = window['__ZUV_SHELL__'];", [SYNTAX]],
  ['a module destructures the page bridge', 'src/theme/planted.ts', 'export const { __ZUV_SHELL__: shell } = window;', [SYNTAX]],
  ['a module names the bridge as a global', 'src/theme/planted.ts', 'export const shell = __ZUV_SHELL__;', [GLOBALS]],
  [
    'the command-call layer touches the shell',
    'src/ipc/planted.ts',
    "export { invoke } from './shell-adapter';\nexport const shell = window.__ZUV_SHELL__;",
    [],
  ],
];

// Loading the TypeScript parser takes a few seconds on a busy machine.
describe('import rules of src', { timeout: 30_000 }, () => {
  it.each(cases)('%s', async (_what, file, code, rules) => {
    expect(await firedRules(file, code)).toEqual([...rules].sort());
  });

  // Parsing the whole tree: seconds alone, far longer beside other work on a busy machine.
  it('passes on the real tree', { timeout: 120_000 }, async () => {
    // These rules alone: the whole configuration is the lint command's, and linting the tree with
    // it takes twice as long.
    const checked = new Set([SCREEN, ROOT, IMPORTS, SYNTAX, GLOBALS]);
    const results = await new ESLint({ cwd: WEB_ROOT, ruleFilter: ({ ruleId }) => checked.has(ruleId) }).lintFiles(['src']);
    const problems = results.flatMap((result) =>
      result.messages.map((message) => `${result.filePath}:${message.line} ${message.ruleId ?? ''} ${message.message}`),
    );
    expect(problems).toEqual([]);
    expect(results.length).toBeGreaterThan(10);
  });
});

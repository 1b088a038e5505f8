// Vitest for the interface's logic (tests/unit), no real browser. Files run under Node; a file
// that needs a DOM (rendering, document, window, storage) says `// @vitest-environment jsdom` on
// its first line, so the other files skip jsdom's set-up.
//
// The files run in three groups, so that each pays only the set-up it needs:
// - the Node files share their workers' module graphs (no fresh worker per file): they keep
//   no state between files — each test builds its own stores and fakes, and fake timers are
//   put back after each test — and they pass in any order of files in one worker;
// - the DOM files each get a worker of their own: rendering leaves state in React and in the
//   document's modules that a later file would see;
// - files that change the process itself (its time zone through TZ, which a worker thread
//   cannot), or replace modules for other imports (vi.mock, vi.doMock), get a process or worker of
//   their own as well.
// Worker threads start far sooner than processes. Vitest keeps one core free for itself by
// default; its main process mostly waits on the workers, so there is a worker for every core.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

const root = 'tests/unit';

function testFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return testFiles(path);
    return /\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

const files = testFiles(root).map((path) => ({ path, text: readFileSync(path, 'utf8') }));
const needsDom = (text: string) => text.startsWith('// @vitest-environment jsdom');
const changesProcess = (text: string) => /process\.env\.TZ\s*=/.test(text);
const replacesModules = (text: string) => /\bvi\.(mock|doMock|resetModules)\(/.test(text);

const ownProcess = files.filter((file) => changesProcess(file.text));
const ownWorker = files.filter((file) => !changesProcess(file.text) && (needsDom(file.text) || replacesModules(file.text)));
const shared = files.filter((file) => !ownProcess.includes(file) && !ownWorker.includes(file));
const paths = (group: typeof files) => group.map((file) => file.path);

export default defineConfig({
  test: {
    environment: 'node',
    restoreMocks: true,
    maxWorkers: availableParallelism(),
    minWorkers: availableParallelism(),
    pool: 'threads',
    projects: [
      { extends: true, test: { name: 'logic', include: paths(shared), isolate: false } },
      { extends: true, test: { name: 'dom', include: paths(ownWorker) } },
      { extends: true, test: { name: 'process', include: paths(ownProcess), pool: 'forks' } },
    ],
  },
});

// The browser preview's sample of the embedded catalogue, made at build time from
// data/catalog.json: 244 items that, with the 16 official picks the preview puts in front, make
// the 260 tools the preview shows. The sample holds both kinds, every install recipe shape
// (GitHub skill, MCP server over HTTP, MCP server started by a command, a registry skill whose
// recipe the preview derives, an item without recipe), the star counts at their edges (none,
// zero, the largest), every category, and every item the interface's editorial data names; the
// rest is spread evenly over the catalogue. The interface's editorial data is the editorial
// summaries, the curated Today stories (by id) and the workflow sets (by item name). The same
// input gives the same bytes.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

export const PREVIEW_SIZE = 244;

const DATA = resolve(import.meta.dirname, '../../data');
const STORIES = resolve(import.meta.dirname, '../src/screens/catalog/stories/stories.json');
const WORKFLOW_SETS = resolve(import.meta.dirname, '../src/catalog/data/workflow-sets.json');

/** The ids the curated stories name and the item names the workflow sets name, each once. */
export function readEditorialNames(stories = STORIES, workflowSets = WORKFLOW_SETS) {
  const storyData = JSON.parse(readFileSync(stories, 'utf8'));
  const setData = JSON.parse(readFileSync(workflowSets, 'utf8'));
  return {
    ids: [...new Set(storyData.flatMap((story) => story.items))],
    names: [...new Set(setData.flatMap((set) => set.steps.flatMap((step) => step.items)))],
  };
}

function recipeShape(item) {
  const recipe = item.install;
  if (recipe === null || typeof recipe !== 'object') {
    return /^https:\/\/clawhub\.ai\/[A-Za-z0-9_-]{1,64}\/skills\/[a-z0-9-]{1,64}$/.test(item.source) && item.type === 'skill'
      ? 'registry'
      : 'none';
  }
  if (recipe.kind === 'mcp') {
    const config = recipe.config ?? {};
    if (typeof config.url === 'string') return 'mcp-http';
    if (typeof config.command === 'string') return 'mcp-command';
    return 'mcp-other';
  }
  return recipe.kind === 'skill' && typeof recipe.repo === 'string' ? 'github' : 'skill-other';
}

/** The (repository, name) pairs of the editorial summaries. */
function editorialPairs(summaries) {
  return Object.entries(summaries).flatMap(([repo, names]) =>
    typeof names === 'object' && names !== null ? Object.keys(names).map((name) => [repo, name]) : [],
  );
}

/** The sample, in catalogue order. */
export function samplePreviewCatalog(catalog, summaries, size = PREVIEW_SIZE, editorial = readEditorialNames()) {
  const items = catalog.items.filter((item) => !item.id.startsWith('zuv-pick:'));
  const chosen = new Set();
  const take = (index) => {
    if (index >= 0 && chosen.size < size) chosen.add(index);
  };
  const first = (test) => items.findIndex(test);

  for (const [repo, name] of editorialPairs(summaries)) take(first((item) => item.repo === repo && item.name === name));
  for (const id of editorial.ids) take(first((item) => item.id === id));
  for (const name of editorial.names) take(first((item) => item.name.toLowerCase() === name));
  for (const type of ['skill', 'mcp']) take(first((item) => item.type === type));
  for (const shape of ['github', 'mcp-http', 'mcp-command', 'registry', 'none']) take(first((item) => recipeShape(item) === shape));
  const categories = [...new Set(items.map((item) => item.category))].sort();
  for (const category of categories) take(first((item) => item.category === category));
  take(first((item) => item.stars === undefined));
  take(first((item) => item.stars === 0));
  let largest = -1;
  items.forEach((item, index) => {
    if (item.stars !== undefined && (largest < 0 || item.stars > (items[largest].stars ?? 0))) largest = index;
  });
  take(largest);

  // The rest evenly over the catalogue, stepping past items already taken.
  const rest = items.map((_, index) => index).filter((index) => !chosen.has(index));
  const wanted = size - chosen.size;
  for (let step = 0; step < wanted && rest.length > 0; step += 1) {
    take(rest[Math.floor((step * rest.length) / wanted)]);
  }
  const sample = [...chosen].sort((a, b) => a - b).map((index) => items[index]);
  return { generatedAt: catalog.generatedAt, source: catalog.source, items: sample };
}

/** The preview catalogue's file text from the data folder. */
export function previewCatalogText(dataFolder = DATA) {
  const catalog = JSON.parse(readFileSync(resolve(dataFolder, 'catalog.json'), 'utf8'));
  const summaries = JSON.parse(readFileSync(resolve(dataFolder, 'editorial-summaries.json'), 'utf8'));
  return `${JSON.stringify(samplePreviewCatalog(catalog, summaries))}\n`;
}

/** A Vite plugin that serves the file in development and emits it with every build. */
export function previewCatalogPlugin() {
  const fileName = 'preview-catalog.json';
  return {
    name: 'zuv-preview-catalog',
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        if (!request.url?.endsWith(`/${fileName}`)) return next();
        response.setHeader('Content-Type', 'application/json');
        response.end(previewCatalogText());
      });
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName, source: previewCatalogText() });
    },
  };
}

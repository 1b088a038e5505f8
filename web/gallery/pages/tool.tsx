// The tool dialog and the tool page for the items of the catalogue fixture. `?item=` picks the
// item (pinned, registry, remote, live, plain, setup, commands, library), `?view=dialog|page`
// the view, `?agents=0|1|2|all` how many of the gallery's agents are detected and
// `?load=fail|slow` how the tool page's source screen loads.
import { useState } from 'react';
import { useLanguage } from '../../src/i18n';
import type { Agent } from '../../src/ipc';
import { isDesktop } from '../../src/ipc';
import { ToolDialog } from '../../src/screens/catalog/tool/tool-dialog';
import { ToolPage } from '../../src/screens/catalog/tool/tool-page';
import { loadSourceScreen } from '../../src/shell/frame/source-screen';
import { GALLERY_AGENTS } from '../fixtures/agents';
import { TOOL_ITEMS, type ToolItemKey } from '../fixtures/catalog';
import { useGalleryInstall } from '../parts/gallery-install';
import type { GalleryPage } from '../page';

function choice<T extends string>(name: string, allowed: readonly T[], fallback: T): T {
  const value = new URLSearchParams(location.search).get(name);
  return allowed.find((entry) => entry === value) ?? fallback;
}

function agentsFor(count: string): Agent[] {
  if (count === 'all') return GALLERY_AGENTS;
  const keep = Number(count);
  let seen = 0;
  return GALLERY_AGENTS.map((agent) => {
    if (!agent.detected) return agent;
    seen += 1;
    return seen <= keep ? agent : { ...agent, detected: false };
  });
}

function never(): Promise<never> {
  return new Promise(() => undefined);
}

function ToolGalleryPage() {
  useLanguage();
  const [key] = useState<ToolItemKey>(() => choice('item', Object.keys(TOOL_ITEMS) as ToolItemKey[], 'pinned'));
  const [view, setView] = useState(() => choice('view', ['dialog', 'page'], 'dialog'));
  const [agents] = useState(() => agentsFor(choice('agents', ['0', '1', '2', 'all'], '2')));
  const [load] = useState(() => {
    const how = choice('load', ['fail', 'slow', 'real'], 'real');
    if (how === 'fail') return () => Promise.reject(new Error('The chunk could not load.'));
    if (how === 'slow') return never;
    return loadSourceScreen;
  });
  const [favorite, setFavorite] = useState(false);
  const [section, setSection] = useState('overview');
  const item = TOOL_ITEMS[key];
  const install = useGalleryInstall(item, { agents, native: isDesktop });
  return (
    <div className="gl-tool" data-view={view}>
      <output className="gl-tool-log" data-log={install.asked.join(' ')} />
      {view === 'page' ? (
        <ToolPage
          item={item}
          install={install}
          favorite={favorite}
          onFavorite={() => setFavorite(!favorite)}
          section={section}
          onSection={setSection}
          onBack={() => setView('dialog')}
          onReadGuide={() => setSection('overview')}
          load={load}
        />
      ) : (
        <ToolDialog
          open
          item={item}
          install={install}
          favorite={favorite}
          onFavorite={() => setFavorite(!favorite)}
          onClose={() => setView('page')}
          onFullDetails={() => setView('page')}
          recipeStatus="idle"
        />
      )}
    </div>
  );
}

export const page: GalleryPage = {
  id: 'tool',
  title: 'Tool',
  order: 46,
  render: () => <ToolGalleryPage />,
};

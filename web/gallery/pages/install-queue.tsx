// The install screens in the frame: a stand-in Browse page whose buttons add tools to the install
// queue or install them with the default agent (the pick-agent dialog when none is set), the
// queue sheet, the pick-agent dialog and the island in the top bar. In the desktop shell (the
// browser tests' fake one) installs go to "install_item"; in a plain browser nothing installs.
import type { Item } from '../../src/ipc/types';
import type { ScreenSlotProps } from '../../src/shell/frame/slots';
import type { GalleryPage } from '../page';
import { FrameStandIn } from '../parts/frame-stand-ins';
import './frame.css';

function tool(id: string, name: string, fields: Partial<Item>): Item {
  return { id, name, description: `${name}, a stand-in.`, type: 'skill', author: 'acme', repo: '', source: '', tags: [], install: { kind: 'skill' }, featured: false, license: null, category: '', ...fields };
}

export const QUEUE_TOOLS: readonly Item[] = [
  tool('gallery-notes', 'Release notes writer', { repo: 'acme/release-notes', source: 'https://github.com/acme/release-notes' }),
  tool('gallery-bridge', 'Postgres bridge', { type: 'mcp', install: { kind: 'mcp', config: { command: 'pg-bridge' } } }),
  tool('gallery-long', 'A tool with a very long name that keeps going: Extraordinarily-Comprehensive-Repository-Maintenance-Assistant', {}),
  tool('gallery-plain', 'Hand-installed notes', { install: null }),
];

interface LibraryActions {
  addToCart: (items: readonly Item[]) => void;
  installOne: (item: Item) => void;
}

function QueueLibrary({ library }: ScreenSlotProps) {
  const actions = library as LibraryActions;
  return (
    <section className="gl-frame-page" aria-label="Browse stand-in">
      {QUEUE_TOOLS.map((item) => (
        <div key={item.id} className="gl-frame-row" data-tool={item.id}>
          <button type="button" className="gl-frame-card" onClick={() => actions.addToCart([item])}>
            Queue {item.name}
          </button>
          <button type="button" className="gl-frame-card" onClick={() => actions.installOne(item)}>
            Install {item.name}
          </button>
        </div>
      ))}
      <button type="button" className="gl-frame-card" onClick={() => actions.addToCart(QUEUE_TOOLS)}>
        Queue every tool
      </button>
    </section>
  );
}

export const page: GalleryPage = {
  id: 'install-queue',
  title: 'Install queue',
  order: 42,
  render: () => <FrameStandIn overrides={{ LibraryScreen: QueueLibrary }} />,
};

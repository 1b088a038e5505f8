// The interface frame with stand-ins in its slots: a long Browse page of item buttons, a quick
// view with "Full details", a tool page with an install rail, and a Collections page whose three
// sections are anchors. The busy variant adds a running install and unread messages.
import { useState } from 'react';
import type { Item } from '../../src/ipc/types';
import type { SessionSnapshot, SessionStore } from '../../src/ipc/session-store';
import { InterfaceFrame } from '../../src/shell';
import { slots, SlotsProvider, type DialogSlotProps, type ScreenSlotProps, type Slots } from '../../src/shell/frame/slots';
import type { InstallJob, InstallSummary } from '../../src/shell/topbar/install-summary';
import { Button, Dialog } from '../../src/ui';

function item(id: string, name: string, fields: Partial<Item>): Item {
  return { id, name, description: `${name}, a stand-in.`, type: 'skill', author: '', repo: '', source: '', tags: [], install: null, featured: false, license: null, category: '', ...fields };
}

export const STAND_IN_ITEMS: readonly Item[] = [
  item('gallery-notes', 'Release notes writer', { author: 'acme', repo: 'acme/release-notes', source: 'https://github.com/acme/release-notes', install: { kind: 'skill' } }),
  item('gallery-bridge', 'Postgres bridge', { author: 'dbtools', source: 'https://dbtools.example/bridge', type: 'mcp' }),
];

function LibraryStandIn({ openItem }: ScreenSlotProps) {
  const open = openItem as (item: Item) => void;
  return (
    <section className="gl-frame-page" aria-label="Browse stand-in">
      {Array.from({ length: 12 }, (_, row) => (
        <div key={row} className="gl-frame-row">
          {STAND_IN_ITEMS.map((entry) => (
            <button key={entry.id} type="button" className="gl-frame-card" data-row={row} onClick={() => open(entry)}>
              Open {entry.name} ({row + 1})
            </button>
          ))}
        </div>
      ))}
    </section>
  );
}

function CollectionsStandIn() {
  return (
    <div className="gl-frame-page">
      {[
        ['collections-picks', 'Staff picks'],
        ['collections-bundles', 'Bundles'],
        ['collections-plans', 'Plans'],
      ].map(([id, title]) => (
        <section key={id} id={id} className="gl-frame-section">
          <h2>{title}</h2>
        </section>
      ))}
    </div>
  );
}

function QuickViewStandIn({ open, onClose, item: given, onFullDetails }: DialogSlotProps) {
  const shown = given as Item | null;
  return (
    <Dialog
      open={open}
      onClose={onClose}
      title={shown?.name ?? ''}
      footer={
        <Button variant="primary" onClick={() => shown && (onFullDetails as (item: Item) => void)(shown)}>
          Full details
        </Button>
      }
    >
      <p>{shown?.description}</p>
    </Dialog>
  );
}

function ToolPageStandIn({ item: given, section, onBack }: ScreenSlotProps) {
  const shown = given as Item;
  return (
    <article className="gl-frame-page gl-frame-tool" data-section={String(section)}>
      <h1>{shown.name}</h1>
      <p>Section: {String(section)}</p>
      <button type="button" onClick={onBack as () => void}>
        Back from the page
      </button>
      <div className="dt-hero-rail">
        <button type="button" className="dt-primary">
          Install now
        </button>
        <label>
          <input type="checkbox" className="dt-agent-check" disabled /> Claude Code
        </label>
        <label>
          <input type="checkbox" className="dt-agent-check" /> Codex
        </label>
      </div>
      <div className="gl-frame-filler" />
    </article>
  );
}

function IslandStandIn({ summary }: ScreenSlotProps) {
  const shown = summary as InstallSummary;
  return <span className="gl-frame-island">{shown.kind === 'installing' ? `Installing ${shown.job.itemId}` : shown.kind}</span>;
}

const SIGNED_IN: SessionSnapshot = {
  status: 'signed-in',
  user: { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' },
  me: null,
  error: null,
  protected: true,
};

// Signed in for good: the gallery's frame never asks the site.
const notInTheGallery = () => Promise.reject(new Error('The gallery has no site.'));
const signedIn: SessionStore = {
  snapshot: () => SIGNED_IN,
  start: () => undefined,
  subscribe: () => () => undefined,
  refresh: async () => undefined,
  signIn: async () => true,
  signUp: async () => true,
  logout: async () => undefined,
  verify: notInTheGallery,
  resend: async () => undefined,
  changeAccount: notInTheGallery,
  gate: () => null,
};

const RUNNING: { jobs: readonly InstallJob[]; cartCount: number } = {
  jobs: [{ id: 'job-1', itemId: 'gallery-notes', agentId: 'claude', status: 'running', stage: 'download' }],
  cartCount: 2,
};
const UNREAD = { communities: 2, dm: 1 };

const standIns: Partial<Slots> = {
  LibraryScreen: LibraryStandIn,
  CollectionsScreen: CollectionsStandIn,
  ItemQuickView: QuickViewStandIn,
  ToolPage: ToolPageStandIn,
  useToolInstall: (shown) => (shown ? { state: shown.install ? { kind: 'select' } : { kind: 'source' }, install: () => undefined } : null),
};

const busyStandIns: Partial<Slots> = {
  ...standIns,
  InstallIsland: IslandStandIn,
  useInstallJobs: () => RUNNING,
  useUnreadCounts: () => UNREAD,
};

export function FrameStandIn({ busy = false, overrides = {} }: { busy?: boolean; overrides?: Partial<Slots> }) {
  const [table] = useState<Slots>(() => ({ ...slots, ...(busy ? busyStandIns : standIns), ...overrides }));
  return (
    <SlotsProvider value={table}>
      <InterfaceFrame session={signedIn} />
    </SlotsProvider>
  );
}

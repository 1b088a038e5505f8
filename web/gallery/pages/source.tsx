// The source screen as the tool page shows it, for a pinned GitHub skill, a skills registry
// skill and an MCP registry server. `?item=github|clawhub|mcp` picks the item and
// `?reader=preview|sample|shell` the answers: the browser preview's, the page's own sample
// answers, or the desktop shell's (the default inside a fake desktop). The bar stands in for
// the dock, the tool page's install rail is a plain button.
import { useState } from 'react';
import './source.css';
import { pickText, useLanguage } from '../../src/i18n';
import { isDesktop, previewSourceAnswer, type Item } from '../../src/ipc';
import { SourceDetail } from '../../src/screens/source';
import { toolSections } from '../../src/shell/frame/tool-page';
import type { SourceReader } from '../../src/screens/source/source-data';
import { Button } from '../../src/ui';
import { SOURCE_ITEMS, type SourceItemKey, sampleAnswer } from '../fixtures/source';
import type { GalleryPage } from '../page';

type ReaderKind = 'preview' | 'sample' | 'shell';

function addressChoice<T extends string>(name: string, allowed: readonly T[], fallback: T): T {
  const value = new URLSearchParams(location.search).get(name);
  return allowed.find((entry) => entry === value) ?? fallback;
}

function readerFor(kind: ReaderKind, item: Item): { read?: SourceReader; live?: boolean } {
  if (kind === 'shell') return {};
  if (kind === 'preview') return { read: (_id, section, path = '') => Promise.resolve(previewSourceAnswer(item, section, path)), live: false };
  return {
    read: (id, section, path = '', revision = '', page = 1, refresh = false) => {
      const answer = sampleAnswer({ id, section, path, revision, page, refresh });
      return 'value' in answer ? Promise.resolve(answer.value) : Promise.reject(answer.error);
    },
    live: true,
  };
}

function SourcePage() {
  useLanguage();
  const [key, setKey] = useState<SourceItemKey>(() => addressChoice('item', ['github', 'clawhub', 'mcp'], 'github'));
  const [reader] = useState<ReaderKind>(() => addressChoice('reader', ['preview', 'sample', 'shell'], isDesktop ? 'shell' : 'sample'));
  const [section, setSection] = useState('overview');
  const [favorite, setFavorite] = useState(false);
  const [railVisible, setRailVisible] = useState<boolean | null>(null);
  const item = SOURCE_ITEMS[key];
  const choose = (next: SourceItemKey) => {
    setKey(next);
    setSection('overview');
  };
  return (
    <div className="gl-source" data-reader={reader}>
      <div className="gl-source-bar">
        <nav className="gl-source-items" aria-label="Items">
          {(Object.keys(SOURCE_ITEMS) as SourceItemKey[]).map((entry) => (
            <button key={entry} type="button" data-gallery-item={entry} aria-pressed={entry === key} onClick={() => choose(entry)}>
              {SOURCE_ITEMS[entry].name}
            </button>
          ))}
        </nav>
        <nav className="gl-source-dock" aria-label={pickText('Tool', 'Araç')}>
          {toolSections(item).map((entry) => (
            <button key={entry.id} type="button" data-dock-section={entry.id} aria-pressed={entry.id === section} onClick={() => setSection(entry.id)}>
              {entry.label}
            </button>
          ))}
        </nav>
        <output className="gl-source-rail-state" data-rail-visible={railVisible === null ? 'unknown' : String(railVisible)}>
          rail {railVisible === null ? '?' : railVisible ? 'visible' : 'hidden'}
        </output>
      </div>
      <SourceDetail
        key={item.id}
        item={item}
        favorite={favorite}
        onToggleFavorite={() => setFavorite(!favorite)}
        section={section}
        onSection={setSection}
        rail={
          <Button variant="primary" className="dt-primary" block>
            {pickText('Install', 'Kur')}
          </Button>
        }
        onRailVisible={setRailVisible}
        {...readerFor(reader, item)}
      />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'source',
  title: 'Source',
  order: 50,
  render: () => <SourcePage />,
};

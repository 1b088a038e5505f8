// Catalogue items for tests: the least fields set, the rest defaulted.
import type { Item, PickInfo } from '../../../src/ipc/types';

export function makeItem(fields: Partial<Item> & { id: string }): Item {
  return {
    name: fields.id,
    description: '',
    type: 'skill',
    author: '',
    repo: '',
    source: 'https://github.com/example/example',
    tags: [],
    install: null,
    featured: false,
    license: null,
    category: '',
    ...fields,
  };
}

const NO_TEXT = { en: '', tr: '' };
const NO_ABOUT = { what: '', use: '', does: [], ask: '' };

/** A pick record: the given fields, every other one empty. */
export function makePick(fields: Partial<PickInfo> & { id: string }): PickInfo {
  return {
    label: NO_TEXT,
    skills: null,
    agents: [],
    summary: NO_TEXT,
    pitch: NO_TEXT,
    about: { en: NO_ABOUT, tr: NO_ABOUT },
    setup: [],
    ...fields,
  };
}

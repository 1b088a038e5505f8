// Catalogue items for tests: the least fields set, the rest defaulted.
import type { Item } from '../../../src/ipc/types';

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

// The names the dashboard shows for item ids: what the page already holds (the overview's
// featured items and install records, the embedded official picks), else the catalogue's item
// through `get_item`, asked once per id while the dashboard is open. An id the catalogue does not
// know, or cannot answer for, is shown as it is.
import { useEffect, useRef, useState } from 'react';
import { embeddedPicks } from '../../catalog/picks';
import { desktopApi } from '../../ipc';
import type { Overview } from '../../ipc/types';

/** The name the page already holds for the id, or null. */
function heldItemName(id: string, overview: Overview | null): string | null {
  const held = overview?.featured.find((item) => item.id === id) ?? embeddedPicks.find((item) => item.id === id);
  if (held?.name) return held.name;
  return overview?.installed.find((record) => record.itemId === id && record.name !== '')?.name ?? null;
}

/** The shown name of each id: a text, or null while the catalogue is still asked. */
export function useItemNames(ids: readonly string[], overview: Overview | null): (id: string) => string | null {
  const [answered, setAnswered] = useState<Readonly<Record<string, string>>>({});
  const asked = useRef(new Set<string>());
  const mounted = useRef(false);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  // As text, so that the effect runs again only when the ids to ask change.
  const unknown = JSON.stringify(ids.filter((id) => heldItemName(id, overview) === null && !(id in answered)));
  useEffect(() => {
    for (const id of JSON.parse(unknown) as string[]) {
      if (asked.current.has(id)) continue;
      asked.current.add(id);
      const settle = (name: string) => {
        if (mounted.current) setAnswered((names) => ({ ...names, [id]: name }));
      };
      desktopApi.item(id).then(
        (item) => settle(item?.name || id),
        () => settle(id),
      );
    }
  }, [unknown]);

  return (id) => heldItemName(id, overview) ?? answered[id] ?? null;
}

// The sheet of a built-in workflow set: its steps with each skill key looked up in the catalogue,
// an "Open" for each one found, and, when the host can queue installs, the found ones added to
// the install queue at once.
import { useEffect, useState } from 'react';
import { CoverArt } from '../../art/cover-art';
import { findItemBySlug } from '../../catalog/find-by-slug';
import { skillsText, stepsText } from '../../catalog/market-text';
import { workflowSkillCount, type WorkflowSet } from '../../catalog/workflow-sets';
import type { Item } from '../../ipc/types';
import { pickText, useLanguage } from '../../i18n';
import { Button, Sheet, Spinner } from '../../ui';
import { localized } from './bundle-cards';

type Lookup = { kind: 'pending' } | { kind: 'item'; item: Item } | { kind: 'none' } | { kind: 'failed' };

export interface WorkflowSetSheetProps {
  pack: WorkflowSet;
  open: boolean;
  onClose: () => void;
  onOpen: (item: Item) => void;
  onQueue?: (items: readonly Item[]) => void;
  lookUp?: (key: string) => Promise<Item | null>;
}

function useLookups(pack: WorkflowSet, open: boolean, lookUp: (key: string) => Promise<Item | null>): Map<string, Lookup> {
  const [found, setFound] = useState<Map<string, Lookup>>(new Map());
  useEffect(() => {
    if (!open) return undefined;
    let current = true;
    const keys = [...new Set(pack.steps.flatMap((step) => step.items))];
    setFound(new Map(keys.map((key) => [key, { kind: 'pending' }])));
    for (const key of keys) {
      lookUp(key).then(
        (item) => current && setFound((old) => new Map(old).set(key, item ? { kind: 'item', item } : { kind: 'none' })),
        () => current && setFound((old) => new Map(old).set(key, { kind: 'failed' })),
      );
    }
    return () => {
      current = false;
    };
  }, [pack, open, lookUp]);
  return found;
}

function KeyRow({ skillKey, lookup, onOpen }: { skillKey: string; lookup: Lookup; onOpen: (item: Item) => void }) {
  const name = lookup.kind === 'item' ? lookup.item.name : skillKey;
  return (
    <li className="co-set-skill">
      <span className="co-set-skill-name">{name}</span>
      {lookup.kind === 'pending' ? <Spinner size="sm" /> : null}
      {lookup.kind === 'item' ? (
        <Button size="sm" aria-label={pickText(`Open ${name}`, `${name} aracını aç`)} onClick={() => onOpen(lookup.item)}>
          {pickText('Open', 'Aç')}
        </Button>
      ) : null}
      {lookup.kind === 'none' || lookup.kind === 'failed' ? <span className="co-set-missing">{pickText('Not in the catalog', 'Katalogda yok')}</span> : null}
    </li>
  );
}

export function WorkflowSetSheet({ pack, open, onClose, onOpen, onQueue, lookUp = findItemBySlug }: WorkflowSetSheetProps) {
  useLanguage();
  const lookups = useLookups(pack, open, lookUp);
  const all = pack.steps.flatMap((step) => step.items);
  const total = workflowSkillCount(pack);
  const of = (key: string): Lookup => lookups.get(key) ?? { kind: 'pending' };
  const pending = all.some((key) => of(key).kind === 'pending');
  const items = all.map(of).flatMap((lookup) => (lookup.kind === 'item' ? [lookup.item] : []));
  const found = items.length;
  let line: string;
  if (pending) line = pickText('Looking up the skills in the catalog…', 'Skill’ler katalogda aranıyor…');
  else if (found === total) line = pickText(`Free and open source. All ${skillsText(total)} are in the catalog.`, `Ücretsiz ve açık kaynak. ${skillsText(total)} katalogda.`);
  else line = pickText(`Free and open source. ${skillsText(found)} of ${total} found in the catalog.`, `Ücretsiz ve açık kaynak. ${total} skill’in ${found} tanesi katalogda.`);
  const footer = (
    <div className="co-set-foot">
      <p className="co-set-line">{line}</p>
      {onQueue && (pending || found > 0) ? (
        <Button
          variant="primary"
          disabled={pending || found === 0}
          onClick={() => {
            onQueue(items);
            onClose();
          }}
        >
          {pickText(`Add ${skillsText(found)} to install queue`, `${skillsText(found)} kurulum kuyruğuna ekle`)}
        </Button>
      ) : null}
    </div>
  );
  return (
    <Sheet open={open} onClose={onClose} className="co-sheet" title={localized(pack.name)} description={localized(pack.promise)} footer={footer}>
      <div className="co-sheet-cover">
        <CoverArt id={pack.id} />
      </div>
      <p className="co-sheet-facts">
        {stepsText(pack.steps.length)} · {skillsText(total)}
      </p>
      <ol className="co-set-steps">
        {pack.steps.map((step, index) => (
          <li key={index} className="co-set-step">
            <p className="co-set-step-title">
              {localized(step.title)}
              <span className="ui-sr-only">, {skillsText(step.items.length)}</span>
            </p>
            <ul className="co-set-skills">
              {step.items.map((key, row) => (
                <KeyRow key={`${key}-${row}`} skillKey={key} lookup={of(key)} onOpen={onOpen} />
              ))}
            </ul>
          </li>
        ))}
      </ol>
    </Sheet>
  );
}

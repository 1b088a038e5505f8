// The Updates card of a tool page, after its About card: the latest update, "New since your
// install" when it came after the first install of the item, and the earlier updates folded.
import { History } from 'lucide-react';
import type { Item } from '../../ipc/types';
import type { UpdateRow } from '../../ipc/update-types';
import { pickText, useLanguage } from '../../i18n';
import { LabelBadge } from '../../ui';
import { useInstalledList } from '../../shell/workspace/installed-list-store';
import { MeasureLine, PostSection } from './update-parts';
import { firstInstallOf, installDate, isNewerThanInstall, rowTime, updateDate } from './update-time';
import { useItemUpdates } from './use-updates';
import type { UpdateLoader } from './update-cache';
import './updates.css';

function UpdateEntry({ row }: { row: UpdateRow }) {
  return (
    <li className="up-entry">
      <p className="up-entry-head">
        <span className="up-version" title={pickText('Version', 'Sürüm')}>
          {row.version}
        </span>
        <span className="up-date">{updateDate(rowTime(row.at))}</span>
      </p>
      {row.note !== null ? <p className="up-note">{row.note}</p> : null}
      <MeasureLine row={row} />
      <PostSection row={row} />
    </li>
  );
}

export function ToolUpdates({ item, loader }: { item: Item; loader?: UpdateLoader }) {
  useLanguage();
  const updates = useItemUpdates(item.id, loader);
  const installs = useInstalledList();
  if (updates.state !== 'ready' || updates.items.length === 0 || updates.latest === null) return null;
  const { row: latestRow, at } = updates.latest;
  const first = firstInstallOf(installs, item.id);
  const fresh = first !== null && isNewerThanInstall(at, first.time);
  const earlier = updates.items.filter((row) => row !== latestRow);
  return (
    <section className="sv-card up-card" data-card="updates" aria-labelledby="up-card-title">
      <h3 id="up-card-title" className="up-card-title">
        <History aria-hidden />
        {pickText('Updates', 'Güncellemeler')}
      </h3>
      {fresh && first ? (
        <p className="up-fresh">
          <LabelBadge tone="outline" dot>
            {pickText('New since your install', 'Kurulumundan sonra')}
          </LabelBadge>
          <span>{pickText(`You installed it on ${installDate(first.at)}.`, `${installDate(first.at)} tarihinde kurdun.`)}</span>
        </p>
      ) : null}
      <ul className="up-list" aria-label={pickText('Latest update', 'Son güncelleme')}>
        <UpdateEntry row={latestRow} />
      </ul>
      {earlier.length > 0 ? (
        <details className="up-earlier">
          <summary>{pickText(`Earlier updates (${earlier.length})`, `Önceki güncellemeler (${earlier.length})`)}</summary>
          <ul className="up-list">
            {earlier.map((row, index) => (
              <UpdateEntry key={`${row.version}:${index}`} row={row} />
            ))}
          </ul>
        </details>
      ) : null}
    </section>
  );
}

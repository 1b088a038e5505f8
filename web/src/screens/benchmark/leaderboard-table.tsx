// The ranked table: sortable column heads, the rows (their cells are written by row-cells.ts) and
// keyboard moves between the rows' open buttons (Up, Down, Home, End), of which only one is in the
// tab order at a time.
import { type KeyboardEvent, memo, useLayoutEffect, useRef, useState } from 'react';
import { ArrowDown, ArrowUp } from 'lucide-react';
import { pickText, useLanguage } from '../../i18n';
import type { BenchmarkAgent } from '../../ipc';
import { Skeleton, Tooltip } from '../../ui';
import type { RankedRow, SortKey, SortState } from './board-rows';
import { OPEN_BUTTON_CLASS, writeRow } from './row-cells';

export const PLACEHOLDER_ROWS = 10;
const OPEN_BUTTON = `.${OPEN_BUTTON_CLASS}`;
/** Rank, tool, power, 7-day change and source, besides the agent columns. */
const FIXED_COLUMNS = 5;

export interface LeaderboardTableProps {
  rows: readonly RankedRow[];
  columns: readonly BenchmarkAgent[];
  chosenAgent: string;
  sort: SortState;
  onSort: (key: SortKey) => void;
  loading: boolean;
  openLink: (url: string) => void;
}

interface Head {
  key: SortKey | null;
  label: string;
  tip?: string;
  marked?: boolean;
}

function heads(columns: readonly BenchmarkAgent[], chosen: string): Head[] {
  return [
    { key: 'rank', label: '#', tip: pickText('Rank by power', 'Güce göre sıra') },
    { key: 'tool', label: pickText('Tool', 'Araç') },
    { key: 'power', label: pickText('Power', 'Güç'), tip: pickText('0–100, all agents', '0–100, tüm ajanlar') },
    ...columns.map((agent): Head => ({
      key: `agent:${agent.key}`,
      label: agent.name,
      tip: pickText(`Score on ${agent.name}`, `${agent.name} puanı`),
      marked: agent.key === chosen,
    })),
    { key: 'change', label: pickText('7 days', '7 gün') },
    { key: null, label: pickText('Source', 'Kaynak') },
  ];
}

function ariaSort(sort: SortState, key: SortKey | null): 'ascending' | 'descending' | undefined {
  if (key === null || sort.key !== key) return undefined;
  return sort.direction === 'asc' ? 'ascending' : 'descending';
}

export function LeaderboardTable({ rows, columns, chosenAgent, sort, onSort, loading, openLink }: LeaderboardTableProps) {
  const [focusedId, setFocusedId] = useState<string | null>(null);
  const linked = rows.filter((row) => row.link !== null);
  const tabStop = linked.find((row) => row.id === focusedId)?.id ?? linked[0]?.id ?? null;

  const onKeyDown = (event: KeyboardEvent<HTMLTableSectionElement>) => {
    if (!['ArrowUp', 'ArrowDown', 'Home', 'End'].includes(event.key)) return;
    const buttons = [...event.currentTarget.querySelectorAll<HTMLButtonElement>(OPEN_BUTTON)];
    if (buttons.length === 0) return;
    const index = buttons.indexOf(document.activeElement as HTMLButtonElement);
    const last = buttons.length - 1;
    const next =
      event.key === 'Home' ? 0 : event.key === 'End' ? last : event.key === 'ArrowUp' ? Math.max(0, index - 1) : index < 0 ? 0 : Math.min(last, index + 1);
    event.preventDefault();
    buttons[next]?.focus();
  };

  const placeholders = loading && rows.length === 0;
  return (
    <table className="bm-table" data-loading={loading ? '' : undefined} aria-busy={loading || undefined}>
      <TableHead columns={columns} chosenAgent={chosenAgent} sort={sort} onSort={onSort} />
      <tbody onKeyDown={onKeyDown}>
        {placeholders
          ? Array.from({ length: PLACEHOLDER_ROWS }, (_, index) => <PlaceholderRow key={index} cells={columns.length + FIXED_COLUMNS} />)
          : // Rows are kept by position: a page step or a sort writes the new tools into the rows
            // already on screen instead of building new ones, which costs the browser far less.
            rows.map((row, position) => (
              <Row key={position} row={row} columns={columns} chosenAgent={chosenAgent} tabStop={row.id === tabStop} onFocusRow={setFocusedId} openLink={openLink} />
            ))}
      </tbody>
    </table>
  );
}

interface TableHeadProps {
  columns: readonly BenchmarkAgent[];
  chosenAgent: string;
  sort: SortState;
  onSort: (key: SortKey) => void;
}

/** The caption and the column heads; a page step leaves them as they are. */
const TableHead = memo(function TableHead({ columns, chosenAgent, sort, onSort }: TableHeadProps) {
  useLanguage();
  return (
    <>
      <caption className="ui-sr-only">
        {pickText(
          'Benchmark leaderboard: rank, tool, power, score per agent, 7-day change and score source. Column headers sort.',
          'Karşılaştırma sıralaması: sıra, araç, güç, ajan başına puan, 7 günlük değişim ve puan kaynağı. Sütun başlıkları sıralar.',
        )}
      </caption>
      <thead>
        <tr>
          {heads(columns, chosenAgent).map((head) => (
            <th key={head.key ?? 'source'} scope="col" aria-sort={ariaSort(sort, head.key)} data-marked={head.marked ? '' : undefined} data-column={head.key ?? 'source'}>
              {head.key === null ? (
                <span className="bm-head-label">{head.label}</span>
              ) : (
                <SortButton head={head} sortKey={head.key} sort={sort} onSort={onSort} />
              )}
            </th>
          ))}
        </tr>
      </thead>
    </>
  );
});

function SortButton({ head, sortKey, sort, onSort }: { head: Head; sortKey: SortKey; sort: SortState; onSort: (key: SortKey) => void }) {
  const active = sort.key === sortKey;
  const button = (
    <button type="button" className="bm-sort" data-active={active ? '' : undefined} onClick={() => onSort(sortKey)}>
      <span className="bm-head-label">{head.label}</span>
      {active ? sort.direction === 'asc' ? <ArrowUp className="bm-sort-mark" aria-hidden /> : <ArrowDown className="bm-sort-mark" aria-hidden /> : null}
    </button>
  );
  return head.tip ? <Tooltip content={head.tip}>{button}</Tooltip> : button;
}

function PlaceholderRow({ cells }: { cells: number }) {
  return (
    <tr className="bm-placeholder-row" aria-hidden>
      {Array.from({ length: cells }, (_, index) => (
        <td key={index}>
          <Skeleton shape="text" width={index === 1 ? '70%' : '60%'} />
        </td>
      ))}
    </tr>
  );
}

interface RowProps {
  row: RankedRow;
  columns: readonly BenchmarkAgent[];
  chosenAgent: string;
  tabStop: boolean;
  onFocusRow: (id: string) => void;
  openLink: (url: string) => void;
}

// React keeps the row itself and its handlers; its cells are written by `writeRow`, which
// changes only what differs from the tool the row showed before.
const Row = memo(function Row({ row, columns, chosenAgent, tabStop, onFocusRow, openLink }: RowProps) {
  const language = useLanguage();
  const ref = useRef<HTMLTableRowElement>(null);
  useLayoutEffect(() => {
    if (ref.current) writeRow(ref.current, { row, columns, chosenAgent, tabStop });
  }, [row, columns, chosenAgent, tabStop, language]);
  const { link } = row;
  return (
    <tr
      ref={ref}
      className="bm-row"
      data-linked={link ? '' : undefined}
      data-id={row.id}
      // A click on the row or on its open button opens the tool once.
      onClick={link ? () => openLink(link) : undefined}
      onFocus={(event) => {
        if (event.target instanceof HTMLElement && event.target.classList.contains(OPEN_BUTTON_CLASS)) onFocusRow(row.id);
      }}
    />
  );
});

// The ranked table: sortable column heads, the cells of each row and keyboard moves between the
// rows' open buttons (Up, Down, Home, End), of which only one is in the tab order at a time.
import { type CSSProperties, type KeyboardEvent, memo, useState } from 'react';
import { ArrowDown, ArrowUp } from 'lucide-react';
import { SITE_HOST } from '../../config/build-settings';
import { formatFixed, pickText, useLanguage } from '../../i18n';
import type { BenchmarkAgent } from '../../ipc';
import { Skeleton, Tooltip } from '../../ui';
import type { RankedRow, SortKey, SortState } from './board-rows';
import { changeMark, changeText, heatPercent, kindLabel, powerFill, sourceShort, sourceSpoken } from './cell-texts';
import { scoreOn } from './market-view';

export const PLACEHOLDER_ROWS = 10;
const OPEN_BUTTON = '.bm-open';
/** Rank, tool, power, 7-day change and source, besides the agent columns. */
const FIXED_COLUMNS = 5;

/** A 24-unit line icon drawn with one path: fewer layout objects than one path per stroke. */
function lineMark(className: string, path: string) {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      width="24"
      height="24"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      className={className}
      aria-hidden
    >
      <path d={path} />
    </svg>
  );
}

// The marks are made once: a row written with another tool leaves them untouched.
const OPEN_MARK = lineMark('bm-open-mark', 'M15 3h6v6M10 14 21 3M18 13v6a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h6');
const UP_MARK = lineMark('bm-change-mark', 'm5 12 7-7 7 7M12 19V5');
const DOWN_MARK = lineMark('bm-change-mark', 'M12 5v14m7-7-7 7-7-7');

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

function openLabel(title: string): string {
  return pickText(`${title}, open on ${SITE_HOST}`, `${title}, ${SITE_HOST}’da aç`);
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

// A row is written as plain elements in one component: every cell, badge or icon component of
// its own, and every wrapper that only styles, would cost each page step its render and layout.
const Row = memo(function Row({ row, columns, chosenAgent, tabStop, onFocusRow, openLink }: RowProps) {
  useLanguage();
  const { link, change } = row;
  const kind = kindLabel(row.kind);
  const mark = change === null ? null : changeMark(change);
  return (
    <tr className="bm-row" data-linked={link ? '' : undefined} data-id={row.id} onClick={link ? () => openLink(link) : undefined}>
      <td className="bm-rank">{row.rank}</td>
      <td className="bm-tool">
        {link ? (
          <button
            type="button"
            className="bm-open bm-link"
            tabIndex={tabStop ? 0 : -1}
            aria-label={openLabel(row.title)}
            onFocus={() => onFocusRow(row.id)}
            onClick={(event) => {
              event.stopPropagation();
              openLink(link);
            }}
          >
            <span className="bm-tool-title">{row.title}</span>
            {OPEN_MARK}
          </button>
        ) : (
          <span className="bm-tool-title">{row.title}</span>
        )}
        <span className="ui-badge bm-kind" data-tone={kind.tone}>
          {kind.text}
        </span>
      </td>
      <td className="bm-power">
        <span className="bm-power-number">{formatFixed(row.power)}</span>
        {/* One element: the filled part is its background, sized by the power. */}
        <span className="bm-bar" style={{ '--bm-fill': `${powerFill(row.power)}%` } as CSSProperties} aria-hidden />
      </td>
      {columns.map((agent) => {
        const score = scoreOn(row.scores, agent.key);
        const marked = agent.key === chosenAgent ? '' : undefined;
        if (score === null) {
          return (
            <td key={agent.key} className="bm-score" data-marked={marked}>
              <span aria-hidden>—</span>
              <span className="ui-sr-only">{pickText('Not scored', 'Puanlanmadı')}</span>
            </td>
          );
        }
        const heat = heatPercent(score);
        return (
          <td key={agent.key} className="bm-score" data-marked={marked}>
            {/* The heat sits on the number alone: a new score restyles one element, not the cell too. */}
            <span className="bm-score-number" data-heat={heat} style={{ '--bm-heat': `${heat}%` } as CSSProperties}>
              {formatFixed(score)}
            </span>
          </td>
        );
      })}
      {change === null ? (
        <td className="bm-change-cell">
          <span aria-hidden>—</span>
          <span className="ui-sr-only">{pickText('No change data', 'Değişim verisi yok')}</span>
        </td>
      ) : (
        <td className="bm-change-cell">
          <span className="bm-change" data-mark={mark}>
            {mark === 'up' ? UP_MARK : mark === 'down' ? DOWN_MARK : null}
            {changeText(change)}
          </span>
        </td>
      )}
      <td className="bm-source">
        <span className="bm-source-short" data-source={row.source ?? undefined} aria-hidden>
          {sourceShort(row.source)}
        </span>
        <span className="ui-sr-only">{sourceSpoken(row.source)}</span>
      </td>
    </tr>
  );
});

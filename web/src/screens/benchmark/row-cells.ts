// Writes the cells of one leaderboard row straight into its <tr>. A page step hands every row on
// screen another tool: the row keeps its cells and writes only the texts and attributes that
// changed, and builds a cell anew only where its shape changes (a link, a missing score, the
// change's arrow), which costs a page step far less than rendering each cell as a component.
import { SITE_HOST } from '../../config/build-settings';
import { formatFixed, pickText } from '../../i18n';
import type { BenchmarkAgent } from '../../ipc';
import type { RankedRow } from './board-rows';
import { type ChangeMark, changeMark, changeText, heatPercent, kindLabel, powerFill, sourceShort, sourceSpoken } from './cell-texts';
import { addLevelRules } from './level-rules';
import { scoreOn } from './market-view';

export const OPEN_BUTTON_CLASS = 'bm-open';

const SVG = 'http://www.w3.org/2000/svg';
const OPEN_PATH = 'M15 3h6v6M10 14 21 3M18 13v6a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h6';
const UP_PATH = 'm5 12 7-7 7 7M12 19V5';
const DOWN_PATH = 'M12 5v14m7-7-7 7-7-7';

export interface RowInput {
  row: RankedRow;
  columns: readonly BenchmarkAgent[];
  chosenAgent: string;
  tabStop: boolean;
}

/** A cell whose content is rebuilt when its shape changes and written in place otherwise. */
interface Cell {
  element: HTMLTableCellElement;
  shape: string;
}

interface Written {
  rank: Text;
  tool: Cell;
  power: { number: Text; bar: HTMLElement };
  scores: Cell[];
  change: Cell;
  source: { short: HTMLElement; spoken: Text };
}

const written = new WeakMap<HTMLTableRowElement, Written>();

function element<K extends keyof HTMLElementTagNameMap>(tag: K, className?: string, text?: string): HTMLElementTagNameMap[K] {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function cell(className: string): HTMLTableCellElement {
  return element('td', className);
}

/** A 24-unit line icon drawn with one path. */
function lineMark(className: string, path: string): SVGSVGElement {
  const svg = document.createElementNS(SVG, 'svg');
  for (const [name, value] of [
    ['width', '24'],
    ['height', '24'],
    ['viewBox', '0 0 24 24'],
    ['fill', 'none'],
    ['stroke', 'currentColor'],
    ['stroke-width', '2'],
    ['stroke-linecap', 'round'],
    ['stroke-linejoin', 'round'],
    ['class', className],
    ['aria-hidden', 'true'],
  ] as const)
    svg.setAttribute(name, value);
  const line = document.createElementNS(SVG, 'path');
  line.setAttribute('d', path);
  svg.append(line);
  return svg;
}

function hiddenText(text: string): HTMLElement {
  const hidden = element('span', undefined, text);
  hidden.setAttribute('aria-hidden', 'true');
  return hidden;
}

/** "—" for the eye and a text for the screen reader, in a cell that has no value. */
function missing(spoken: string): HTMLElement[] {
  return [hiddenText('—'), element('span', 'ui-sr-only', spoken)];
}

/** The text node itself, or the one text node an element holds. */
function ownText(node: Node): Text | null {
  if (node instanceof Text) return node;
  const only = node.firstChild;
  return only instanceof Text && only === node.lastChild ? only : null;
}

/**
 * Writes `text` into the node's own text node where it has one: the browser then keeps that
 * node's layout object and shapes the new text, where a new node would be attached and styled.
 */
function setText(node: Node, text: string): void {
  const own = ownText(node);
  if (own !== null) {
    if (own.data !== text) own.data = text;
  } else if (node.textContent !== text) node.textContent = text;
}

function setAttribute(target: Element, name: string, value: string | null): void {
  if (value === null) target.removeAttribute(name);
  else if (target.getAttribute(name) !== value) target.setAttribute(name, value);
}

function openLabel(title: string): string {
  return pickText(`${title}, open on ${SITE_HOST}`, `${title}, ${SITE_HOST}’da aç`);
}

function writeTool(tool: Cell, { row, tabStop }: RowInput): void {
  const shape = row.link ? 'linked' : 'plain';
  if (tool.shape !== shape) {
    const title = element('span', 'bm-tool-title');
    let lead: HTMLElement = title;
    if (row.link) {
      lead = element('button', `${OPEN_BUTTON_CLASS} bm-link`);
      lead.setAttribute('type', 'button');
      lead.append(title, lineMark('bm-open-mark', OPEN_PATH));
    }
    tool.element.replaceChildren(lead, element('span', 'ui-badge bm-kind'));
    tool.shape = shape;
  }
  const lead = tool.element.firstElementChild as HTMLElement;
  const badge = tool.element.lastElementChild as HTMLElement;
  setText(lead.querySelector('.bm-tool-title') ?? lead, row.title);
  if (row.link) {
    setAttribute(lead, 'tabindex', tabStop ? '0' : '-1');
    setAttribute(lead, 'aria-label', openLabel(row.title));
  }
  const kind = kindLabel(row.kind);
  setAttribute(badge, 'data-tone', kind.tone);
  setText(badge, kind.text);
}

function writeScore(score: Cell, agent: BenchmarkAgent, { row, chosenAgent }: RowInput): void {
  const value = scoreOn(row.scores, agent.key);
  const shape = value === null ? 'missing' : 'scored';
  setAttribute(score.element, 'data-marked', agent.key === chosenAgent ? '' : null);
  if (score.shape !== shape) {
    // The heat sits on the number alone: a new score restyles one element, not the cell too.
    score.element.replaceChildren(...(value === null ? missing(pickText('Not scored', 'Puanlanmadı')) : [element('span', 'bm-score-number')]));
    score.shape = shape;
  }
  if (value === null) {
    setText(score.element.lastElementChild as HTMLElement, pickText('Not scored', 'Puanlanmadı'));
    return;
  }
  const number = score.element.firstElementChild as HTMLElement;
  setAttribute(number, 'data-heat', String(heatPercent(value)));
  setText(number, formatFixed(value));
}

/** A change's shape: an arrow up or down (one kept icon whose line turns), none, or no data. */
function changeShape(mark: ChangeMark | null): string {
  if (mark === null) return 'missing';
  return mark === 'none' ? 'flat' : 'arrow';
}

function writeChange(change: Cell, { row }: RowInput): void {
  const value = row.change;
  const mark = value === null ? null : changeMark(value);
  const shape = changeShape(mark);
  if (change.shape !== shape) {
    if (mark === null) change.element.replaceChildren(...missing(pickText('No change data', 'Değişim verisi yok')));
    else {
      const shown = element('span', 'bm-change');
      if (mark !== 'none') shown.append(lineMark('bm-change-mark', mark === 'up' ? UP_PATH : DOWN_PATH));
      shown.append(document.createTextNode(''));
      change.element.replaceChildren(shown);
    }
    change.shape = shape;
  }
  if (value === null || mark === null) {
    setText(change.element.lastElementChild as HTMLElement, pickText('No change data', 'Değişim verisi yok'));
    return;
  }
  const shown = change.element.firstElementChild as HTMLElement;
  setAttribute(shown, 'data-mark', mark);
  // An arrow that turns keeps its icon and redraws only its line.
  const line = shown.querySelector('path');
  if (line) setAttribute(line, 'd', mark === 'up' ? UP_PATH : DOWN_PATH);
  setText(shown.lastChild as Node, changeText(value));
}

/** Builds the cells the row is missing: all of them at first, the score cells when the agents change. */
function build(tr: HTMLTableRowElement, columns: readonly BenchmarkAgent[], before: Written | undefined): Written {
  if (before && before.scores.length === columns.length) return before;
  addLevelRules(tr.ownerDocument);
  if (before) {
    for (const score of before.scores) score.element.remove();
    const scores = columns.map((): Cell => ({ element: cell('bm-score'), shape: '' }));
    before.change.element.before(...scores.map((score) => score.element));
    return { ...before, scores };
  }
  const rank = document.createTextNode('');
  const rankCell = cell('bm-rank');
  rankCell.append(rank);
  const tool: Cell = { element: cell('bm-tool'), shape: '' };
  const powerCell = cell('bm-power');
  const number = document.createTextNode('');
  const bar = hiddenText('');
  bar.className = 'bm-bar';
  powerCell.append(element('span', 'bm-power-number'), bar);
  (powerCell.firstChild as HTMLElement).append(number);
  const scores = columns.map((): Cell => ({ element: cell('bm-score'), shape: '' }));
  const change: Cell = { element: cell('bm-change-cell'), shape: '' };
  const sourceCell = cell('bm-source');
  const short = hiddenText('');
  short.className = 'bm-source-short';
  const spoken = document.createTextNode('');
  const spokenSpan = element('span', 'ui-sr-only');
  spokenSpan.append(spoken);
  sourceCell.append(short, spokenSpan);
  tr.replaceChildren(rankCell, tool.element, powerCell, ...scores.map((score) => score.element), change.element, sourceCell);
  return { rank, tool, power: { number, bar }, scores, change, source: { short, spoken } };
}

/** Writes `input` into the row's cells, building them on the first call. */
export function writeRow(tr: HTMLTableRowElement, input: RowInput): void {
  const cells = build(tr, input.columns, written.get(tr));
  written.set(tr, cells);
  const { row } = input;
  setText(cells.rank, String(row.rank));
  writeTool(cells.tool, input);
  setText(cells.power.number, formatFixed(row.power));
  setAttribute(cells.power.bar, 'data-fill', String(powerFill(row.power)));
  input.columns.forEach((agent, index) => writeScore(cells.scores[index] as Cell, agent, input));
  writeChange(cells.change, input);
  setAttribute(cells.source.short, 'data-source', row.source);
  setText(cells.source.short, sourceShort(row.source));
  setText(cells.source.spoken, sourceSpoken(row.source));
}

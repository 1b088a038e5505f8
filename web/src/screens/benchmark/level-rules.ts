// The rules that give a score its heat and a power bar its fill from the whole-percent level the
// cell carries (`data-heat`, `data-fill`, 0–100): one rule per level, added to the document once.
// A row that gets another tool then changes an attribute these rules match, and the browser
// reuses the style it worked out for that level before; a style of the cell's own (an inline
// custom property) would be worked out anew for each cell on every page step and sort.
const TOP_LEVEL = 100;
const given = new WeakSet<Document>();

export function addLevelRules(into: Document): void {
  if (given.has(into)) return;
  given.add(into);
  const rules: string[] = [];
  for (let level = 0; level <= TOP_LEVEL; level += 1) {
    rules.push(`.bm-score-number[data-heat='${level}']{--bm-heat:${level}%}`, `.bm-bar[data-fill='${level}']{--bm-fill:${level}%}`);
  }
  const sheet = into.createElement('style');
  sheet.textContent = `@layer sys-screens{${rules.join('')}}`;
  into.head.append(sheet);
}

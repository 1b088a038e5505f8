// Where a traced benchmark step's time goes on the page's main thread: the self time of the
// trace's events between the marks "step-start" and "step-end", summed by kind (script, style,
// layout, pre-paint, paint, garbage collection) and averaged over the steps after a phase mark,
// with how many elements a step restyled and how many layout objects it laid out.
export const TRACE_CATEGORIES = ['devtools.timeline', 'blink.user_timing', 'v8.execute'];

const KINDS = {
  FunctionCall: 'script',
  RunMicrotasks: 'script',
  EventDispatch: 'script',
  TimerFire: 'script',
  FireAnimationFrame: 'script',
  UpdateLayoutTree: 'style',
  Layout: 'layout',
  PrePaint: 'pre-paint',
  Paint: 'paint',
  Layerize: 'paint',
  Commit: 'commit',
  MajorGC: 'garbage collection',
  MinorGC: 'garbage collection',
};

function kindOf(name) {
  if (KINDS[name]) return KINDS[name];
  if (name.startsWith('V8.GC') || name.startsWith('BlinkGC')) return 'garbage collection';
  if (name.startsWith('V8') || name === 'v8.run') return 'script';
  return 'other';
}

/** The renderer's main thread: the one that recalculates styles. */
function mainThread(events) {
  const counts = new Map();
  for (const event of events) if (event.name === 'UpdateLayoutTree') counts.set(`${event.pid}:${event.tid}`, (counts.get(`${event.pid}:${event.tid}`) ?? 0) + 1);
  return [...counts.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
}

/** Each step's [start, end] in trace microseconds, in order. */
function steps(events) {
  const marks = events.filter((event) => event.name === 'step-start' || event.name === 'step-end').sort((a, b) => a.ts - b.ts);
  const found = [];
  let start = null;
  for (const mark of marks) {
    if (mark.name === 'step-start') start = mark.ts;
    else if (start !== null) {
      found.push([start, mark.ts]);
      start = null;
    }
  }
  return found;
}

/** Per kind, the mean milliseconds a step after `phase` (and before `until`, if given) spends on it. */
export function stepBreakdown(events, phase, until) {
  const main = mainThread(events);
  const from = events.find((event) => event.name === phase)?.ts ?? Infinity;
  const to = until ? (events.find((event) => event.name === until)?.ts ?? Infinity) : Infinity;
  const chosen = steps(events).filter(([start]) => start > from && start < to);
  const work = events.filter((event) => `${event.pid}:${event.tid}` === main && event.ph === 'X' && event.dur !== undefined).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = new Map(work.map((event) => [event, event.dur]));
  const open = [];
  for (const event of work) {
    while (open.length > 0 && open[open.length - 1].ts + open[open.length - 1].dur <= event.ts) open.pop();
    const parent = open[open.length - 1];
    if (parent) self.set(parent, self.get(parent) - event.dur);
    open.push(event);
  }
  const sums = new Map();
  let restyled = 0;
  let laidOut = 0;
  let step = 0;
  for (const event of work) {
    while (step < chosen.length && chosen[step][1] < event.ts) step += 1;
    if (step === chosen.length) break;
    if (event.ts < chosen[step][0]) continue;
    const kind = kindOf(event.name);
    sums.set(kind, (sums.get(kind) ?? 0) + self.get(event));
    if (event.name === 'UpdateLayoutTree') restyled += event.args?.elementCount ?? 0;
    if (event.name === 'Layout') laidOut += event.args?.beginData?.dirtyObjects ?? 0;
  }
  const wall = chosen.reduce((sum, [start, end]) => sum + end - start, 0);
  const count = Math.max(1, chosen.length);
  const perStep = (micros) => micros / 1000 / count;
  return {
    steps: chosen.length,
    wall: perStep(wall),
    kinds: [...sums.entries()].map(([kind, micros]) => [kind, perStep(micros)]).sort((a, b) => b[1] - a[1]),
    restyled: restyled / count,
    laidOut: laidOut / count,
  };
}

// Puts a scroll position back on a scroller whose content may still be settling: a list that
// renders again after the tool page closes can be shorter for a few frames, or grow above the
// shown place (the browser's scroll anchoring then moves the page along). The position is set
// again each frame until the content has kept its height for a few frames or a deadline passes.
// A wheel, touch or key of the user's ends the attempts, and so does the returned stop.
export const RESTORE_FRAMES = 120;
export const STEADY_FRAMES = 30;

const USER_INPUT = ['wheel', 'touchstart', 'keydown'] as const;

export function restoreScroll(scroller: HTMLElement, top: number, frames: number = RESTORE_FRAMES): () => void {
  let left = frames;
  let frame = 0;
  let height = -1;
  let steady = 0;
  const stop = () => {
    cancelAnimationFrame(frame);
    for (const kind of USER_INPUT) scroller.removeEventListener(kind, stop);
  };
  const attempt = () => {
    scroller.scrollTo({ top, behavior: 'instant' });
    const reachable = scroller.scrollHeight - scroller.clientHeight >= top;
    steady = scroller.scrollHeight === height ? steady + 1 : 0;
    height = scroller.scrollHeight;
    left -= 1;
    if ((reachable && steady >= STEADY_FRAMES) || left <= 0) {
      stop();
      return;
    }
    frame = requestAnimationFrame(attempt);
  };
  for (const kind of USER_INPUT) scroller.addEventListener(kind, stop, { passive: true });
  attempt();
  return stop;
}

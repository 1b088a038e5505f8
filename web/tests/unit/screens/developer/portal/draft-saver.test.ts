import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { new_draft, type SkillDraft } from '../../../../../src/screens/developer/drafts';
import { draft_saver, SAVE_DELAY_MS, type SaveState } from '../../../../../src/screens/developer/portal/draft-saver';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const written = (title: string): SkillDraft => ({ ...new_draft('write', 1), id: title, title });

function setup(answer = true) {
  const states: SaveState[] = [];
  const saves: string[][] = [];
  const saver = draft_saver(
    (state) => states.push(state),
    (drafts) => {
      saves.push(drafts.map((draft) => draft.id));
      return answer;
    },
  );
  return { saver, states, saves };
}

describe('draft_saver', () => {
  it('writes once, 250 ms after the last of several changes', () => {
    const { saver, states, saves } = setup();
    saver.changed([written('a')]);
    vi.advanceTimersByTime(SAVE_DELAY_MS - 1);
    saver.changed([written('a'), written('b')]);
    vi.advanceTimersByTime(SAVE_DELAY_MS - 1);
    expect(saves).toEqual([]);
    expect(states).toEqual(['saving', 'saving']);
    vi.advanceTimersByTime(1);
    expect(saves).toEqual([['a', 'b']]);
    expect(states.at(-1)).toBe('saved');
  });

  it('reports a refused write as an error', () => {
    const { saver, states } = setup(false);
    saver.changed([written('a')]);
    vi.advanceTimersByTime(SAVE_DELAY_MS);
    expect(states).toEqual(['saving', 'error']);
  });

  it('writes nothing before a change', () => {
    const { states, saves } = setup();
    vi.advanceTimersByTime(10 * SAVE_DELAY_MS);
    expect([states, saves]).toEqual([[], []]);
  });

  it('on close writes at once without the empty drafts and drops the waiting write', () => {
    const { saver, saves } = setup();
    saver.changed([written('a')]);
    saver.close([written('a'), { ...new_draft('write', 1), id: 'empty' }]);
    vi.advanceTimersByTime(10 * SAVE_DELAY_MS);
    expect(saves).toEqual([['a']]);
  });
});

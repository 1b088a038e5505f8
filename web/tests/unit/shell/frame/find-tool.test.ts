// Which item `openTool` opens: picks by their pick id, then the id, then the live record.
import { describe, expect, it, vi } from 'vitest';
import { findTool } from '../../../../src/shell/frame/find-tool';
import type { Item } from '../../../../src/ipc/types';

const item = (id: string, pickId?: string) => ({ id, name: id, ...(pickId ? { pick: { id: pickId } } : {}) }) as unknown as Item;
const PICK = item('zuv-pick:tidy', 'tidy');

type Answer = Item | null | Error;

function reader(answers: Record<string, Answer>) {
  return vi.fn((id: string) => {
    const answer = answers[id] ?? null;
    return answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer);
  });
}

describe('findTool', () => {
  it.each<[string, string, Record<string, Answer>, string | RegExp, string[]]>([
    ['a pick by its id with the program’s record', ' zuv-pick:tidy ', { 'zuv-pick:tidy': item('zuv-pick:tidy') }, 'zuv-pick:tidy', ['zuv-pick:tidy']],
    ['a pick by "p:" falls back to the embedded record', 'p:tidy', { 'zuv-pick:tidy': new Error('offline') }, 'zuv-pick:tidy', ['zuv-pick:tidy']],
    ['an id the catalogue has', 'alpha', { alpha: item('alpha') }, 'alpha', ['alpha']],
    ['a plain key retried as live', 'beta', { 'zuv-live:beta': item('zuv-live:beta') }, 'zuv-live:beta', ['beta', 'zuv-live:beta']],
    ['a failed read retried as live', 'beta', { beta: new Error('broken'), 'zuv-live:beta': item('zuv-live:beta') }, 'zuv-live:beta', ['beta', 'zuv-live:beta']],
    ['a key with ":" is not retried', 'gh:owner/x', {}, /could not be found/, ['gh:owner/x']],
    ['nothing anywhere', 'gamma', {}, /could not be found/, ['gamma', 'zuv-live:gamma']],
    ['the read’s own failure is passed on', 'delta', { delta: new Error('disk error') }, /disk error/, ['delta', 'zuv-live:delta']],
  ])('%s', async (_name, text, answers, expected, asked) => {
    const read = reader(answers);
    const found = findTool(text, read, [PICK]);
    if (typeof expected === 'string') await expect(found).resolves.toMatchObject({ id: expected });
    else await expect(found).rejects.toThrow(expected);
    expect(read.mock.calls.map(([id]) => id)).toEqual(asked);
  });
});

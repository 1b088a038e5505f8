// @vitest-environment jsdom
// The list and record loaders over answers the test settles in any order: stale answers are
// dropped, further pages leave out ids already listed, failures of a first and a further page,
// and the record kept across a reload of its key but not across another key.
import { act } from 'react';
import { describe, expect, it } from 'vitest';
import { appendNew, useListLoader, type CursorPage } from '../../../../src/screens/communities/list-loader';
import { useRecordLoader } from '../../../../src/screens/communities/record-loader';
import { SiteFailure } from '../../../../src/ipc/site-call';
import { deferred, type Deferred } from '../../support/deferred';
import { renderHook } from '../../support/render';

interface Row {
  id: string;
}

const rows = (...ids: string[]): Row[] => ids.map((id) => ({ id }));
const ids = (items: readonly Row[]) => items.map((item) => item.id);
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

/** A list whose every request waits for the test to answer it. */
function scriptedList() {
  const asked: { key: string; before: string | null; answer: Deferred<CursorPage<Row>> }[] = [];
  const hook = renderHook(
    ({ key }: { key: string | null }) =>
      useListLoader<Row>(key, (before) => {
        const answer = deferred<CursorPage<Row>>();
        asked.push({ key: key ?? '', before, answer });
        return answer.promise;
      }),
    { key: 'a' as string | null },
  );
  return { hook, asked };
}

describe('appendNew', () => {
  it.each([
    [[], ['x', 'y'], ['x', 'y']],
    [['x', 'y'], ['y', 'z'], ['x', 'y', 'z']],
    [['x'], ['z', 'z'], ['x', 'z']],
    [['x'], [], ['x']],
  ])('%j + %j', (before, page, after) => {
    expect(ids(appendNew(rows(...before), rows(...page)))).toEqual(after);
  });
});

describe('useListLoader', () => {
  it('loads the first page when shown and appends further pages without repeats', async () => {
    const { hook, asked } = scriptedList();
    expect(hook.value.status).toBe('loading');
    expect(asked.map((ask) => ask.before)).toEqual([null]);
    asked[0]?.answer.resolve({ items: rows('x', 'y'), next: '2' });
    await settle();
    expect(ids(hook.value.items)).toEqual(['x', 'y']);
    act(() => hook.value.loadMore());
    act(() => hook.value.loadMore());
    expect(hook.value.status).toBe('more');
    expect(asked.map((ask) => ask.before)).toEqual([null, '2']);
    asked[1]?.answer.resolve({ items: rows('y', 'z'), next: null });
    await settle();
    expect(ids(hook.value.items)).toEqual(['x', 'y', 'z']);
    expect(hook.value.next).toBeNull();
    act(() => hook.value.loadMore());
    expect(asked).toHaveLength(2);
    hook.unmount();
  });

  it('drops the answer of an earlier key and reports itself stale until the new one arrives', async () => {
    const { hook, asked } = scriptedList();
    asked[0]?.answer.resolve({ items: rows('x'), next: null });
    await settle();
    hook.rerender({ key: 'b' });
    expect(hook.value.stale).toBe(true);
    expect(ids(hook.value.items)).toEqual(['x']);
    hook.rerender({ key: 'c' });
    asked[2]?.answer.resolve({ items: rows('c1'), next: null });
    await settle();
    asked[1]?.answer.resolve({ items: rows('b1'), next: null });
    await settle();
    expect(ids(hook.value.items)).toEqual(['c1']);
    expect(hook.value.stale).toBe(false);
    hook.unmount();
  });

  it('drops a further page that was asked for before the key changed', async () => {
    const { hook, asked } = scriptedList();
    asked[0]?.answer.resolve({ items: rows('x'), next: '2' });
    await settle();
    act(() => hook.value.loadMore());
    hook.rerender({ key: 'b' });
    asked[2]?.answer.resolve({ items: rows('b1'), next: null });
    await settle();
    asked[1]?.answer.resolve({ items: rows('late'), next: '3' });
    await settle();
    expect(ids(hook.value.items)).toEqual(['b1']);
    expect(hook.value.next).toBeNull();
    hook.unmount();
  });

  it('empties the list for a failed first page and keeps it for a failed further page', async () => {
    const { hook, asked } = scriptedList();
    asked[0]?.answer.resolve({ items: rows('x'), next: '2' });
    await settle();
    act(() => hook.value.loadMore());
    asked[1]?.answer.reject(new SiteFailure({ kind: 'offline' }));
    await settle();
    expect(hook.value).toMatchObject({ status: 'error', failedMore: true, error: { kind: 'offline' }, next: '2' });
    expect(ids(hook.value.items)).toEqual(['x']);
    act(() => hook.value.loadMore());
    expect(asked[2]?.before).toBe('2');
    asked[2]?.answer.resolve({ items: rows('y'), next: null });
    await settle();
    expect(ids(hook.value.items)).toEqual(['x', 'y']);
    act(() => hook.value.reload());
    asked[3]?.answer.reject(new SiteFailure({ kind: 'notFound' }));
    await settle();
    expect(hook.value).toMatchObject({ status: 'error', failedMore: false, error: { kind: 'notFound' }, items: [] });
    hook.unmount();
  });

  it('changes items in place without a request, and loads nothing for a null key', async () => {
    const { hook, asked } = scriptedList();
    asked[0]?.answer.resolve({ items: rows('x', 'y'), next: null });
    await settle();
    act(() => hook.value.setItems((items) => items.filter((item) => item.id !== 'x')));
    expect(ids(hook.value.items)).toEqual(['y']);
    hook.rerender({ key: null });
    act(() => hook.value.reload());
    expect(asked).toHaveLength(1);
    hook.unmount();
  });
});

describe('useRecordLoader', () => {
  function scriptedRecord() {
    const asked: Deferred<string>[] = [];
    const hook = renderHook(
      ({ key }: { key: string | null }) =>
        useRecordLoader<string>(key, () => {
          const answer = deferred<string>();
          asked.push(answer);
          return answer.promise;
        }),
      { key: 'a' as string | null },
    );
    return { hook, asked };
  }

  it('keeps the data of its key while reloading and clears it for another key', async () => {
    const { hook, asked } = scriptedRecord();
    asked[0]?.resolve('A');
    await settle();
    act(() => hook.value.reload());
    expect(hook.value).toMatchObject({ data: 'A', status: 'loading' });
    asked[1]?.resolve('A2');
    await settle();
    expect(hook.value.data).toBe('A2');
    hook.rerender({ key: 'b' });
    expect(hook.value).toMatchObject({ data: null, status: 'loading' });
    hook.unmount();
  });

  it('uses only the latest answer and lets the data be set directly', async () => {
    const { hook, asked } = scriptedRecord();
    hook.rerender({ key: 'b' });
    asked[1]?.resolve('B');
    await settle();
    asked[0]?.resolve('A');
    await settle();
    expect(hook.value.data).toBe('B');
    act(() => hook.value.reload());
    act(() => hook.value.setData('set'));
    asked[2]?.resolve('late');
    await settle();
    expect(hook.value).toMatchObject({ data: 'set', status: 'ready' });
    hook.unmount();
  });

  it('keeps the data after a failed reload and reports the failure', async () => {
    const { hook, asked } = scriptedRecord();
    asked[0]?.resolve('A');
    await settle();
    act(() => hook.value.reload());
    asked[1]?.reject(new SiteFailure({ kind: 'timeout' }));
    await settle();
    expect(hook.value).toMatchObject({ data: 'A', status: 'error', error: { kind: 'timeout' } });
    hook.unmount();
  });
});

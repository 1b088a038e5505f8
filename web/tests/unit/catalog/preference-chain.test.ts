// The chain of preference saves: in call order, each merged into the record current on its turn.
import { describe, expect, it } from 'vitest';
import { createPreferenceChain } from '../../../src/catalog/preference-chain';
import type { Preferences } from '../../../src/ipc/types';
import { deferred, type Deferred } from '../support/deferred';

function setUp() {
  let current: Preferences = { theme: 'system', layout: 'grid', target: '' };
  const sent: Preferences[] = [];
  const answers: Array<Deferred<Preferences>> = [];
  const chain = createPreferenceChain({
    current: () => current,
    store: (record) => {
      sent.push(record);
      const answer = deferred<Preferences>();
      answers.push(answer);
      return answer.promise;
    },
    adopt: (record) => {
      current = record;
    },
  });
  return { chain, sent, answers, current: () => current };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('preference chain', () => {
  it('sends the second save only after the first, with the first merged in', async () => {
    const { chain, sent, answers, current } = setUp();
    const layout = chain.save({ layout: 'list' });
    const target = chain.save({ target: 'codex' });
    await settle();
    expect(sent).toHaveLength(1);
    answers[0]?.resolve(sent[0] as Preferences);
    await layout;
    await settle();
    expect(sent[1]).toEqual({ theme: 'system', layout: 'list', target: 'codex' });
    answers[1]?.resolve(sent[1] as Preferences);
    await expect(target).resolves.toEqual({ theme: 'system', layout: 'list', target: 'codex' });
    expect(current()).toEqual({ theme: 'system', layout: 'list', target: 'codex' });
  });

  it('rejects only the failed save; the next one still runs from the last stored record', async () => {
    const { chain, sent, answers, current } = setUp();
    const theme = chain.save({ theme: 'dark' });
    const layout = chain.save({ layout: 'list' });
    await settle();
    answers[0]?.reject(new Error('disk full'));
    await expect(theme).rejects.toThrow('disk full');
    await settle();
    expect(sent[1]).toEqual({ theme: 'system', layout: 'list', target: '' });
    answers[1]?.resolve(sent[1] as Preferences);
    await layout;
    expect(current().theme).toBe('system');
  });
});

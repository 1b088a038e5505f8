import { beforeEach, describe, expect, it, vi } from 'vitest';

const calls = vi.hoisted(() => ({ paid: vi.fn(), free: vi.fn() }));
vi.mock('../../../../../src/ipc/site', () => ({ siteSubmitPaid: calls.paid, siteSubmitFree: calls.free }));

const { draft_to_submission } = await import('../../../../../src/screens/developer/drafts');
const { fixture_arguments, free_fixture_draft, paid_fixture_draft } = await import('./submission-drafts');

beforeEach(() => {
  calls.paid.mockReset();
  calls.free.mockReset();
});

describe('draft_to_submission', () => {
  it('sends a paid draft through the paid command and answers the created id', async () => {
    calls.paid.mockResolvedValue({ id: 'prod-7' });
    await expect(draft_to_submission(paid_fixture_draft())).resolves.toBe('prod-7');
    expect(calls.paid.mock.calls).toEqual([[(fixture_arguments('paid') as { submission: unknown }).submission]]);
    expect(calls.free).not.toHaveBeenCalled();
  });

  it('sends a free draft through the free command and answers null', async () => {
    calls.free.mockResolvedValue({ repo: 'ada/release-notes' });
    await expect(draft_to_submission(free_fixture_draft())).resolves.toBeNull();
    expect(calls.free.mock.calls).toEqual([[fixture_arguments('free')]]);
  });

  it('passes a refused command on as its rejection', async () => {
    const failure = new Error('invalid args');
    calls.free.mockRejectedValue(failure);
    await expect(draft_to_submission(free_fixture_draft())).rejects.toBe(failure);
  });
});

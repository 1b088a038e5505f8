// The site's settings for the site screens: the session's own when it has them, else one shared
// site_me call whose settings are kept and whose failure is forgotten.
import { describe, expect, it, vi } from 'vitest';
import { createSiteConfigSource } from '../../../../src/shell/site-kit/site-config-source';
import type { Me, SiteConfig } from '../../../../src/ipc/types';
import { fakeSessionStore, sessionAs } from '../../support/fake-session';

const settings = (freeViews: number): SiteConfig => ({
  plans: {},
  packs: {},
  payoutPerCredit: 0.05,
  commissionRate: 0.2,
  minPayoutCredits: 500,
  freeViews,
});

describe('siteConfigSource', () => {
  it('answers the session’s settings without a call', async () => {
    const { store } = fakeSessionStore({ ...sessionAs(null), me: { user: null, config: settings(3) } });
    const readMe = vi.fn(async (): Promise<Me> => ({ user: null }));
    expect(await createSiteConfigSource(store, readMe).config()).toEqual(settings(3));
    expect(readMe).not.toHaveBeenCalled();
  });

  it('shares one call between askers and keeps its settings', async () => {
    const { store } = fakeSessionStore(sessionAs(null));
    const readMe = vi.fn(async (): Promise<Me> => ({ user: null, config: settings(4) }));
    const source = createSiteConfigSource(store, readMe);
    const [first, second] = await Promise.all([source.config(), source.config()]);
    expect(first).toEqual(settings(4));
    expect(second).toEqual(settings(4));
    expect(await source.config()).toEqual(settings(4));
    expect(readMe).toHaveBeenCalledTimes(1);
  });

  it('gives none on a failure and asks again next time', async () => {
    const { store } = fakeSessionStore(sessionAs(null));
    const readMe = vi
      .fn<() => Promise<Me>>()
      .mockRejectedValueOnce(new Error('offline'))
      .mockResolvedValueOnce({ user: null, config: settings(5) });
    const source = createSiteConfigSource(store, readMe);
    expect(await source.config()).toBeNull();
    expect(await source.config()).toEqual(settings(5));
    expect(readMe).toHaveBeenCalledTimes(2);
  });
});

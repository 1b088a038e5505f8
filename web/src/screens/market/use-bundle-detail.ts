// The detail of the bundle sheet's bundle while the sheet is open: page 1, read again when the
// bundle, the loader, a reload request or the signed-in user's e-mail changes, and the next pages
// appended by "Show more skills". An answer that comes after any of these changed, or after the
// sheet closed, is dropped; a new bundle's load drops the old bundle's detail first.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { readBundleDetail, type BundleDetail } from './bundle-records';
import type { MarketLoaders } from './market-loaders';

export interface BundleDetailState {
  detail: BundleDetail | null;
  error: SiteErrorRecord | null;
  loadingMore: boolean;
  reload: () => void;
  more: () => void;
}

export function useBundleDetail(
  id: string,
  open: boolean,
  loaders: MarketLoaders,
  email: string | null,
  seed: BundleDetail | null = null,
): BundleDetailState {
  const [detail, setDetail] = useState<BundleDetail | null>(seed);
  const [error, setError] = useState<SiteErrorRecord | null>(null);
  const [loadingMore, setLoadingMore] = useState(false);
  const [reloads, setReloads] = useState(0);
  const round = useRef(0);
  const shownId = useRef<string | null>(seed ? id : null);
  // Every answer asked for before this call is dropped when it comes.
  const dropAnswers = useCallback(() => {
    round.current++;
  }, []);

  useEffect(() => {
    const mine = ++round.current;
    if (!open) return undefined;
    setError(null);
    setLoadingMore(false);
    if (shownId.current !== id) {
      shownId.current = id;
      setDetail(null);
    }
    loaders.loadBundle(id, 1).then(
      (answer) => {
        if (mine !== round.current) return;
        const read = readBundleDetail(answer);
        if (read) setDetail(read);
        else setError({ kind: 'server', code: 'bad-response' });
      },
      (failure: unknown) => {
        if (mine === round.current) setError(toSiteError(failure));
      },
    );
    return dropAnswers;
  }, [id, open, loaders, email, reloads, dropAnswers]);

  const reload = useCallback(() => setReloads((n) => n + 1), []);
  const more = useCallback(() => {
    if (!detail || loadingMore) return;
    const mine = round.current;
    const shown = detail;
    setLoadingMore(true);
    loaders.loadBundle(id, shown.page + 1).then(
      (answer) => {
        if (mine !== round.current) return;
        setLoadingMore(false);
        const read = readBundleDetail(answer);
        if (read) setDetail({ ...read, skills: [...shown.skills, ...read.skills] });
        else setError({ kind: 'server', code: 'bad-response' });
      },
      (failure: unknown) => {
        if (mine !== round.current) return;
        setLoadingMore(false);
        setError(toSiteError(failure));
      },
    );
  }, [detail, id, loaders, loadingMore]);

  return { detail, error, loadingMore, reload, more };
}

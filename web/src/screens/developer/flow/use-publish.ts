// The publishing of one draft: the gate's state (the site's word on the e-mail, the seller
// account), the banner, the sending and the sent state, and the steps of "Publish".
import { useEffect, useRef, useState } from 'react';
import type { SessionSnapshot } from '../../../ipc/session-store';
import { siteErrorText, toSiteError } from '../../../ipc/site';
import { is_paid_draft, type SkillDraft } from '../drafts';
import { fix_list, type FlowProblem } from './fix-list';
import { map_publish_failure } from './publish-failure';
import { needs_seller_record, publish_gate, type PublishGate, type SellerState } from './publish-gates';
import type { PublishServices } from './publish-services';

export type PublishPhase = 'idle' | 'sending' | 'sent';

export interface PublishBanner {
  text: string;
  retry: boolean;
}

export interface PublishInput {
  draft: SkillDraft;
  session: SessionSnapshot;
  services: PublishServices;
  setSiteProblems: (problems: readonly FlowProblem[]) => void;
  onChange: (draft: SkillDraft) => void;
  onPublished: () => void;
  /** Focuses the first "Fix" button, or the gate's first control, once the screen shows them. */
  focusLater: (target: 'fix' | 'gate') => void;
}

export interface Publishing {
  gate: PublishGate | null;
  banner: PublishBanner | null;
  phase: PublishPhase;
  publish: () => Promise<void>;
  reloadSeller: () => void;
  setSellerStatus: (status: string) => void;
  /** The e-mail was confirmed through the gate: the site's earlier verdict no longer holds. */
  forgetUnverified: () => void;
}

export function usePublish({ draft, session, services, setSiteProblems, onChange, onPublished, focusLater }: PublishInput): Publishing {
  const [siteSaysUnverified, setSiteSaysUnverified] = useState(false);
  const [seller, setSeller] = useState<SellerState>({ kind: 'loading' });
  const [sellerLoads, setSellerLoads] = useState(0);
  const [banner, setBanner] = useState<PublishBanner | null>(null);
  const [phase, setPhase] = useState<PublishPhase>('idle');
  const latest = useRef(draft);
  latest.current = draft;
  const paid = is_paid_draft(draft);
  const verified = session.user?.emailVerified === true;

  // A user who turns verified makes the site's earlier "unverified" stale.
  const verifiedBefore = useRef(verified);
  useEffect(() => {
    if (verified && !verifiedBefore.current) setSiteSaysUnverified(false);
    verifiedBefore.current = verified;
  }, [verified]);

  const wantsSeller = needs_seller_record({ session, paid, siteSaysUnverified });
  useEffect(() => {
    if (!wantsSeller) return;
    let live = true;
    setSeller({ kind: 'loading' });
    services.sellerStatus().then(
      (status) => live && setSeller({ kind: 'known', status }),
      (error: unknown) => live && setSeller({ kind: 'failed', text: siteErrorText(toSiteError(error)) }),
    );
    return () => {
      live = false;
    };
  }, [wantsSeller, sellerLoads, services]);

  const gate = publish_gate({ session, paid, siteSaysUnverified, seller });
  const reloadSeller = () => setSellerLoads((count) => count + 1);

  const publish = async () => {
    setBanner(null);
    const sending = latest.current;
    if (fix_list(sending).length > 0) {
      focusLater('fix');
      return;
    }
    setSiteProblems([]);
    if (gate !== null) {
      focusLater('gate');
      return;
    }
    setPhase('sending');
    try {
      const productId = await services.submit(sending);
      const now = Date.now();
      const current = latest.current.id === sending.id ? latest.current : sending;
      onChange({ ...current, submittedAt: now, updatedAt: now, productId: is_paid_draft(sending) ? productId : current.productId });
      onPublished();
      setPhase('sent');
    } catch (error) {
      setPhase('idle');
      const failure = map_publish_failure(toSiteError(error), sending);
      if (failure.kind === 'banner') setBanner({ text: failure.text, retry: failure.retry });
      else if (failure.kind === 'email') setSiteSaysUnverified(true);
      else if (failure.kind === 'seller') reloadSeller();
      else {
        setSiteProblems(failure.problems);
        focusLater('fix');
      }
    }
  };

  return {
    gate,
    banner,
    phase,
    publish,
    reloadSeller,
    setSellerStatus: (status) => setSeller({ kind: 'known', status }),
    forgetUnverified: () => setSiteSaysUnverified(false),
  };
}

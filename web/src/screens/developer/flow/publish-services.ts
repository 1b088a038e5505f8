// The calls step 3 makes, gathered so that a screen test can hand in its own.
import { sessionStore } from '../../../ipc/session-store';
import { siteDeveloper, siteDeveloperApply } from '../../../ipc/site';
import { draft_to_submission, type SkillDraft } from '../drafts';

export interface PublishServices {
  /** Sends the draft; answers the new product's id for a paid draft, null for a free one. */
  submit(draft: SkillDraft): Promise<string | null>;
  /** The seller status of the signed-in account. */
  sellerStatus(): Promise<string>;
  apply(pitch: string, links: string[]): Promise<unknown>;
  verify(link: string): Promise<unknown>;
  resend(locale: string): Promise<unknown>;
}

function status_of(answer: unknown): string {
  const status = (answer as { status?: unknown } | null | undefined)?.status;
  return typeof status === 'string' ? status : '';
}

export const programPublishServices: PublishServices = {
  submit: draft_to_submission,
  sellerStatus: async () => status_of(await siteDeveloper()),
  apply: (pitch, links) => siteDeveloperApply(pitch, links),
  verify: (link) => sessionStore.verify(link),
  resend: (locale) => sessionStore.resend(locale),
};

// @vitest-environment jsdom
// "Publish" on step 3 with stand-in site calls: local problems and every gate stop it before any
// submission; the e-mail gate confirms and resends; the seller gate loads, retries and applies;
// a sent draft records its sending and shows "Sent for review"; refusals become the e-mail gate,
// a problem on the repository that an edit removes, a retry banner, or a new look at the seller.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { SessionSnapshot } from '../../../../../src/ipc/session-store';
import { SiteFailure, type SiteErrorRecord } from '../../../../../src/ipc/site';
import type { SkillDraft } from '../../../../../src/screens/developer/drafts';
import { fix_list } from '../../../../../src/screens/developer/flow/fix-list';
import type { PublishServices } from '../../../../../src/screens/developer/flow/publish-services';
import { PublishingFlow } from '../../../../../src/screens/developer/flow/publishing-flow';
import { renderElement, type Rendered } from '../../../support/render-element';

afterEach(() => {
  setLanguage('en');
  document.body.innerHTML = '';
});

const READY: SkillDraft = {
  id: 'd-ready', title: 'Ready notes', slug: 'ready-notes', slugEdited: false, summary: 'Keeps meeting notes tidy and short.', category: 'diger', tags: [],
  agents: ['claude'], files: [], pricing: 'free', price: 30, repo: 'ada/ready-notes', note: '', createdAt: 1, updatedAt: 1, submittedAt: null,
  source: 'write', productId: null,
  skill: '---\nname: ready-notes\ndescription: "Keeps meeting notes tidy and short."\n---\n\n# Ready notes\n\nSort the notes by topic, then cut every line that repeats an earlier one.\n',
};
const PAID: SkillDraft = { ...READY, pricing: 'paid' };

const user = (emailVerified: boolean) => ({ id: 'u-1', name: 'Ada', email: 'ada@example.test', joined: 1, emailVerified, locale: 'en' });
const signedIn = (emailVerified = true): SessionSnapshot => ({ status: 'signed-in', user: user(emailVerified), me: null, error: null, protected: false });
const SIGNED_OUT: SessionSnapshot = { status: 'signed-out', user: null, me: null, error: null, protected: false };
const CHECKING: SessionSnapshot = { status: 'signing-in', user: null, me: null, error: null, protected: false };

const refusal = (error: Partial<SiteErrorRecord> & { kind: SiteErrorRecord['kind'] }) => new SiteFailure({ message: 'no', ...error } as SiteErrorRecord);

function services(overrides: Partial<PublishServices> = {}) {
  return {
    submit: vi.fn<PublishServices['submit']>(async () => null),
    sellerStatus: vi.fn<PublishServices['sellerStatus']>(async () => 'onayli'),
    apply: vi.fn<PublishServices['apply']>(async () => ({})),
    verify: vi.fn<PublishServices['verify']>(async () => ({})),
    resend: vi.fn<PublishServices['resend']>(async () => ({})),
    ...overrides,
  };
}

interface Screen {
  view: Rendered;
  calls: ReturnType<typeof services>;
  changes: SkillDraft[];
  onPublished: ReturnType<typeof vi.fn>;
  onSignIn: ReturnType<typeof vi.fn>;
  onBack: ReturnType<typeof vi.fn>;
  setSession(session: SessionSnapshot): void;
  text(): string;
  byText(text: string): HTMLElement;
}

/** Step 3 of a draft that follows its own edits, as the portal keeps it. */
function openStep3(start: SkillDraft, session: SessionSnapshot, calls = services()): Screen {
  let draft = start;
  let current = session;
  const changes: SkillDraft[] = [];
  const onPublished = vi.fn();
  const onSignIn = vi.fn();
  const onBack = vi.fn();
  const element = () => (
    <PublishingFlow
      draft={draft}
      saveState="saved"
      startStep={3}
      session={current}
      services={calls}
      onChange={(next) => {
        draft = next;
        changes.push(next);
        view.rerender(element());
      }}
      onSignIn={onSignIn}
      onPublished={onPublished}
      onBack={onBack}
      onExport={() => {}}
      onDuplicate={() => {}}
      onDelete={() => {}}
    />
  );
  const view = renderElement(element());
  return {
    view, calls, changes, onPublished, onSignIn, onBack,
    setSession(next) {
      current = next;
      view.rerender(element());
    },
    text: () => view.container.textContent ?? '',
    byText(text) {
      const found = [...view.container.querySelectorAll<HTMLElement>('button'), ...view.container.querySelectorAll<HTMLElement>('h2, h3')].find(
        (each) => each.textContent === text,
      );
      if (!found) throw new Error(`no "${text}" in: ${view.container.textContent}`);
      return found;
    },
  };
}

/** Lets the stand-in calls answer and React show what they changed. */
const settle = () => act(async () => {
  await new Promise((done) => setTimeout(done, 0));
});
const press = async (button: HTMLElement) => {
  await act(async () => button.click());
  await settle();
};
function type(field: HTMLInputElement | HTMLTextAreaElement, value: string) {
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value')?.set;
  act(() => {
    setter?.call(field, value);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
const field = (screen: Screen, id: string) => screen.view.container.querySelector<HTMLInputElement>(`#${id}`)!;

describe('Publish stops before sending', () => {
  it('focuses the first "Fix" while the draft has problems', async () => {
    const screen = openStep3({ ...READY, repo: '' }, signedIn());
    await press(screen.byText('Publish'));
    expect(screen.calls.submit).not.toHaveBeenCalled();
    expect(document.activeElement?.id).toBe('dv-fix-0');
  });

  it('asks a signed-out user to sign in, through the app, and sends nothing', async () => {
    const screen = openStep3(READY, SIGNED_OUT);
    expect(screen.text()).toContain('Sign in to publish');
    await press(screen.byText('Publish'));
    expect(screen.calls.submit).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(screen.byText('Sign in'));
    await press(screen.byText('Sign in'));
    expect(screen.onSignIn).toHaveBeenCalledTimes(1);
  });

  it('says the account is being checked while the session signs in', async () => {
    const screen = openStep3(READY, CHECKING);
    expect(screen.view.container.querySelector('.dv-gate [role="status"]')?.textContent).toContain('Checking your account…');
    await press(screen.byText('Publish'));
    expect(screen.calls.submit).not.toHaveBeenCalled();
  });

  it('lets a free draft of an unverified user through, but not a paid one', async () => {
    const free = openStep3(READY, signedIn(false));
    await press(free.byText('Publish'));
    expect(free.calls.submit).toHaveBeenCalledTimes(1);
    free.view.unmount();
    const paid = openStep3(PAID, signedIn(false));
    expect(paid.text()).toContain('Confirm your e-mail to sell');
    await press(paid.byText('Publish'));
    expect(paid.calls.submit).not.toHaveBeenCalled();
    expect(paid.calls.sellerStatus).not.toHaveBeenCalled();
    expect(document.activeElement?.id).toBe('dv-verify-link');
  });
});

describe('the e-mail gate', () => {
  it('confirms with the trimmed link and resends a new one', async () => {
    const screen = openStep3(PAID, signedIn(false));
    expect(screen.text()).toContain('We sent a link to ada@example.test.');
    expect(screen.byText('Confirm').hasAttribute('disabled')).toBe(true);
    type(field(screen, 'dv-verify-link'), '  https://site/hesap#verify=abc  ');
    await press(screen.byText('Confirm'));
    expect(screen.calls.verify).toHaveBeenCalledWith('https://site/hesap#verify=abc');
    await press(screen.byText('Send a new link'));
    expect(screen.calls.resend).toHaveBeenCalledWith('en');
    expect(screen.text()).toContain('Sent. Check your inbox.');
  });

  it('shows the site error when the link is refused', async () => {
    const calls = services({ verify: vi.fn(async () => Promise.reject(refusal({ kind: 'validation', code: 'token' }))) });
    const screen = openStep3(PAID, signedIn(false), calls);
    type(field(screen, 'dv-verify-link'), 'bad');
    await press(screen.byText('Confirm'));
    expect(screen.view.container.querySelector('.dv-gate [role="alert"]')?.textContent).not.toBe('');
  });
});

describe('the seller gate', () => {
  it.each([
    ['basvuru', 'Your seller application is being reviewed'],
    ['red', 'Apply again to sell'],
    ['iptal', 'Apply again to sell'],
    ['', 'Become a seller'],
  ])('status "%s" shows "%s" and blocks the publish', async (status, heading) => {
    const screen = openStep3(PAID, signedIn(), services({ sellerStatus: vi.fn(async () => status) }));
    await settle();
    expect(screen.byText(heading)).toBeDefined();
    await press(screen.byText('Publish'));
    expect(screen.calls.submit).not.toHaveBeenCalled();
  });

  it('loads again on "Try again" after a failed load', async () => {
    const sellerStatus = vi.fn<() => Promise<string>>().mockRejectedValueOnce(refusal({ kind: 'offline' })).mockResolvedValue('onayli');
    const screen = openStep3(PAID, signedIn(), services({ sellerStatus }));
    await settle();
    await press(screen.byText('Try again'));
    expect(sellerStatus).toHaveBeenCalledTimes(2);
    expect(screen.view.container.querySelector('.dv-gate')).toBeNull();
  });

  it('checks the application, sends it and then shows the review', async () => {
    const screen = openStep3(PAID, signedIn(), services({ sellerStatus: vi.fn(async () => 'yok') }));
    await settle();
    type(field(screen, 'dv-pitch'), 'too short');
    await press(screen.byText('Send application'));
    expect(screen.calls.apply).not.toHaveBeenCalled();
    expect(screen.text()).toContain('Write 30 to 600 characters about yourself.');
    type(field(screen, 'dv-pitch'), '  I write skills for tidy meeting notes.  ');
    type(field(screen, 'dv-links'), ' https://github.com/ada   https://ada.test ');
    await press(screen.byText('Send application'));
    expect(screen.calls.apply).toHaveBeenCalledWith('I write skills for tidy meeting notes.', ['https://github.com/ada', 'https://ada.test']);
    expect(screen.byText('Your seller application is being reviewed')).toBeDefined();
  });

  it('goes away when a seller in review chooses Free', async () => {
    const screen = openStep3(PAID, signedIn(), services({ sellerStatus: vi.fn(async () => 'basvuru') }));
    await settle();
    act(() => screen.view.container.querySelector<HTMLInputElement>('input[value="free"]')!.click());
    expect(screen.view.container.querySelector('.dv-gate')).toBeNull();
    await press(screen.byText('Publish'));
    expect(screen.calls.submit).toHaveBeenCalledTimes(1);
  });
});

describe('a sent draft', () => {
  it('records the sending and the product, reloads the list and shows "Sent for review"', async () => {
    let answer: (id: string) => void = () => {};
    const submit = vi.fn(() => new Promise<string | null>((done) => { answer = done; }));
    const screen = openStep3(PAID, signedIn(), services({ submit }));
    await settle();
    await press(screen.byText('Publish'));
    expect(submit).toHaveBeenCalledWith(PAID);
    expect(screen.view.container.querySelector('.dv-sending')?.textContent).toContain('Uploading 1 file (');
    await act(async () => answer('p-42'));
    await settle();
    const sent = screen.changes.at(-1)!;
    expect(sent.productId).toBe('p-42');
    expect(sent.submittedAt).toBeGreaterThan(1);
    expect(sent.updatedAt).toBe(sent.submittedAt);
    expect(screen.onPublished).toHaveBeenCalledTimes(1);
    expect(document.activeElement).toBe(screen.byText('Sent for review'));
    expect(screen.text()).toContain('“Ready notes” is with the ZUV skills team now.');
    expect(screen.text()).toContain('The team checks every new skill before it goes on sale.');
    await press(screen.byText('Back to your skills'));
    expect(screen.onBack).toHaveBeenCalledTimes(1);
  });

  it('keeps the product id of a free draft and shows its own line', async () => {
    const screen = openStep3({ ...READY, productId: 'p-old' }, signedIn());
    await press(screen.byText('Publish'));
    expect(screen.changes.at(-1)!.productId).toBe('p-old');
    expect(screen.text()).toContain('The team checks the repository and its SKILL.md before it goes live.');
  });
});

describe('a refused publish', () => {
  it('shows the e-mail gate on the site\'s word although the user record says verified, until the user verifies', async () => {
    const submit = vi.fn<PublishServices['submit']>().mockRejectedValueOnce(refusal({ kind: 'emailUnverified' }));
    const screen = openStep3(PAID, signedIn(true), services({ submit }));
    await settle();
    await press(screen.byText('Publish'));
    expect(screen.text()).toContain('Confirm your e-mail to sell');
    await press(screen.byText('Publish'));
    expect(submit).toHaveBeenCalledTimes(1);
    screen.setSession(signedIn(false));
    screen.setSession(signedIn(true));
    await settle();
    expect(screen.text()).not.toContain('Confirm your e-mail to sell');
  });

  it('puts "already listed" on the repository and forgets it on an edit', async () => {
    const submit = vi.fn<PublishServices['submit']>().mockRejectedValue(refusal({ kind: 'conflict', code: 'var' }));
    const screen = openStep3(READY, signedIn(), services({ submit }));
    await press(screen.byText('Publish'));
    const listed = 'This repository is already listed on ZUV skills.';
    expect(screen.view.container.querySelector('.dv-fix')?.textContent).toContain(listed);
    expect(document.activeElement?.id).toBe('dv-fix-0');
    type(field(screen, 'dv-repo'), 'ada/other-notes');
    expect(screen.text()).not.toContain(listed);
  });

  it('offers "Try again" for a rate limit, which publishes again', async () => {
    const submit = vi.fn<PublishServices['submit']>().mockRejectedValueOnce(refusal({ kind: 'rateLimited', retryAfter: 61 })).mockResolvedValue(null);
    const screen = openStep3(READY, signedIn(), services({ submit }));
    await press(screen.byText('Publish'));
    expect(screen.view.container.querySelector('.dv-banner')?.textContent).toContain('Try again in 2 min');
    await press(screen.byText('Try again'));
    expect(submit).toHaveBeenCalledTimes(2);
    expect(screen.byText('Sent for review')).toBeDefined();
  });

  it('looks at the seller account again when the site says the seller is not approved', async () => {
    const sellerStatus = vi.fn<() => Promise<string>>().mockResolvedValueOnce('onayli').mockResolvedValue('basvuru');
    const submit = vi.fn<PublishServices['submit']>().mockRejectedValue(refusal({ kind: 'forbidden', code: 'gelistirici' }));
    const screen = openStep3(PAID, signedIn(), services({ sellerStatus, submit }));
    await settle();
    await press(screen.byText('Publish'));
    expect(sellerStatus).toHaveBeenCalledTimes(2);
    expect(screen.byText('Your seller application is being reviewed')).toBeDefined();
  });
});

describe('the rest of step 3', () => {
  it('keeps the reviewers\' note of a free draft under "Advanced", counted and held to 300', () => {
    const screen = openStep3(READY, signedIn());
    const note = field(screen, 'dv-note') as unknown as HTMLTextAreaElement;
    expect(note.closest('details')?.querySelector('summary')?.textContent).toBe('Advanced');
    expect(note.maxLength).toBe(300);
    type(note, 'Try it on a long meeting.');
    expect(screen.changes.at(-1)!.note).toBe('Try it on a long meeting.');
    expect(screen.view.container.querySelector('.dv-counter')?.textContent).toBe('25/300');
    screen.view.unmount();
    expect(openStep3(PAID, signedIn()).view.container.querySelector('#dv-note')).toBeNull();
  });

  it('says when a draft was sent before', () => {
    const screen = openStep3({ ...READY, submittedAt: 5, updatedAt: 9 }, signedIn());
    expect(screen.view.container.querySelector('.dv-sent-before')?.textContent).toBe(
      'Changed since you sent it. Publish again to send the new version for review.',
    );
  });
});

it('fixtures are ready to publish', () => {
  expect(fix_list(READY)).toEqual([]);
  expect(fix_list(PAID)).toEqual([]);
});

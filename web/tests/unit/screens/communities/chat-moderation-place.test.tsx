// @vitest-environment jsdom
// The community page's chat section hands each message's moderation place the community, the
// message, the way to drop it, and the page's sign-in and verification prompts.
import { act } from 'react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { ChatPage } from '../../../../src/ipc/community-types';
import { ada, detail, storeFor } from './community-fixtures';
import { renderElement, type Rendered } from '../../support/render-element';
import { placeholderSlots, SlotsProvider, type ScreenSlotProps, type Slots } from '../../../../src/shell/frame/slot-contract';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { CommunityPage } = await import('../../../../src/screens/communities/page/community-page');

const CHAT: ChatPage = {
  items: [{ id: 7, text: 'Hello all', at: '2026-01-01T10:00:00Z', mine: false, sender: { id: 'u9', name: 'Grace', handle: 'grace', mate: null, avatar: null, staff: false } }],
  more: false,
  lastRead: 7,
  slow: null,
  moderator: true,
};

const handed: ScreenSlotProps[] = [];
const slots: Slots = {
  ...placeholderSlots,
  ChatModActions: (props: ScreenSlotProps) => {
    handed.push(props);
    return null;
  },
};

let view: Rendered | null = null;

beforeEach(() => {
  handed.length = 0;
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((command: string) => {
    if (command === 'site_community') {
      return Promise.resolve(detail({ me: { state: 'uye', role: 'yonetici', muted: false }, can: { chat: true, perms: 8 } }));
    }
    if (command === 'site_community_chat') return Promise.resolve(CHAT);
    return new Promise(() => undefined);
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
});

it("hands the moderation place of a chat message the page's sign-in and verification prompts", async () => {
  const requestSignIn = vi.fn();
  const requestVerification = vi.fn();
  view = renderElement(
    <SlotsProvider value={slots}>
      <CommunityPage
        communityKey="ajanlar"
        tab="chat"
        topic={null}
        backLabel="All communities"
        onBack={() => undefined}
        flash={() => undefined}
        requestSignIn={requestSignIn}
        requestVerification={requestVerification}
        store={storeFor(ada)}
      />
    </SlotsProvider>,
  );
  for (let round = 0; round < 50 && handed.length === 0; round += 1) {
    await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
  }
  const last = handed.at(-1) as { message?: { id: number }; onDeleted?: unknown; onSignIn?: () => void; onVerify?: () => void } | undefined;
  expect(last?.message?.id).toBe(7);
  expect(typeof last?.onDeleted).toBe('function');
  last?.onSignIn?.();
  last?.onVerify?.();
  expect(requestSignIn).toHaveBeenCalledTimes(1);
  expect(requestVerification).toHaveBeenCalledTimes(1);
});

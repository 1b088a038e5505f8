// The account page's chosen section, kept for the session under "zuv.account.section". A word
// of no section shown here (the shared skills' "shared" among them) opens the favourites, and a
// storage that fails is ignored.

export type AccountSection = 'favorites' | 'topics' | 'comments';

export const ACCOUNT_SECTION_KEY = 'zuv.account.section';

const SECTIONS: readonly AccountSection[] = ['favorites', 'topics', 'comments'];

function sessionStorageOrNull(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export function readAccountSection(storage: Storage | null = sessionStorageOrNull()): AccountSection {
  try {
    const stored = storage?.getItem(ACCOUNT_SECTION_KEY);
    return SECTIONS.find((section) => section === stored) ?? 'favorites';
  } catch {
    return 'favorites';
  }
}

export function storeAccountSection(section: AccountSection, storage: Storage | null = sessionStorageOrNull()): void {
  try {
    storage?.setItem(ACCOUNT_SECTION_KEY, section);
  } catch {
    // The choice then lasts only while the page is shown.
  }
}

// What the favourites keep in web storage per site account, under the SHA-256 of the lower-cased
// e-mail address (hex) so that no address is stored in the clear: the accounts whose
// favourites were merged with their shelf (the last 20), and per account the shelf changes
// that could not reach the site yet.
import { readStoredJson, writeStoredJson } from '../../../catalog/stored';

export const SHELF_MERGED_KEY = 'zuv.site.shelf-merged';
export const SHELF_PENDING_PREFIX = 'zuv.site.shelf-pending.';
export const MERGED_ACCOUNTS_KEPT = 20;

/** The hex SHA-256 of the lower-cased address. */
export async function accountHash(email: string): Promise<string> {
  const bytes = new TextEncoder().encode(email.toLowerCase());
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

function storedTexts(key: string): string[] {
  const stored = readStoredJson(key);
  return Array.isArray(stored) ? stored.filter((entry): entry is string => typeof entry === 'string') : [];
}

/**
 * Whether the account's favourites were merged already. A list written before addresses were
 * hashed may hold the address itself: it counts, and is replaced by its hash.
 */
export function wasMerged(hash: string, email: string): boolean {
  const list = storedTexts(SHELF_MERGED_KEY);
  if (list.includes(hash)) return true;
  const address = email.toLowerCase();
  if (!list.includes(address)) return false;
  writeStoredJson(SHELF_MERGED_KEY, list.map((entry) => (entry === address ? hash : entry)));
  return true;
}

/** Notes the account as merged, keeping the last 20; a refused write is ignored. */
export function noteMerged(hash: string): void {
  const list = [...storedTexts(SHELF_MERGED_KEY).filter((entry) => entry !== hash), hash];
  writeStoredJson(SHELF_MERGED_KEY, list.slice(-MERGED_ACCOUNTS_KEPT));
}

/** A change of the shelf the site has not taken yet: the latest intent for a live id. */
export interface PendingShelfChange {
  id: string;
  add: boolean;
}

function pendingKey(hash: string): string {
  return `${SHELF_PENDING_PREFIX}${hash}`;
}

export function readPending(hash: string): PendingShelfChange[] {
  const stored = readStoredJson(pendingKey(hash));
  if (!Array.isArray(stored)) return [];
  return stored.flatMap((entry: unknown) => {
    if (typeof entry !== 'object' || entry === null) return [];
    const { id, add } = entry as Record<string, unknown>;
    return typeof id === 'string' && typeof add === 'boolean' ? [{ id, add }] : [];
  });
}

function writePending(hash: string, changes: readonly PendingShelfChange[]): void {
  if (changes.length === 0) {
    try {
      globalThis.localStorage?.removeItem(pendingKey(hash));
    } catch {
      // Storage refused: the entry stays and is replayed once more.
    }
    return;
  }
  writeStoredJson(pendingKey(hash), changes);
}

/** Keeps this change as the latest intent for its id, after every other pending change. */
export function keepPending(hash: string, change: PendingShelfChange): void {
  writePending(hash, [...readPending(hash).filter((entry) => entry.id !== change.id), change]);
}

/** Forgets the pending change of an id, when it is still the given intent (or any, without one). */
export function dropPending(hash: string, id: string, add?: boolean): void {
  const changes = readPending(hash);
  const kept = changes.filter((entry) => entry.id !== id || (add !== undefined && entry.add !== add));
  if (kept.length !== changes.length) writePending(hash, kept);
}

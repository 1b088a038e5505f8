// The one road of every site command: `siteCall`, with the error class `SiteFailure` and the
// normaliser `toSiteError`. Site modules that load on their own make their calls through it.
import type { CommandAnswer, CommandArgumentList, SiteCommandName } from './commands';
import { invoke, isDesktop } from './shell-adapter';
import { isSiteErrorKind, siteErrorText, type SiteErrorRecord } from './site-errors';

/** "native" inside the desktop shell, else "unavailable"; fixed for the page's life. */
export const siteMode: 'native' | 'unavailable' = isDesktop ? 'native' : 'unavailable';

/** A failed site call: the message is the error's user text, `error` the record unchanged. */
export class SiteFailure extends Error {
  override name = 'SiteFailure';
  readonly error: SiteErrorRecord;

  constructor(error: SiteErrorRecord) {
    super(siteErrorText(error));
    this.error = error;
  }
}

/**
 * A site error record for any caught value: a record of a known kind as it is, anything else (a
 * plain-text rejection, an unknown kind) an `internal` error with the code "unknown".
 */
export function toSiteError(value: unknown): SiteErrorRecord {
  if (value instanceof SiteFailure) return value.error;
  if (typeof value === 'object' && value !== null && isSiteErrorKind((value as { kind?: unknown }).kind)) {
    return value as SiteErrorRecord;
  }
  const message = value instanceof Error ? value.message : String(value);
  return { kind: 'internal', code: 'unknown', message };
}

/** Calls a site command; every failure, and any call outside the desktop, is a SiteFailure. */
export async function siteCall<C extends SiteCommandName>(
  command: C,
  ...args: CommandArgumentList<C>
): Promise<CommandAnswer<C>> {
  if (siteMode === 'unavailable') throw new SiteFailure({ kind: 'desktopOnly' });
  try {
    return await invoke(command, ...args);
  } catch (rejection) {
    throw new SiteFailure(toSiteError(rejection));
  }
}

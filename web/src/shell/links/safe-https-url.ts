// The one rule by which outside text may point anywhere: only a plain https address counts.
// This module imports nothing, so every layer (the command-call layer's preview included) can
// check an address with it.

function parsed(address: string, base?: string): URL | undefined {
  try {
    return new URL(address, base);
  } catch {
    return undefined;
  }
}

/**
 * The address resolved against `base` (relative addresses allowed), normalised, when the result
 * is https and carries no user name and no password; otherwise, and for a text that does not
 * parse, undefined. A base that is missing or does not parse leaves only absolute addresses.
 */
export function safeHttpsUrl(address: string, base?: string): string | undefined {
  const baseUrl = base ? parsed(base) : undefined;
  const url = parsed(address, baseUrl?.href);
  if (!url) return undefined;
  if (url.protocol !== 'https:' || url.username !== '' || url.password !== '') return undefined;
  return url.href;
}

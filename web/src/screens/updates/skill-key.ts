// The skill key that names the skill of an update: "k:" and a catalogue skill, "u:" and a
// marketplace product, made from a catalogue id.

const LIVE_PREFIX = 'zuv-live:';
const PRODUCT_PREFIXES = ['urun:', 'product:'] as const;
const SKILL_KEY = /^[ku]:[A-Za-z0-9][A-Za-z0-9_.-]{0,159}$/;

/** Whether a text is a skill key as the site writes one. */
export function isSkillKey(text: string): boolean {
  return SKILL_KEY.test(text);
}

/** The skill key of a catalogue id; null for an id of another kind or one the key rule refuses. */
export function skillKeyOf(itemId: string): string | null {
  const id = itemId.trim();
  let key: string | null = null;
  if (id.startsWith(LIVE_PREFIX)) key = `k:${id.slice(LIVE_PREFIX.length)}`;
  else if (id.startsWith('k:') || id.startsWith('u:')) key = id;
  else {
    const prefix = PRODUCT_PREFIXES.find((candidate) => id.startsWith(candidate));
    if (prefix) key = `u:${id.slice(prefix.length)}`;
  }
  return key !== null && isSkillKey(key) ? key : null;
}

/** The key without its "k:" or "u:": the name of a skill that has no title. */
export function keyName(key: string): string {
  return key.startsWith('k:') || key.startsWith('u:') ? key.slice(2) : key;
}

export const isProductKey = (key: string) => key.startsWith('u:');

// The program's own link-rule table (tests/app/commands/https_link_cases.json, run by the C++
// link test) run against the interface's address check, so that the interface hands on exactly
// the links the program opens and refuses the others. The program reads a handed-on address
// again and opens its own serialisation, so the decision is what must agree.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { safeHttpsUrl } from '../../../../src/shell/links/safe-https-url';

interface LinkCases {
  accepted: Array<{ text: string; href: string }>;
  refused: Array<{ text: string; error: 'invalid' | 'https-only' }>;
}

const CASES = JSON.parse(
  readFileSync(resolve(__dirname, '../../../../../tests/app/commands/https_link_cases.json'), 'utf8'),
) as LinkCases;

describe('the link rule table', () => {
  it.each(CASES.accepted.map((c) => [JSON.stringify(c.text), c.text] as const))('accepts %s', (_name, text) => {
    expect(safeHttpsUrl(text)).toBeDefined();
  });

  it.each(CASES.refused.map((c) => [JSON.stringify(c.text), c.text] as const))('refuses %s', (_name, text) => {
    expect(safeHttpsUrl(text)).toBeUndefined();
  });
});

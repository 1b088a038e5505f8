// What the Benchmark tab's browser tests share: the languages and themes they run in, the
// signed-in member and the empty overview of their fake desktop, and their pictures.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

export type Language = 'en' | 'tr';
export type Theme = 'light' | 'dark';
export const pick = (language: Language, en: string, tr: string) => (language === 'en' ? en : tr);

export const ADA = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };
export const OVERVIEW = {
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme: 'light', layout: 'grid', target: '' }, featured: [], authors: [], categories: [],
};

/** A picture of the page into ZUV_SHOTS, when it is set. */
export async function shot(page: Page, name: string): Promise<void> {
  const folder = process.env.ZUV_SHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, `${name}.png`) });
}

// Routes, the frame mode, tab directions and the stored sections of the views.
import { describe, expect, it } from 'vitest';
import { currentSection, frameMode, routeFor, tabDirection, type ModeInputs } from '../../../../src/shell/frame/routes';

describe('routeFor', () => {
  it.each([
    ['agents', { view: 'settings', settingsFocus: 'agents' }],
    ['installed', { view: 'settings', settingsFocus: 'installed' }],
    ['activity', { view: 'settings', settingsFocus: 'activity' }],
    ['favorites', { view: 'library', favoritesOnly: true }],
    ['skills', { view: 'library', kind: 'skill' }],
    ['mcp', { view: 'library', kind: 'mcp' }],
    ['people', { view: 'community', communitySection: 'people' }],
    ['messages', { view: 'community', communitySection: 'messages' }],
    ['explore', { view: 'explore' }],
    ['support', { view: 'support' }],
  ])('%s', (name, route) => {
    expect(routeFor(name)).toEqual(route);
  });
});

describe('frameMode', () => {
  const base: ModeInputs = { view: 'library', deepOpen: false, setupShown: false, loadFailed: false };
  it.each<[string, Partial<ModeInputs>, ReturnType<typeof frameMode>]>([
    ['a tab', { view: 'benchmark' }, { kind: 'tabs', tab: 'benchmark' }],
    ['an area', { view: 'support' }, { kind: 'area', area: 'support' }],
    ['an unknown view counts as Browse', { view: 'nowhere' }, { kind: 'tabs', tab: 'library' }],
    ['an open tool page', { view: 'settings', deepOpen: true }, { kind: 'deep' }],
    ['a tool page under the setup', { view: 'explore', deepOpen: true, setupShown: true }, { kind: 'tabs', tab: 'explore' }],
    ['a tool page under a failed load', { view: 'account', deepOpen: true, loadFailed: true }, { kind: 'area', area: 'account' }],
  ])('%s', (_name, patch, mode) => {
    expect(frameMode({ ...base, ...patch })).toEqual(mode);
  });
});

describe('tabDirection', () => {
  it.each([
    ['library', 'explore', 'tab-forward'],
    ['library', 'community', 'tab-forward'],
    ['community', 'benchmark', 'tab-back'],
    ['explore', 'library', 'tab-back'],
    // From an area every tab stands to the right.
    ['settings', 'library', 'tab-forward'],
  ])('%s to %s', (from, to, direction) => {
    expect(tabDirection(from, to)).toBe(direction);
  });
});

describe('currentSection', () => {
  it.each<[string, Array<[string, string]>, string | null]>([
    ['library', [], 'today'],
    ['community', [['community', 'messages']], 'messages'],
    ['explore', [['explore', 'nowhere']], 'picks'],
    ['account', [], null],
  ])('%s with %j', (view, stored, section) => {
    expect(currentSection(view, new Map(stored))).toBe(section);
  });
});

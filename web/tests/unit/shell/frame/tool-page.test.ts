// The tool page's sections and the dock's install button: its words, its state and its action.
import { describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { actOnInstall, dockInstallLabel, dockInstallState, toolSections, toolSigil, type ToolInstallState } from '../../../../src/shell/frame/tool-page';

describe('toolSections', () => {
  it.each<[string, { source: string; repo: string }, string[]]>([
    ['a GitHub repository', { source: 'https://github.com/acme/notes', repo: 'acme/notes' }, ['overview', 'files', 'releases', 'commits', 'source']],
    ['GitHub without a repository', { source: 'https://github.com/acme/notes', repo: '' }, ['overview', 'source']],
    ['plain http GitHub', { source: 'http://github.com/acme/notes', repo: 'acme/notes' }, ['overview', 'source']],
    ['a look-alike host', { source: 'https://github.com.evil.example/acme/notes', repo: 'acme/notes' }, ['overview', 'source']],
    ['another site', { source: 'https://gitlab.example/acme/notes', repo: 'acme/notes' }, ['overview', 'source']],
    ['no address', { source: 'not a link', repo: 'acme/notes' }, ['overview', 'source']],
  ])('%s', (_, item, ids) => {
    expect(toolSections(item).map((section) => section.id)).toEqual(ids);
  });

  it('labels the sections in the interface language', () => {
    setLanguage('tr');
    expect(toolSections({ source: 'https://github.com/a/b', repo: 'a/b' }).map((section) => section.label)).toEqual(['Genel bakış', 'Dosyalar', 'Sürümler', 'Commitler', 'Kaynak']);
    setLanguage('en');
  });
});

describe('toolSigil', () => {
  it.each([
    [{ repo: 'acme/notes', author: 'someone', name: 'Notes' }, 'acme'],
    [{ repo: '', author: 'someone', name: 'Notes' }, 'someone'],
    [{ repo: '', author: '', name: 'Notes' }, 'Notes'],
  ])('%o → %s', (item, sigil) => {
    expect(toolSigil(item)).toBe(sigil);
  });
});

describe('the dock install button', () => {
  const effects = () => ({ install: vi.fn(), openAgents: vi.fn(), readGuide: vi.fn(), focusRail: vi.fn() });
  it.each<[ToolInstallState, string, string, string]>([
    [{ kind: 'installed' }, 'Installed', 'installed', 'focusRail:.dt-agent-check:not(:disabled)'],
    [{ kind: 'setup' }, 'Setup', 'source', 'focusRail:.dt-primary'],
    [{ kind: 'source' }, 'Source', 'source', 'readGuide'],
    [{ kind: 'agents' }, 'Agents', 'agents', 'openAgents'],
    [{ kind: 'install', count: 2 }, 'Install', 'install', 'install'],
    [{ kind: 'select', reason: 'pick' }, 'Install', 'install', 'focusRail:.dt-agent-check:not(:disabled)'],
    [{ kind: 'installing', progress: 40, queued: 0 }, 'Install', 'installing', 'focusRail:.dt-agent-check:not(:disabled)'],
  ])('%o reads %s, draws %s and does %s', (state, label, drawn, action) => {
    expect(dockInstallLabel(state)).toBe(label);
    expect(dockInstallState(state)).toBe(drawn);
    const called = effects();
    actOnInstall(state, called);
    const done = Object.entries(called).flatMap(([name, effect]) => effect.mock.calls.map((args) => [name, ...args].join(':')));
    expect(done).toEqual([action]);
  });
});

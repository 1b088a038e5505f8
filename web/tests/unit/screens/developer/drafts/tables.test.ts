import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import {
  ALL_AGENT_IDS,
  DRAFT_AGENT_GROUPS,
  DRAFT_CATEGORIES,
  FEATURED_AGENT_IDS,
  SKILL_TEMPLATES,
  agent_name,
  category_label,
  has_all_agents,
  template_label,
  template_of,
  template_text,
} from '../../../../../src/screens/developer/drafts';

afterEach(() => setLanguage('en'));

describe('categories and agents', () => {
  it('lists 20 categories ending with "diger", labelled in the interface language', () => {
    expect(DRAFT_CATEGORIES).toHaveLength(20);
    expect(DRAFT_CATEGORIES.at(-1)?.id).toBe('diger');
    expect(category_label('kod')).toBe('Coding and software development');
    setLanguage('tr');
    expect(category_label('is')).toBe('İş, hukuk, İK ve proje yönetimi');
    expect(category_label('uzay')).toBe('uzay');
  });

  it('holds 43 agents in three groups, the all-ids list being the same set in table order', () => {
    const grouped = DRAFT_AGENT_GROUPS.flatMap((group) => group.agents.map((agent) => agent.id));
    expect(DRAFT_AGENT_GROUPS.map((group) => group.agents.length)).toEqual([23, 12, 8]);
    expect(ALL_AGENT_IDS).toHaveLength(43);
    expect([...ALL_AGENT_IDS].sort()).toEqual([...grouped].sort());
    expect(ALL_AGENT_IDS.slice(4, 7)).toEqual(['openclaw', 'antigravity', 'kimi']);
    expect(FEATURED_AGENT_IDS.every((id) => ALL_AGENT_IDS.includes(id))).toBe(true);
    expect(agent_name('swe-agent')).toBe('SWE-agent');
    expect(agent_name('mystery')).toBe('mystery');
    expect(has_all_agents([...ALL_AGENT_IDS].reverse())).toBe(true);
    expect(has_all_agents(ALL_AGENT_IDS.slice(1))).toBe(false);
  });
});

describe('templates', () => {
  it('writes the steps template with its heading, sections, fence and a final line end', () => {
    expect(template_text('steps', 'en', '  Review  ')).toBe(
      '# Review\n\n## When to use\n\n- When should the agent reach for this skill?\n\n## Steps\n\n1. First step\n2. Second step\n\n' +
        '## Example\n\n```\nInput → expected output\n```\n',
    );
    expect(template_text('rules', 'tr', '').startsWith('# Skill adın\n\n## Ne zaman kullanılır\n')).toBe(true);
    setLanguage('tr');
    expect(SKILL_TEMPLATES.map(template_label)).toEqual(['Adım adım', 'Kontrol listesi', 'Uyulacak kurallar']);
  });

  it.each([
    ['English with the name', template_text('checklist', 'en', 'Lint'), 'Lint', 'checklist'],
    ['Turkish with the name', template_text('rules', 'tr', 'Lint'), 'Lint', 'rules'],
    ['English with the blank name', template_text('steps', 'en', ''), 'Lint', 'steps'],
    ['Turkish with the blank name and CRLF', template_text('checklist', 'tr', '').replace(/\n/g, '\r\n'), 'Lint', 'checklist'],
    ['with blank lines around', `\n\n${template_text('rules', 'en', 'Lint')}\n\n`, 'Lint', 'rules'],
    ['another name', template_text('steps', 'en', 'Other'), 'Lint', null],
    ['an edited template', `${template_text('steps', 'en', 'Lint')}More.`, 'Lint', null],
    ['an empty body', '  \n ', 'Lint', null],
  ])('template_of: %s', (_name, body, name, expected) => {
    expect(template_of(body, name)).toBe(expected);
  });
});

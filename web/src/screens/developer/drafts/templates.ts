// The three SKILL.md starting texts in both languages, and how an untouched one is recognised.
import { pickText, type Language } from '../../../i18n';

export type TemplateId = 'steps' | 'checklist' | 'rules';

export interface SkillTemplate {
  id: TemplateId;
  label: readonly [english: string, turkish: string];
  hint: readonly [english: string, turkish: string];
}

export const SKILL_TEMPLATES: readonly SkillTemplate[] = [
  { id: 'steps', label: ['Step by step', 'Adım adım'], hint: ['A task the agent does in order.', 'Ajanın sırayla yaptığı bir iş.'] },
  {
    id: 'checklist',
    label: ['Checklist', 'Kontrol listesi'],
    hint: ['Points the agent checks one by one.', 'Ajanın tek tek kontrol ettiği maddeler.'],
  },
  {
    id: 'rules',
    label: ['Rules to follow', 'Uyulacak kurallar'],
    hint: ['A style or house rules the agent keeps to.', 'Ajanın uyduğu bir üslup ya da kurallar.'],
  },
];

export const BLANK_SKILL_NAME = { en: 'Your skill', tr: 'Skill adın' } as const;

/** The heading placeholder of the interface language. */
export function blank_skill_name(): string {
  return pickText(BLANK_SKILL_NAME.en, BLANK_SKILL_NAME.tr);
}

export const template_label = (template: SkillTemplate) => pickText(...template.label);
export const template_hint = (template: SkillTemplate) => pickText(...template.hint);

type Section = readonly [heading: string, lines: readonly string[]];

const FENCE = '```';

const SECTIONS: Record<TemplateId, Record<Language, readonly Section[]>> = {
  steps: {
    en: [
      ['When to use', ['- When should the agent reach for this skill?']],
      ['Steps', ['1. First step', '2. Second step']],
      ['Example', [FENCE, 'Input → expected output', FENCE]],
    ],
    tr: [
      ['Ne zaman kullanılır', ['- Ajan bu skill’i hangi durumda açmalı?']],
      ['Adımlar', ['1. İlk adım', '2. İkinci adım']],
      ['Örnek', [FENCE, 'Girdi → beklenen çıktı', FENCE]],
    ],
  },
  checklist: {
    en: [
      ['When to use', ['- What is the agent checking when it opens this list?']],
      ['Checklist', ['- [ ] First item: what to look at and when it passes', '- [ ] Second item']],
      ['How to report', ['For each item: pass / fail and a short reason.']],
    ],
    tr: [
      ['Ne zaman kullanılır', ['- Ajan neyi kontrol ederken bu listeyi açmalı?']],
      ['Kontrol listesi', ['- [ ] İlk madde: neye bakılır, ne zaman geçer', '- [ ] İkinci madde']],
      ['Sonucu nasıl bildirir', ['Her madde için: geçti / kaldı ve kısa bir neden.']],
    ],
  },
  rules: {
    en: [
      ['When to use', ['- In which work should the agent keep to these rules?']],
      ['Rules', ['- Always: …', '- Never: …']],
      ['Good and bad example', ['Good: …', 'Bad: …']],
    ],
    tr: [
      ['Ne zaman kullanılır', ['- Ajan hangi işte bu kurallara uymalı?']],
      ['Kurallar', ['- Her zaman: …', '- Asla: …']],
      ['İyi ve kötü örnek', ['İyi: …', 'Kötü: …']],
    ],
  },
};

/** The template's Markdown in `language`, headed by `name` (the placeholder when blank). */
export function template_text(id: TemplateId, language: Language, name: string): string {
  const heading = name.trim() || BLANK_SKILL_NAME[language];
  const blocks = [`# ${heading}`];
  for (const [title, lines] of SECTIONS[id][language]) blocks.push(`## ${title}`, lines.join('\n'));
  return `${blocks.join('\n\n')}\n`;
}

const LANGUAGES: readonly Language[] = ['en', 'tr'];

/** The first template whose text, in either language, with `name` or the blank name, is the body. */
export function template_of(body: string, name: string): TemplateId | null {
  const text = body.replace(/\r\n/g, '\n').trim();
  if (text === '') return null;
  for (const template of SKILL_TEMPLATES) {
    for (const language of LANGUAGES) {
      for (const heading of [name, '']) {
        if (template_text(template.id, language, heading).trim() === text) return template.id;
      }
    }
  }
  return null;
}

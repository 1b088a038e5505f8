// Step 2 of a written draft: the example to start from, the instructions with their preview, the
// extra files and, under "Advanced", the whole SKILL.md file. Edits here leave the header alone.
import { useState, useSyncExternalStore } from 'react';
import { SITE_HOST } from '../../../config/build-settings';
import { getLanguage, pickText } from '../../../i18n';
import { DocumentText } from '../../../shell/document/document-text';
import { Button, Select } from '../../../ui';
import {
  SKILL_TEMPLATES,
  one_line,
  read_frontmatter,
  replace_body,
  split_skill,
  sync_frontmatter,
  template_hint,
  template_label,
  template_of,
  template_text,
  type TemplateId,
} from '../drafts';
import { FilesSection } from './files-section';
import { AdvancedPart, FlowField } from './flow-field';
import type { StepProps } from './step-details';

const SIDE_BY_SIDE_QUERY = '(min-width: 1320px)';

function useWideWindow(): boolean {
  return useSyncExternalStore(
    (onChange) => {
      const list = window.matchMedia(SIDE_BY_SIDE_QUERY);
      list.addEventListener('change', onChange);
      return () => list.removeEventListener('change', onChange);
    },
    () => window.matchMedia(SIDE_BY_SIDE_QUERY).matches,
  );
}

export function StepInstructions({ draft, onEdit, problemOf, advancedOpen, onAdvanced }: StepProps) {
  const [previewing, setPreviewing] = useState(false);
  const wide = useWideWindow();
  // The blank line the header leaves before the instructions stays in the file, not in the editor.
  const whole = split_skill(draft.skill).body;
  const lead = /^\r?\n/.exec(whole)?.[0] ?? '';
  const body = whole.slice(lead.length);
  const template = template_of(whole, draft.title);
  const chosen = SKILL_TEMPLATES.find((entry) => entry.id === template) ?? null;
  const header = read_frontmatter(draft.skill);
  const matches = header.name === draft.slug && header.description === one_line(draft.summary);
  const editSkill = (skill: string) => onEdit({ skill }, false);
  const previewButton = previewing
    ? wide
      ? pickText('Hide preview', 'Önizlemeyi gizle')
      : pickText('Back to writing', 'Yazmaya dön')
    : pickText('Preview', 'Önizle');
  const instructionsProblem = problemOf('dv-skill');
  return (
    <>
      {chosen ? (
        <FlowField controlId="dv-template" label={pickText('Start from an example', 'Bir örnekle başla')} help={template_hint(chosen)}>
          <Select
            id="dv-template"
            block
            value={chosen.id}
            options={SKILL_TEMPLATES.map((entry) => ({ value: entry.id, label: template_label(entry) }))}
            onValueChange={(id) => editSkill(replace_body(draft, template_text(id as TemplateId, getLanguage(), draft.title)))}
          />
        </FlowField>
      ) : null}
      <div className="dv-instructions" data-side={previewing && wide ? '' : undefined}>
        <div className="dv-instructions-head">
          <Button size="sm" variant="secondary" aria-pressed={previewing} onClick={() => setPreviewing(!previewing)}>
            {previewButton}
          </Button>
        </div>
        <div className="dv-instructions-panes">
          {!previewing || wide ? (
            <FlowField
              controlId="dv-skill"
              label={pickText('Instructions for the agent', 'Ajan için talimatlar')}
              problem={instructionsProblem}
              help={pickText(
                'Tell the agent when to use this skill, the steps to follow and an example. Markdown works: # for headings, - for lists.',
                'Ajana bu skill’i ne zaman kullanacağını, izleyeceği adımları ve bir örneği anlat. Markdown çalışır: başlıklar için #, listeler için -.',
              )}
            >
              <textarea
                id="dv-skill"
                className="dv-area dv-mono"
                rows={16}
                spellCheck={false}
                value={body}
                aria-invalid={Boolean(instructionsProblem) || undefined}
                onChange={(event) => editSkill(replace_body(draft, lead + event.target.value))}
              />
            </FlowField>
          ) : null}
          {previewing ? (
            <section className="dv-preview" aria-label={pickText('Preview', 'Önizleme')}>
              {body.trim() === '' ? (
                <p className="dv-preview-empty">{pickText('Nothing to preview yet.', 'Henüz önizlenecek bir şey yok.')}</p>
              ) : (
                <DocumentText text={body} base={`https://${SITE_HOST}/`} prose headingOffset={1} />
              )}
            </section>
          ) : null}
        </div>
      </div>
      <FilesSection draft={draft} problem={problemOf('dv-files')} onEdit={onEdit} />
      <AdvancedPart open={advancedOpen} onToggle={onAdvanced} label={pickText('Advanced: the whole SKILL.md file', 'Gelişmiş: SKILL.md dosyasının tamamı')}>
        <FlowField
          controlId="dv-skill-raw"
          label="SKILL.md"
          problem={problemOf('dv-skill-raw')}
          help={pickText(
            'The header at the top (between the --- lines) is written for you from step 1. Keys you add yourself, like license, are kept.',
            'Üstteki başlık (--- satırlarının arası) 1. adımdan senin için yazılır. Kendi eklediğin anahtarlar, örneğin license, korunur.',
          )}
        >
          <textarea
            id="dv-skill-raw"
            className="dv-area dv-mono"
            rows={14}
            spellCheck={false}
            value={draft.skill}
            aria-invalid={Boolean(problemOf('dv-skill-raw')) || undefined}
            onChange={(event) => editSkill(event.target.value)}
          />
        </FlowField>
        <div className="dv-header-state">
          <span data-match={matches ? '' : undefined}>
            {matches ? pickText('Header matches step 1', 'Başlık 1. adımla aynı') : pickText('The header differs from step 1.', 'Başlık 1. adımdan farklı.')}
          </span>
          <Button size="sm" variant="secondary" onClick={() => editSkill(sync_frontmatter(draft.skill, draft))}>
            {pickText('Rebuild header', 'Başlığı yeniden oluştur')}
          </Button>
        </div>
      </AdvancedPart>
    </>
  );
}

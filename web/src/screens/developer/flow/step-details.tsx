// Step 1, "What is it?": the name, the one-sentence description, the category, the agents and,
// under "Advanced", the short name and the tags. Every edit rewrites the SKILL.md header.
import { type RefObject, useRef, useState } from 'react';
import { pickText } from '../../../i18n';
import { Button, Chip, Select, TextField } from '../../../ui';
import {
  DRAFT_CATEGORIES,
  DRAFT_LIMITS,
  slug_from_title,
  slug_problem,
  type DraftFieldId,
  type SkillDraft,
} from '../drafts';
import { AgentsChoice } from './agents-choice';
import { add_tags, summary_from_input, typed_slug } from './field-rules';
import { AdvancedPart, FlowField } from './flow-field';

export interface StepProps {
  draft: SkillDraft;
  /** Writes `change` to the draft; `sync` rewrites the SKILL.md header from the fields. */
  onEdit: (change: Partial<SkillDraft>, sync: boolean) => void;
  problemOf: (field: DraftFieldId) => string | null;
  advancedOpen: boolean;
  onAdvanced: (open: boolean) => void;
}

export interface StepDetailsProps extends StepProps {
  /** Submits the step's form, as "Continue" does. */
  onSubmit: () => void;
  rememberedAgents: RefObject<string[]>;
}

export function StepDetails({ draft, onEdit, problemOf, advancedOpen, onAdvanced, onSubmit, rememberedAgents }: StepDetailsProps) {
  const L = DRAFT_LIMITS;
  const written = draft.source !== 'github';
  const edit = (change: Partial<SkillDraft>) => onEdit(change, true);
  return (
    <>
      <FlowField
        controlId="dv-title"
        label={pickText('Name', 'Ad')}
        counter={{ length: draft.title.trim().length, max: L.titleMax, showAbove: L.titleMax - 10 }}
        problem={problemOf('dv-title')}
        help={pickText('A short name people would search for.', 'İnsanların arayacağı kısa bir ad.')}
      >
        <TextField
          id="dv-title"
          value={draft.title}
          invalid={Boolean(problemOf('dv-title'))}
          placeholder={pickText('e.g. Code review checklist', 'ör. Kod inceleme listesi')}
          onChange={(event) => edit({ title: event.target.value })}
        />
      </FlowField>
      <FlowField
        controlId="dv-summary"
        label={pickText('What does it do?', 'Ne yapar?')}
        counter={{ length: draft.summary.trim().length, max: L.summaryMax, showAbove: L.summaryMax - 30 }}
        problem={problemOf('dv-summary')}
        help={pickText('One sentence. People see it on the skill’s card.', 'Tek cümle. İnsanlar bunu skill’in kartında görür.')}
      >
        <textarea
          id="dv-summary"
          className="dv-area"
          rows={2}
          value={draft.summary}
          aria-invalid={Boolean(problemOf('dv-summary')) || undefined}
          placeholder={pickText(
            'e.g. Reviews a pull request against a short checklist and reports what to fix.',
            'ör. Bir pull request’i kısa bir listeye göre inceler ve neyin düzeltileceğini söyler.',
          )}
          onChange={(event) => edit({ summary: summary_from_input(event.target.value) })}
          onKeyDown={(event) => {
            if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
            event.preventDefault();
            onSubmit();
          }}
        />
      </FlowField>
      {written ? (
        <FlowField
          controlId="dv-category"
          label={pickText('Category', 'Kategori')}
          help={pickText('Where people find it in the library.', 'İnsanların onu kütüphanede bulduğu yer.')}
        >
          <Select
            id="dv-category"
            block
            value={draft.category}
            options={DRAFT_CATEGORIES.map((category) => ({ value: category.id, label: pickText(category.english, category.turkish) }))}
            onValueChange={(category) => edit({ category })}
          />
        </FlowField>
      ) : null}
      <AgentsChoice agents={draft.agents} problem={problemOf('dv-agents')} remembered={rememberedAgents} onChange={(agents) => edit({ agents })} />
      {written ? (
        <AdvancedPart open={advancedOpen} onToggle={onAdvanced}>
          <SlugField draft={draft} problem={problemOf('dv-slug')} onEdit={edit} />
          <TagsField tags={draft.tags} problem={problemOf('dv-tags')} onChange={(tags) => edit({ tags })} />
        </AdvancedPart>
      ) : null}
    </>
  );
}

interface SlugFieldProps {
  draft: SkillDraft;
  problem: string | null;
  onEdit: (change: Partial<SkillDraft>) => void;
}

function SlugField({ draft, problem, onEdit }: SlugFieldProps) {
  const own = draft.slugEdited && draft.slug !== '' ? slug_problem(draft.slug) : '';
  const shown = problem ?? (own || null);
  return (
    <FlowField
      controlId="dv-slug"
      label={pickText('Short name (slug)', 'Kısa ad (slug)')}
      problem={shown}
      help={pickText(
        `Made from the name. Used in the SKILL.md file and the web address. Lowercase letters, numbers and dashes, up to ${DRAFT_LIMITS.slugMax}.`,
        `Addan yapılır. SKILL.md dosyasında ve web adresinde kullanılır. Küçük harf, rakam ve tire; en fazla ${DRAFT_LIMITS.slugMax}.`,
      )}
    >
      <TextField
        id="dv-slug"
        mono
        value={draft.slug}
        invalid={Boolean(shown)}
        onChange={(event) => onEdit({ slug: typed_slug(event.target.value), slugEdited: true })}
        trailing={
          draft.slugEdited ? (
            <span className="dv-slug-edited">
              <span className="dv-tag-mark">{pickText('edited', 'düzenlendi')}</span>
              <Button size="sm" variant="ghost" onClick={() => onEdit({ slug: slug_from_title(draft.title), slugEdited: false })}>
                {pickText('From name', 'Addan')}
              </Button>
            </span>
          ) : undefined
        }
      />
    </FlowField>
  );
}

interface TagsFieldProps {
  tags: readonly string[];
  problem: string | null;
  onChange: (tags: string[]) => void;
}

function TagsField({ tags, problem, onChange }: TagsFieldProps) {
  const [typed, setTyped] = useState('');
  const input = useRef<HTMLInputElement | null>(null);
  const full = tags.length >= DRAFT_LIMITS.tagsMax;
  const commit = (text: string) => {
    const next = add_tags(tags, text);
    if (next.length !== tags.length) onChange(next);
  };
  return (
    <FlowField
      controlId="dv-tags"
      label={pickText('Tags', 'Etiketler')}
      optional
      problem={problem}
      help={pickText(
        `Up to ${DRAFT_LIMITS.tagsMax}. Press Enter or a comma after each. Kept in the SKILL.md file.`,
        `En fazla ${DRAFT_LIMITS.tagsMax}. Her birinden sonra Enter’a ya da virgüle bas. SKILL.md dosyasında tutulur.`,
      )}
    >
      <div className="dv-tags" aria-describedby={undefined}>
        {tags.map((tag) => (
          <Chip key={tag} onRemove={() => onChange(tags.filter((kept) => kept !== tag))} removeLabel={pickText(`Remove tag ${tag}`, `${tag} etiketini kaldır`)}>
            {tag}
          </Chip>
        ))}
        <input
          id="dv-tags"
          ref={input}
          className="dv-tag-input"
          value={typed}
          disabled={full}
          placeholder={tags.length === 0 ? 'review, git' : undefined}
          onChange={(event) => {
            const text = event.target.value;
            const cut = text.lastIndexOf(',');
            if (cut < 0) {
              setTyped(text);
              return;
            }
            commit(text.slice(0, cut));
            setTyped(text.slice(cut + 1));
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && !event.nativeEvent.isComposing) {
              event.preventDefault();
              commit(typed);
              setTyped('');
            } else if (event.key === 'Backspace' && typed === '' && tags.length > 0) {
              event.preventDefault();
              onChange(tags.slice(0, -1));
            }
          }}
          onBlur={() => {
            if (typed.trim() === '') return;
            commit(typed);
            setTyped('');
          }}
        />
      </div>
    </FlowField>
  );
}

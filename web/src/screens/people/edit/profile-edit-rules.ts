// The own profile's edit form as data: the draft taken from the profile, the local limits the
// form holds before anything is sent, the edit sent from the draft, and the words for a refusal
// under the field it names. The program checks everything again; these limits only spare the
// user a round trip and say what the limit is.
import { pickText } from '../../../i18n/text';
import type { Profile, ProfileEdit } from '../../../ipc/people-types';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { peopleErrorText } from '../people-error-text';

export const MOTTO_LIMIT = 80;
export const BIO_LIMIT = 280;
export const LINK_LIMIT = 3;
export const AGENT_LIMIT = 6;

export type EditField = 'motto' | 'bio' | 'links' | 'agents' | 'mate';

export const EDIT_FIELDS: readonly EditField[] = ['motto', 'bio', 'links', 'agents', 'mate'];

export type FieldErrors = Partial<Record<EditField, string>>;

export interface ProfileDraft {
  motto: string;
  bio: string;
  /** The link rows as typed, blank rows included. */
  links: string[];
  /** The chosen agent ids in the order they were chosen. */
  agents: string[];
  mate: string | null;
}

export function draftOf(profile: Profile): ProfileDraft {
  return {
    motto: profile.motto,
    bio: profile.bio,
    links: profile.links.length > 0 ? [...profile.links] : [''],
    agents: [...profile.agents],
    mate: profile.mate,
  };
}

/** The length a limit holds: UTF-16 code units of the trimmed text, as the program counts. */
export function textLength(text: string): number {
  return text.trim().length;
}

function filledLinks(links: readonly string[]): string[] {
  return links.map((link) => link.trim()).filter((link) => link !== '');
}

function distinct(items: readonly string[]): string[] {
  return [...new Set(items)];
}

export function mottoTooLongText(): string {
  return pickText(`Keep the motto within ${MOTTO_LIMIT} characters.`, `Sloganı en fazla ${MOTTO_LIMIT} karakterde tut.`);
}

export function bioTooLongText(): string {
  return pickText(`Keep the bio within ${BIO_LIMIT} characters.`, `Tanıtımı en fazla ${BIO_LIMIT} karakterde tut.`);
}

export function tooManyLinksText(): string {
  return pickText(`Add at most ${LINK_LIMIT} links.`, `En fazla ${LINK_LIMIT} bağlantı ekle.`);
}

export function tooManyAgentsText(): string {
  return pickText(`Pick at most ${AGENT_LIMIT} agents.`, `En fazla ${AGENT_LIMIT} ajan seç.`);
}

/** What the form refuses before sending, by field; empty when the draft may be sent. */
export function checkDraft(draft: ProfileDraft): FieldErrors {
  const errors: FieldErrors = {};
  if (textLength(draft.motto) > MOTTO_LIMIT) errors.motto = mottoTooLongText();
  if (textLength(draft.bio) > BIO_LIMIT) errors.bio = bioTooLongText();
  if (filledLinks(draft.links).length > LINK_LIMIT) errors.links = tooManyLinksText();
  if (distinct(draft.agents).length > AGENT_LIMIT) errors.agents = tooManyAgentsText();
  return errors;
}

/** The edit the draft sends: blank link rows left out, each agent once. */
export function editOf(draft: ProfileDraft): ProfileEdit {
  return {
    motto: draft.motto,
    bio: draft.bio,
    links: filledLinks(draft.links),
    agents: distinct(draft.agents),
    mate: draft.mate,
  };
}

/** Chooses or drops an agent; a choice past the limit is refused (the draft comes back as it was). */
export function withAgent(agents: readonly string[], id: string, chosen: boolean): readonly string[] {
  if (!chosen) return agents.filter((agent) => agent !== id);
  if (agents.includes(id) || agents.length >= AGENT_LIMIT) return agents;
  return [...agents, id];
}

/** Adds a blank link row; none past the limit. */
export function withLinkRow(links: readonly string[]): readonly string[] {
  return links.length >= LINK_LIMIT ? links : [...links, ''];
}

function isEditField(field: string | undefined): field is EditField {
  return field !== undefined && (EDIT_FIELDS as readonly string[]).includes(field);
}

function fieldRefusalText(field: EditField, error: SiteErrorRecord): string {
  if (error.code === 'too-long') {
    if (field === 'motto') return mottoTooLongText();
    if (field === 'bio') return bioTooLongText();
    if (field === 'links') return tooManyLinksText();
    if (field === 'agents') return tooManyAgentsText();
  }
  if (error.code === 'gecersiz') {
    if (field === 'links') {
      return pickText('Each link must be a full https address, like https://example.com.', 'Her bağlantı https://example.com gibi tam bir https adresi olmalı.');
    }
    if (field === 'agents' || field === 'mate') {
      return pickText('Pick agents from the list.', 'Ajanları listeden seç.');
    }
  }
  return peopleErrorText(error, 'action');
}

/** Where a refused save shows its words: under the field the error names, else over the buttons. */
export function placeEditError(error: SiteErrorRecord): { field: EditField | null; text: string } {
  const field = isEditField(error.field) ? error.field : null;
  return field === null ? { field, text: peopleErrorText(error, 'action') } : { field, text: fieldRefusalText(field, error) };
}

/** The words for a refused handle, under the handle field. */
export function handleErrorText(error: SiteErrorRecord): string {
  if (error.code === 'gecersiz') {
    return pickText(
      'Use 3 to 20 lower-case letters or digits, with single underscores between them.',
      '3 ile 20 arası küçük harf ya da rakam kullan; aralarında tek alt çizgi olabilir.',
    );
  }
  return peopleErrorText(error, 'action');
}

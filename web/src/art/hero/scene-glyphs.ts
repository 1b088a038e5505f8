// The scene's small glyphs (data/scene-glyphs.json) with the colours their characters take.
import glyphData from '../data/scene-glyphs.json';
import type { EmoteGlyph } from './world-state';
import type { Glyph } from './scene-painter';

const emote = (rows: readonly string[], ink: 'emote-ink' | 'led-alert'): Glyph => ({ rows, colors: { '#': ink } });

export const EMOTE_GLYPHS: Readonly<Record<EmoteGlyph, Glyph>> = {
  '!': emote(glyphData.emotes['!'], 'emote-ink'),
  '?': emote(glyphData.emotes['?'], 'emote-ink'),
  heart: emote(glyphData.emotes.heart, 'led-alert'),
  dots: emote(glyphData.emotes.dots, 'emote-ink'),
  note: emote(glyphData.emotes.note, 'emote-ink'),
};

export const BOX_GLYPH: Glyph = { rows: glyphData.box, colors: { K: 'ink', A: 'box', B: 'box-2', Y: 'tape' } };

/** The box with only its outline: the first moment of an install. */
export const BOX_OUTLINE_GLYPH: Glyph = { rows: glyphData.box, colors: { K: 'ink' } };

export const PARACHUTE_GLYPH: Glyph = { rows: glyphData.parachute, colors: { W: 'chute', R: 'chute-2', K: 'ink' } };

export const FOLDED_PARACHUTE_GLYPH: Glyph = {
  rows: glyphData.parachuteFolded,
  colors: { W: 'chute', R: 'chute-2', K: 'ink' },
};

export const SLEEP_MARK_GLYPH: Glyph = { rows: glyphData.sleepMark, colors: { '#': 'light' } };


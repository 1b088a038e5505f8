// Generated covers: the same id always gives the same picture, with the id's main prop.
import { describe, expect, it } from 'vitest';
import { coverDrawing } from '../../../src/art/cover-art';
import { slugProp } from '../../../src/art/category-art';

describe('coverDrawing', () => {
  const ids = ['instagram', 'siber-guvenlik', 'veri-analizi', 'bundle-42', 'another-bundle'];

  it('gives the same picture for the same id', () => {
    for (const id of ids) expect(coverDrawing(id)).toEqual(coverDrawing(id));
  });

  it('puts the main prop of the id in the middle, between two other props', () => {
    for (const id of ids) {
      const [left, main, right] = coverDrawing(id).props;
      expect(main?.name).toBe(slugProp(id));
      expect(left?.name).not.toBe(main?.name);
      expect(right?.name).not.toBe(left?.name);
      expect(right?.name).not.toBe(main?.name);
    }
  });

  it('varies between ids', () => {
    const pictures = new Set(ids.map((id) => JSON.stringify(coverDrawing(id))));
    expect(pictures.size).toBe(ids.length);
  });

  it('never puts the accent on a field of its own colour', () => {
    for (let index = 0; index < 50; index += 1) {
      const drawing = coverDrawing(`id-${index}`);
      expect(drawing.accent).not.toBe(drawing.field);
    }
  });
});

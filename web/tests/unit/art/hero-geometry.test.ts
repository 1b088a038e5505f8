// The scene's pixel scale, size, ground and anchors for a window.
import { describe, expect, it } from 'vitest';
import { NO_CARD, groundLine, sceneAnchors, sceneSize } from '../../../src/art/hero/geometry';

describe('scene size', () => {
  it.each([
    [1500, 980, 1, { scale: 4, w: 375, h: 245 }, 211],
    [680, 430, 1, { scale: 2, w: 340, h: 215 }, 185],
    [1500, 980, 2, { scale: 8, w: 375, h: 245 }, 211],
    [1500, 980, 1.25, { scale: 5, w: 375, h: 245 }, 211],
    [2560, 1440, 1, { scale: 6, w: 427, h: 240 }, 206],
    [400, 300, 1, { scale: 2, w: 200, h: 150 }, 124],
    [1180, 760, 1.5, { scale: 5, w: 354, h: 228 }, 196],
  ])('%s × %s at ratio %s gives %j and the ground at %s', (width, height, ratio, size, ground) => {
    expect(sceneSize(width, height, ratio)).toEqual(size);
    expect(groundLine(size.h)).toBe(ground);
  });

  it.each([
    [150, 26],
    [215, 30],
    [245, 34],
    [400, 36],
  ])('keeps a %s pixel scene\'s floor %s pixels thick (between 26 and 36)', (h, floor) => {
    expect(h - groundLine(h)).toBe(floor);
  });
});

describe('scene anchors', () => {
  it('places the furniture along the floor and the pad left of the card', () => {
    expect(sceneAnchors(375, 211, { left: 225, top: 77, right: 305, bottom: 140 })).toEqual({
      rack: 4,
      shelf: 22,
      desk: 101,
      bag: 169,
      pad: 209,
      plant: 357,
      frontLane: 220,
      rangeStart: 52,
      rangeEnd: 221,
    });
  });

  it('keeps the pad clear of the bean bag, and at its own place without a card', () => {
    expect(sceneAnchors(375, 211, { left: 150, top: 77, right: 230, bottom: 140 }).pad).toBe(203);
    expect(sceneAnchors(375, 211, NO_CARD).pad).toBe(225);
  });
});

// The scene's size and places: the pixel scale for a window, the ground line, the sign-in card's
// box in scene pixels and the anchors of the furniture along the floor.

export interface SceneSize {
  /** Device pixels per scene pixel. */
  scale: number;
  /** Scene width and height in scene pixels. */
  w: number;
  h: number;
}

/** The card's rectangle in scene pixels, relative to the canvas; all zero without a card. */
export interface CardBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export const NO_CARD: CardBox = { left: 0, top: 0, right: 0, bottom: 0 };

export interface Anchors {
  rack: number;
  shelf: number;
  desk: number;
  bag: number;
  pad: number;
  plant: number;
  frontLane: number;
  rangeStart: number;
  rangeEnd: number;
}

/** The scene for a window of `width` × `height` CSS pixels at a device pixel ratio. */
export function sceneSize(width: number, height: number, ratio: number): SceneSize {
  const fit = Math.max(2.5, Math.min(width / 340, height / 215));
  const scale = Math.max(2, Math.floor(fit * ratio));
  return { scale, w: Math.ceil((width * ratio) / scale), h: Math.ceil((height * ratio) / scale) };
}

/** The ground line: the floor is 14 % of the scene, never thinner than 26 or thicker than 36. */
export function groundLine(h: number): number {
  return h - Math.max(26, Math.min(36, Math.round(h * 0.14)));
}

export function sceneAnchors(w: number, f: number, card: CardBox): Anchors {
  const shelf = 22;
  const pad = Math.max(Math.round(w * 0.45) + 34, card.left > 0 ? card.left - 16 : Math.round(w * 0.6));
  return {
    rack: 4,
    shelf,
    desk: Math.round(w * 0.27),
    bag: Math.round(w * 0.45),
    pad,
    plant: w - 18,
    frontLane: f + 9,
    rangeStart: shelf + 30,
    rangeEnd: pad + 12,
  };
}

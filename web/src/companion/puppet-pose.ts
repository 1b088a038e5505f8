// The pose record of the companion's puppet: shifts, squash and stretch, widening, lean, leg and
// arm offsets and the face. Every number is in rig pixels; the rest pose has them all at 0.

export type EyeMood = 'open' | 'wide' | 'closed' | 'happy' | 'sad' | 'dizzy';
export type MouthShape = 'smile' | 'o' | 'flat';

export interface LegOffset {
  dx: number;
  dy: number;
  hide?: boolean;
}

export interface ArmOffset {
  dx: number;
  dy: number;
}

export interface PuppetPose {
  /** Horizontal shift of the whole figure. */
  bx: number;
  /** Vertical shift of the body, positive down; the legs stretch or shrink to keep the feet down. */
  by: number;
  /** Squash: positive removes body rows, negative doubles them (stretch). */
  sq: number;
  /** Width: positive doubles columns, negative removes them. */
  sw: number;
  /** The top of the body shifts sideways by up to this much, fading to 0 at the bottom. */
  lean: number;
  /** Near leg (L) and far leg (M). */
  legs: [LegOffset, LegOffset];
  /** Back arm (A, behind the body) and front arm (R, in front). */
  arms: [ArmOffset, ArmOffset];
  eyes: EyeMood;
  ex: number;
  ey: number;
  eyePhase: number;
  mouth: MouthShape | null;
  blush: boolean;
}

export function restPuppetPose(): PuppetPose {
  return {
    bx: 0,
    by: 0,
    sq: 0,
    sw: 0,
    lean: 0,
    legs: [
      { dx: 0, dy: 0 },
      { dx: 0, dy: 0 },
    ],
    arms: [
      { dx: 0, dy: 0 },
      { dx: 0, dy: 0 },
    ],
    eyes: 'open',
    ex: 0,
    ey: 0,
    eyePhase: 0,
    mouth: null,
    blush: false,
  };
}

/** Whether two poses draw the same picture. */
export function samePose(a: PuppetPose, b: PuppetPose): boolean {
  const legs = (x: LegOffset, y: LegOffset) => x.dx === y.dx && x.dy === y.dy && Boolean(x.hide) === Boolean(y.hide);
  const arms = (x: ArmOffset, y: ArmOffset) => x.dx === y.dx && x.dy === y.dy;
  return (
    a.bx === b.bx &&
    a.by === b.by &&
    a.sq === b.sq &&
    a.sw === b.sw &&
    a.lean === b.lean &&
    legs(a.legs[0], b.legs[0]) &&
    legs(a.legs[1], b.legs[1]) &&
    arms(a.arms[0], b.arms[0]) &&
    arms(a.arms[1], b.arms[1]) &&
    a.eyes === b.eyes &&
    a.ex === b.ex &&
    a.ey === b.ey &&
    (a.eyes !== 'dizzy' || a.eyePhase % 2 === b.eyePhase % 2) &&
    a.mouth === b.mouth &&
    a.blush === b.blush
  );
}

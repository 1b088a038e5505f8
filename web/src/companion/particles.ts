// The companion's particles: dust, hearts, sleep z's, alerts, question marks, sweat, sparkles
// and stars. Each kind has its ink, its frames ("#" ink, "w" the white shine), its life in ticks
// and how it moves per tick; the brain makes and moves them, the host draws them.

export type ParticleKind = 'dust' | 'heart' | 'z' | 'alert' | 'ask' | 'sweat' | 'sparkle' | 'star';
export type InkName = 'dust' | 'heart' | 'ink' | 'alert' | 'sweat' | 'spark';

export interface Particle {
  k: ParticleKind;
  /** World position (x across, y up from the floor), or offsets from the figure when pinned. */
  x: number;
  y: number;
  vx: number;
  vy: number;
  age: number;
  life: number;
  pin: boolean;
  ph: number;
}

interface KindSpec {
  ink: InkName;
  frames: readonly (readonly string[])[];
  life: number;
}

export const PARTICLE_KINDS: Readonly<Record<ParticleKind, KindSpec>> = {
  dust: {
    ink: 'dust',
    frames: [
      ['.#.', '###'],
      ['.##.', '####', '.##.'],
      ['#.##.', '.#..#', '..#..'],
      ['#...#', '.....', '..#..'],
    ],
    life: 4,
  },
  heart: { ink: 'heart', frames: [['.##.##.', '#w#####', '#######', '.#####.', '..###..', '...#...']], life: 14 },
  z: {
    ink: 'ink',
    frames: [
      ['###', '.#.', '###'],
      ['####', '..#.', '.#..', '####'],
      ['#####', '...#.', '..#..', '.#...', '#####'],
    ],
    life: 22,
  },
  alert: { ink: 'alert', frames: [['##', '##', '##', '##', '..', '##']], life: 10 },
  ask: { ink: 'ink', frames: [['.##.', '#..#', '..#.', '.#..', '....', '.#..']], life: 12 },
  sweat: { ink: 'sweat', frames: [['.#.', '.#.', '###', '###', '.#.']], life: 9 },
  sparkle: {
    ink: 'spark',
    frames: [['#'], ['.#.', '###', '.#.'], ['..#..', '..#..', '##.##', '..#..', '..#..'], ['#...#', '.....', '.....', '.....', '#...#']],
    life: 5,
  },
  star: {
    ink: 'spark',
    frames: [
      ['.#.', '###', '.#.'],
      ['#.#', '.#.', '#.#'],
    ],
    life: 28,
  },
};

/** At most this many particles exist at once. */
export const MAX_PARTICLES = 24;

/** The frame a particle shows now, or null on the ticks it blinks out. */
export function particleFrame(particle: Particle): readonly string[] | null {
  const { frames } = PARTICLE_KINDS[particle.k];
  const { age, life } = particle;
  const byAge = () => frames[Math.min(frames.length - 1, Math.floor((age * frames.length) / life))] ?? null;
  switch (particle.k) {
    case 'dust':
    case 'sparkle':
      return byAge();
    case 'heart':
      return age >= life - 4 && age % 2 === 1 ? null : (frames[0] ?? null);
    case 'alert':
      return age >= life - 3 && age % 2 === 1 ? null : (frames[0] ?? null);
    case 'z':
      return frames[age < 5 ? 0 : age < 12 ? 1 : 2] ?? null;
    case 'star':
      return frames[Math.floor(age / 2) % 2] ?? null;
    default:
      return frames[0] ?? null;
  }
}

/** One tick of a particle's motion; `ap` is a rig pixel in CSS pixels. */
export function moveParticle(particle: Particle, ap: number): void {
  particle.age += 1;
  switch (particle.k) {
    case 'heart':
      particle.y += ap;
      particle.x += (Math.floor(particle.age / 2) % 2 === 0 ? 0.5 : -0.5) * ap;
      break;
    case 'z':
      if (particle.age % 2 === 0) particle.y += ap;
      if (particle.age % 3 === 0) particle.x += particle.vx;
      break;
    case 'sweat':
      particle.y -= ap;
      break;
    case 'star':
      particle.ph += Math.PI / 5;
      break;
    default:
      particle.x += particle.vx;
      particle.y += particle.vy;
  }
}

/** Where a star stands on its orbit around its point. */
export function starOffset(particle: Particle): { x: number; y: number } {
  return { x: Math.cos(particle.ph) * particle.vx, y: Math.sin(particle.ph) * particle.vx * 0.35 };
}

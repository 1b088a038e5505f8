// The companion's behaviour engine: states and their timings, steering after the pointer,
// walking and running, the throw physics, the ticks that pose the puppet, the particles, the
// interactions and the reduced mode. Pure and deterministic: time comes in through `update`,
// randomness from the seeded generator, the world through `env`.
import { seededRandom, type RandomSource } from '../art';
import { MAX_PARTICLES, PARTICLE_KINDS, moveParticle, type Particle, type ParticleKind } from './particles';
import { restPuppetPose, samePose, type PuppetPose } from './puppet-pose';
import type { PuppetRig } from './rig';
import { RUN_FRAMES, TICK_MS, WALK_FRAMES, companionTuning as C } from './tuning';

export type CompanionState =
  | 'idle'
  | 'walk'
  | 'run'
  | 'skid'
  | 'turn'
  | 'stand'
  | 'jump'
  | 'land'
  | 'fall'
  | 'held'
  | 'sit'
  | 'lie'
  | 'sleep'
  | 'peek'
  | 'wake'
  | 'wave'
  | 'cheer'
  | 'happy'
  | 'trick'
  | 'dizzy'
  | 'recover'
  | 'sad';

export type PhraseKind = 'pet' | 'thrown' | 'wake' | 'sleep' | 'cheer' | 'hello' | 'error' | 'trick';

/** The world as the host sees it on every update. */
export interface CompanionEnv {
  w: number;
  /** The floor's screen y. */
  floor: number;
  pointer: { x: number; y: number } | null;
  /** Brain time of the pointer's last move. */
  pointerAt: number;
  hover: boolean;
  reduced: boolean;
  /** What lies along the floor between two screen x: 0 nothing, 1 text, 2 controls. */
  blocked: (left: number, right: number) => number;
}

type FidgetKind = 'look' | 'stretch' | 'tap' | 'hop' | 'scratch' | 'glance' | 'yawn';

const REST_STATES: ReadonlySet<CompanionState> = new Set(['idle', 'sit', 'lie', 'sleep', 'peek']);
const GROUND_STATES: ReadonlySet<CompanionState> = new Set(['idle', 'walk', 'run', 'skid', 'turn', 'sit', 'lie', 'sleep', 'peek', 'stand']);
const LANDING_STAYS: ReadonlySet<CompanionState> = new Set(['cheer', 'trick', 'happy', 'wake']);
const FIDGET_ENDS: Readonly<Record<Exclude<FidgetKind, 'hop'>, number>> = { look: 14, stretch: 11, tap: 9, scratch: 10, glance: 8, yawn: 11 };

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

function toward(value: number, target: number, step: number): number {
  return value < target ? Math.min(target, value + step) : Math.max(target, value - step);
}

export class CompanionBrain {
  rig: PuppetRig;
  ap: number;
  halfW = 0;
  figH = 0;
  x = 200;
  y = 0;
  vx = 0;
  vy = 0;
  facing = 1;
  state: CompanionState = 'idle';
  f = 0;
  t = 0;
  pose: PuppetPose = restPuppetPose();
  /**
   * The state whose tick made `pose`. `state` can change between ticks (a landing, a run that
   * brakes), and its own pose comes only with the next tick; this is the state the figure shows.
   */
  poseState: CompanionState = 'idle';
  version = 0;
  sink = 0;
  fx: Particle[] = [];
  say: PhraseKind | null = null;
  air = false;
  goal: number | null = null;
  wander: number | null = null;
  dist = 0;
  blockedHere = 0;
  ticks = 0;

  private readonly random: RandomSource;
  private k = 1;
  private near = 0;
  private far = 0;
  private peekDepth = 0;
  private fullDepth = 0;
  private env: CompanionEnv | null = null;
  private next = { blink: 900, fidget: 2000, wander: 3000, hop: 3000, duck: 0, face: 0 };
  private blinkSeq: number[] = [];
  private blinking = false;
  private activeAt = 0;
  private fidget: { kind: FidgetKind; f: number } | null = null;
  private lastFidget: FidgetKind | null = null;
  private settle = 0;
  private perk = 0;
  private restAt = 0;
  private hoverPrev = false;
  private sleepPointer: { x: number; y: number } | null = null;
  private then: CompanionState | null = null;
  private airHard = false;
  private bonks = 0;
  private bounces = 0;
  private bonk = 0;
  private bounce = 0;
  private hops = 0;
  private airF = 0;
  private impact = 0;
  private dragVx = 0;
  private hold = { gx: 0, gy: 0 };
  private streak = 0;
  private lastPet = -1e9;
  private duckUntil = 0;
  private reducedHome = false;
  private lookOverride: { ex: number; ey: number; until: number } | null = null;
  private lastWalkFrame = -1;
  private acc = 0;
  private landed = 0;
  private spinF = 0;

  constructor(rig: PuppetRig, ap: number, seed: number) {
    this.rig = rig;
    this.ap = ap;
    this.random = seededRandom(seed === 0 ? 1 : seed);
    this.measure();
  }

  /** Rest states, not in the air, still, without particles and without a goal. */
  get calm(): boolean {
    return REST_STATES.has(this.state) && !this.air && this.vx === 0 && this.fx.length === 0 && this.goal === null;
  }

  /** How deep the figure sinks so that only its eyes show, and fully, in rig pixels. */
  get depths(): { peek: number; full: number } {
    return { peek: this.peekDepth, full: this.fullDepth };
  }

  private measure(): void {
    const s = this.ap / 2;
    this.k = s === 1 ? 1 : 1.45;
    this.halfW = (this.rig.cols * this.ap) / 2;
    this.figH = this.rig.rows * this.ap;
    this.near = Math.max(C.near * this.k, this.halfW + 60 * this.k);
    this.far = this.near + 50 * this.k;
    this.peekDepth = Math.max(0, this.rig.rows - (this.rig.eyeBottom + 2));
    this.fullDepth = this.rig.rows + 10;
  }

  private between(a: number, b: number): number {
    return a + (b - a) * this.random();
  }

  private bounds(env: CompanionEnv): [number, number] {
    const L = C.margin + this.halfW;
    return [L, Math.max(L, env.w - L)];
  }

  private pointerActive(env: CompanionEnv): boolean {
    return env.pointer !== null && this.t - env.pointerAt < C.activeMs;
  }

  // ---- operations of the host ----

  place(x: number, env: CompanionEnv): void {
    const [L, R] = this.bounds(env);
    this.x = clamp(x, L, R);
    this.y = 0;
    this.vx = 0;
    this.vy = 0;
    this.air = false;
    this.goal = null;
    this.wander = null;
    this.enter('idle');
  }

  /** Sinks the figure fully, so that it rises into view. */
  sinkFully(): void {
    this.sink = this.fullDepth;
    this.version += 1;
  }

  /** Sinks the figure at least to the depth where only its eyes show. */
  sinkToPeek(): void {
    this.sink = Math.max(this.sink, this.peekDepth);
    this.version += 1;
  }

  setRig(rig: PuppetRig, ap: number): void {
    this.rig = rig;
    this.ap = ap;
    this.measure();
    this.sink = Math.min(this.sink, this.fullDepth);
    this.version += 1;
  }

  /** Drops every particle (the host hides the figure). */
  clearParticles(): void {
    this.fx = [];
  }

  force(state: CompanionState, env: CompanionEnv): void {
    this.env = env;
    this.enter(state);
  }

  update(elapsed: number, env: CompanionEnv): void {
    const dt = clamp(elapsed, 0, 50);
    this.env = env;
    this.t += dt;
    if (env.reduced) {
      this.reducedUpdate(dt, env);
      return;
    }
    this.reducedHome = false;
    if (this.air) this.airPhysics(dt / 1000, env);
    else if (GROUND_STATES.has(this.state)) {
      this.steer(env);
      this.locomotion(dt / 1000, env);
    }
    if (!this.air && this.state !== 'held') {
      const [L, R] = this.bounds(env);
      this.x = clamp(this.x, L, R);
    }
    this.acc += dt;
    while (this.acc >= TICK_MS) {
      this.acc -= TICK_MS;
      this.tick(env);
    }
  }

  pet(): void {
    if (this.state === 'held' || this.state === 'fall') return;
    if (this.env?.reduced) {
      this.lookOverride = null;
      this.settle = 0;
      this.perk = 0;
      this.fidget = null;
      this.enter('happy');
      return;
    }
    if (this.state === 'lie' || this.state === 'sleep') {
      this.wake();
      return;
    }
    this.streak = this.t - this.lastPet < 2200 ? this.streak + 1 : 0;
    this.lastPet = this.t;
    if (!this.air) {
      this.enter('happy');
      if (this.streak === 0 && this.random() < 0.35) this.say = 'pet';
    }
  }

  trick(): void {
    if (this.air || this.state === 'held' || this.env?.reduced) return;
    this.enter('trick');
    if (this.random() < 0.4) this.say = 'trick';
  }

  cheer(towardX: number): void {
    if (this.state === 'held' || this.state === 'fall') return;
    if (this.env?.reduced) {
      this.enter('happy');
      this.say = 'cheer';
      return;
    }
    if (!this.air && towardX !== this.x) this.facing = towardX > this.x ? 1 : -1;
    this.hops = 0;
    this.enter('cheer');
    this.say = 'cheer';
  }

  react(kind: string): void {
    if (kind === 'success') {
      this.cheer(this.x + this.facing);
      return;
    }
    if (this.state === 'held' || this.air) return;
    if (kind === 'error') {
      this.enter('sad');
      this.say = 'error';
    } else {
      this.enter('wave');
      this.say = 'hello';
    }
  }

  wake(): void {
    this.vx = 0;
    this.enter('wake');
    if (this.random() < 0.5) this.say = 'wake';
  }

  grab(px: number, py: number, env: CompanionEnv): void {
    this.env = env;
    this.air = false;
    this.vx = 0;
    this.vy = 0;
    this.goal = null;
    this.hold = { gx: px - this.x, gy: clamp(env.floor - this.y - py, 0.55 * this.figH, this.figH + 4) };
    this.enter('held');
  }

  drag(px: number, py: number, vx: number, env: CompanionEnv): void {
    if (this.state !== 'held') return;
    const [L, R] = this.bounds(env);
    this.x = clamp(px - this.hold.gx, L, R);
    this.y = clamp(env.floor - (py + this.hold.gy), 0, env.floor - this.figH);
    this.dragVx = vx;
    this.version += 1;
  }

  release(vx: number, vyScreen: number): void {
    if (this.state !== 'held') return;
    const sx = clamp(vx, -C.throwMax, C.throwMax);
    const sy = clamp(vyScreen, -C.throwMax, C.throwMax);
    const speed = Math.hypot(sx, sy);
    if (speed < 140 && this.y < 6) {
      this.y = 0;
      this.vx = 0;
      this.impact = 0;
      this.enter('land', 'idle');
      return;
    }
    this.air = true;
    this.vx = sx;
    this.vy = -sy;
    this.airHard = speed > 1300;
    this.bonks = 0;
    this.bounces = 0;
    this.bonk = 0;
    this.bounce = 0;
    this.airF = 0;
    this.enter('fall');
    if (speed > 600 && this.random() < 0.5) this.say = 'thrown';
  }

  // ---- states ----

  private enter(state: CompanionState, then: CompanionState | null = null): void {
    if (this.state === 'idle' && state !== 'idle') this.fidget = null;
    this.state = state;
    this.f = 0;
    this.then = then;
    this.version += 1;
    if (REST_STATES.has(state)) this.restAt = this.t;
  }

  private stop(): void {
    if (this.wander !== null && Math.abs(this.wander - this.x) <= 4) this.wander = null;
    this.settle = 2;
    this.enter('idle');
  }

  private walkTo(x: number): void {
    this.wander = x;
    const move = Math.abs(x - this.x) > C.runFrom * this.k ? 'run' : 'walk';
    if (Math.sign(x - this.x) === -this.facing) this.enter('turn', move);
    else this.enter(move);
  }

  private launch(speed: number, vx = 0): void {
    this.air = true;
    this.vy = speed * Math.sqrt(this.k);
    this.vx = vx;
    this.airF = 0;
    this.landed = 0;
  }

  // ---- steering and locomotion ----

  private steer(env: CompanionEnv): void {
    const [L, R] = this.bounds(env);
    const k = this.k;
    let goal: number | null = null;
    if (this.pointerActive(env) && env.pointer) {
      const p = env.pointer;
      const c = Math.sign(this.x - p.x) || -this.facing;
      const u = this.near + 22 * k;
      const low = p.y > env.floor - this.figH - 90 && Math.abs(p.x - this.x) < this.halfW + 36;
      const moving = this.state === 'walk' || this.state === 'run' || this.state === 'skid';
      const distance = Math.abs(this.x - p.x);
      if (moving || distance > this.far) goal = p.x + c * u;
      else if (distance < this.near && !low) goal = p.x + c * (this.near + 10 * k);
      if (
        goal !== null &&
        this.vx === 0 &&
        !moving &&
        distance < this.far + 160 * k &&
        this.blockedHere === 0 &&
        env.blocked(goal - this.halfW, goal + this.halfW) > 0
      ) {
        goal = null;
      }
      if (goal !== null) {
        this.wander = null;
        if (goal < L || goal > R) {
          const other = p.x - c * u;
          goal = other >= L && other <= R ? other : clamp(goal, L, R);
        }
      } else {
        if (this.wander !== null && Math.abs(this.wander - p.x) < this.near) this.wander = null;
        goal = this.wander;
      }
    } else {
      goal = this.wander;
    }
    this.goal = goal;
  }

  private locomotion(dt: number, env: CompanionEnv): void {
    const k = this.k;
    const state = this.state;
    if (state === 'turn' || state === 'stand') {
      this.vx = 0;
      return;
    }
    if (state === 'walk' || state === 'run' || state === 'skid') {
      const goal = this.goal;
      const l = goal === null ? 0 : goal - this.x;
      const turning = goal !== null && l !== 0 && Math.sign(l) !== this.facing;
      const d = (state === 'run' ? C.run : C.walk) * k;
      const u = goal === null || turning ? 0 : clamp(l * C.gain, -d, d);
      const moveFor = (distance: number) => (Math.abs(distance) > C.runFrom * k ? 'run' : 'walk');
      if (state === 'skid') {
        this.vx = toward(this.vx, 0, C.skidDec * k * dt);
        if ((this.f >= 3 && Math.abs(this.vx) <= Math.abs(u) + 10) || Math.abs(this.vx) < 12) {
          if (turning && Math.abs(this.vx) < 12) {
            this.vx = 0;
            this.enter('turn', moveFor(l));
          } else if (goal === null || Math.abs(l) < 3) {
            this.vx = 0;
            this.stop();
          } else {
            this.enter(Math.abs(l) > 156 * k ? 'run' : 'walk');
          }
        }
      } else if (state === 'run' && Math.abs(this.vx) > 220 * k && Math.abs(u) < 0.75 * Math.abs(this.vx)) {
        this.enter('skid');
      } else if (turning) {
        this.vx = toward(this.vx, 0, C.accRun * k * dt);
        if (Math.abs(this.vx) < 12) {
          this.vx = 0;
          this.enter('turn', moveFor(l));
        }
      } else {
        if (state === 'walk' && Math.abs(l) > C.runFrom * k) this.state = 'run';
        else if (state === 'run' && Math.abs(l) < 90 * k && Math.abs(this.vx) < 105.8 * k) this.state = 'walk';
        this.vx = toward(this.vx, u, (this.state === 'run' ? C.accRun : C.accWalk) * k * dt);
        if (goal === null && Math.abs(this.vx) < 10) {
          this.vx = 0;
          this.stop();
        } else if (goal !== null && Math.abs(l) < 1.5 && Math.abs(this.vx) < 16) {
          this.x = goal;
          this.vx = 0;
          this.stop();
        }
      }
      this.x += this.vx * dt;
      this.dist += Math.abs(this.vx * dt);
      return;
    }
    const goal = this.goal;
    if (goal === null || Math.abs(goal - this.x) <= C.startFrom * k) return;
    if (state === 'sleep' || (state === 'lie' && this.random() < 0.5)) {
      this.wake();
      return;
    }
    const l = goal - this.x;
    const move = Math.abs(l) > C.runFrom * k ? 'run' : 'walk';
    if (state === 'sit' || state === 'lie') this.enter('stand', move);
    else if (Math.sign(l) === -this.facing) this.enter('turn', move);
    else this.enter(move);
    void env;
  }

  private airPhysics(dt: number, env: CompanionEnv): void {
    const [L, R] = this.bounds(env);
    this.vy -= C.gravity * this.k * dt;
    if (this.state === 'fall') this.vx *= Math.pow(0.7, dt);
    this.x += this.vx * dt;
    this.y += this.vy * dt;
    if (this.x < L || this.x > R) {
      this.x = clamp(this.x, L, R);
      if (Math.abs(this.vx) > 260) {
        this.bonks += 1;
        this.bonk = 2;
        const side = this.x <= L ? -1 : 1;
        this.addParticle('sparkle', this.x + side * this.halfW, 0.6 * this.figH);
      }
      this.vx = -0.5 * this.vx;
    }
    const ceiling = env.floor - this.figH;
    if (this.y > ceiling) {
      this.y = ceiling;
      this.vy = -0.35 * Math.abs(this.vy);
    }
    if (this.y > 0) return;
    const o = -this.vy;
    this.y = 0;
    if (this.state === 'fall' && o > 720 && this.bounces < 2) {
      this.vy = 0.36 * o;
      this.vx *= 0.7;
      this.bounces += 1;
      this.bounce = 1;
      this.dust(2);
      return;
    }
    this.air = false;
    this.vy = 0;
    this.vx = 0;
    if (this.state === 'fall') {
      this.impact = o;
      this.dust(o > 500 ? 3 : 1);
      this.enter('land', this.airHard || this.bonks > 0 || o > 1150 ? 'dizzy' : 'idle');
    } else if (LANDING_STAYS.has(this.state)) {
      this.landed = 2;
      if (this.state !== 'happy') this.dust(1);
    } else {
      if (o > 380) this.dust(1);
      this.enter('land', this.then ?? 'idle');
    }
  }

  // ---- particles ----

  private addParticle(k: ParticleKind, x: number, y: number, extra: Partial<Particle> = {}): void {
    if (this.fx.length >= MAX_PARTICLES) return;
    this.fx.push({ k, x, y, vx: 0, vy: 0, age: 0, life: PARTICLE_KINDS[k].life, pin: false, ph: 0, ...extra });
  }

  private dust(n: number): void {
    for (let i = 0; i < n; i += 1) {
      const side = i % 2 === 0 ? -1 : 1;
      this.addParticle('dust', this.x + side * (0.5 * this.halfW + 3 * i), 0, { vx: side * this.ap, vy: i === 2 ? this.ap : 0 });
    }
  }

  private sparkles(n: number): void {
    for (let i = 0; i < n; i += 1) {
      const side = i % 2 === 0 ? -1 : 1;
      const x = this.x + side * (this.halfW + this.between(3, 10) * this.ap);
      this.addParticle('sparkle', x, this.between(0.25, 0.95) * this.figH);
    }
  }

  private pinned(k: ParticleKind, x: number, y: number, extra: Partial<Particle> = {}): void {
    this.addParticle(k, x, y, { pin: true, ...extra });
  }

  // ---- ticks ----

  private tick(env: CompanionEnv): void {
    this.f += 1;
    this.ticks += 1;
    for (const particle of this.fx) moveParticle(particle, this.ap);
    this.fx = this.fx.filter((particle) => particle.age < particle.life);
    this.blockedHere = this.state === 'held' || this.air ? 0 : env.blocked(this.x - this.halfW, this.x + this.halfW);
    if (env.hover && !this.hoverPrev) {
      if (this.state === 'sleep') this.wake();
      else if (this.state === 'peek') this.duckUntil = this.t + 900;
      else if (REST_STATES.has(this.state)) {
        this.perk = 2;
        this.lookOverride = null;
      }
    }
    this.hoverPrev = env.hover;
    if (this.pointerActive(env)) {
      if (this.t - this.activeAt > 20000 && (this.state === 'idle' || this.state === 'sit')) {
        this.enter('wave');
        if (this.random() < 0.4) this.say = 'hello';
      }
      this.activeAt = this.t;
    }
    if (this.blinkSeq.length === 0 && this.t >= this.next.blink) {
      this.blinkSeq = this.random() < 0.2 ? [1, 1, 0, 1] : [1, 1];
      this.next.blink = this.t + this.between(1800, 5200);
    }
    this.blinking = this.blinkSeq.length > 0 ? this.blinkSeq.shift() === 1 : false;
    this.computePose(env);
  }

  private computePose(env: CompanionEnv): void {
    let pose = this.basePose(env);
    for (let round = 0; round < 3; round += 1) {
      const before = this.state;
      this.frame(pose, env);
      if (this.state === before) break;
      this.f = 1;
      pose = this.basePose(env);
    }
    const target = this.sinkTarget();
    this.sink = this.sink < target ? Math.min(target, this.sink + 3) : Math.max(target, this.sink - 2);
    this.poseState = this.state;
    if (!samePose(pose, this.pose)) {
      this.pose = pose;
      this.version += 1;
    }
  }

  private sinkTarget(): number {
    if (this.state === 'peek') return this.t < this.duckUntil ? this.fullDepth : this.peekDepth;
    if (!this.air && this.state !== 'held' && GROUND_STATES.has(this.state) && this.blockedHere === 2) return this.peekDepth;
    return 0;
  }

  private basePose(env: CompanionEnv): PuppetPose {
    const pose = restPuppetPose();
    const [ex, ey] = this.look(env);
    pose.ex = ex;
    pose.ey = ey;
    if (this.blinking) pose.eyes = 'closed';
    return pose;
  }

  private look(env: CompanionEnv): [number, number] {
    const override = this.lookOverride;
    if (override && this.t < override.until) return [override.ex, override.ey];
    const p = env.pointer;
    if (!p || (this.t - env.pointerAt > 9000 && !env.hover)) return [0, 0];
    const ex = Math.abs(p.x - this.x) > 0.5 * this.halfW ? Math.sign(p.x - this.x) : 0;
    const eyeLine = env.floor - this.y - 0.7 * this.figH + this.sink * this.ap;
    const ey = p.y < eyeLine - 70 ? -1 : p.y > eyeLine + 0.4 * this.figH ? 1 : 0;
    return [ex, ey];
  }

  private breathe(pose: PuppetPose, period: number, base = 0): void {
    pose.sq = this.f % period >= period * 0.55 ? base + 1 : base;
  }

  private sitting(pose: PuppetPose): void {
    const h = Math.max(1, this.rig.legH - 1);
    pose.by = h;
    pose.legs = [
      { dx: 1, dy: 0 },
      { dx: 1, dy: 0 },
    ];
    pose.arms = [
      { dx: 0, dy: 1 },
      { dx: 0, dy: 1 },
    ];
  }

  private arms(pose: PuppetPose, back: [number, number], front: [number, number]): void {
    pose.arms = [
      { dx: back[0], dy: back[1] },
      { dx: front[0], dy: front[1] },
    ];
  }

  private legs(pose: PuppetPose, near: readonly [number, number], far: readonly [number, number], hide = false): void {
    pose.legs = [
      { dx: near[0], dy: near[1], hide },
      { dx: far[0], dy: far[1], hide },
    ];
  }

  private airPose(pose: PuppetPose, cheering: boolean): void {
    this.airF += 1;
    const k = this.k;
    const top = cheering ? -3 : 0;
    if (this.vy > 140 * k) {
      pose.sq = -1;
      this.legs(pose, [0, -1], [0, -1]);
      this.arms(pose, [-1, top || -2], [1, top || -2]);
    } else if (Math.abs(this.vy) <= 140 * k) {
      pose.sq = 0;
      this.legs(pose, [0, -1], [0, -1]);
      this.arms(pose, [-1, top || -1], [1, top || -1]);
    } else {
      pose.sq = -1;
      this.legs(pose, [-1, 1], [1, 1]);
      this.arms(pose, [-1, -3], [1, -3]);
    }
  }

  /** A free spot near the figure, or null: x ± i × 24k, away from the pointer first. */
  private freeSpot(env: CompanionEnv): number | null {
    const [L, R] = this.bounds(env);
    const p = env.pointer;
    const first = (p ? Math.sign(this.x - p.x) : 0) || this.facing;
    for (let i = 1; i <= 12; i += 1) {
      for (const side of [first, -first]) {
        const x = this.x + side * i * 24 * this.k;
        if (x < L || x > R) continue;
        if (p && Math.abs(x - p.x) < this.near) continue;
        if (env.blocked(x - this.halfW, x + this.halfW) === 0) return x;
      }
    }
    return null;
  }

  private frame(pose: PuppetPose, env: CompanionEnv): void {
    const u = this.f;
    const h = Math.max(1, this.rig.legH - 1);
    const lift = this.rig.armLift;
    switch (this.state) {
      case 'idle':
        this.idle(pose, env);
        break;
      case 'turn':
        if (u === 1) {
          pose.sw = -2;
          pose.ex = 0;
        } else if (u === 2) {
          this.facing = -this.facing;
          pose.sw = -1;
        } else this.enter(this.then ?? 'idle');
        break;
      case 'walk': {
        const stride = Math.max(14 * (this.ap / 2), 1.15 * this.halfW);
        const [near, far, by, backUp, frontUp] = WALK_FRAMES[Math.floor(this.dist / (stride / 4)) % 8] ?? WALK_FRAMES[0]!;
        this.legs(pose, near, far);
        pose.by = by;
        this.arms(pose, [0, backUp ? -1 : 0], [0, frontUp ? -1 : 0]);
        if (this.blockedHere === 2 && pose.eyes !== 'closed') pose.eyes = 'open';
        break;
      }
      case 'run': {
        const stride = Math.max(22 * (this.ap / 2), 1.9 * this.halfW);
        const index = Math.floor(this.dist / (stride / 2)) % 4;
        const [near, far, by] = RUN_FRAMES[index] ?? RUN_FRAMES[0]!;
        this.legs(pose, near, far);
        pose.by = by;
        this.arms(pose, [0, -1], [0, -1]);
        pose.lean = 1;
        if (by < 0) pose.sq = -1;
        if (index !== this.lastWalkFrame && (index === 0 || index === 2) && this.random() < 0.7) {
          this.addParticle('dust', this.x - 0.5 * this.halfW * this.facing, 0, { vx: -0.6 * this.ap * this.facing, vy: 0.4 * this.ap });
        }
        this.lastWalkFrame = index;
        break;
      }
      case 'skid':
        pose.lean = -1;
        pose.sq = 1;
        pose.by = 1;
        this.legs(pose, [2, 0], [1, 0]);
        this.arms(pose, [-1, -2], [-1, -2]);
        pose.eyes = 'wide';
        pose.mouth = 'o';
        if (u % 2 === 1) {
          this.addParticle('dust', this.x + 0.6 * this.halfW * this.facing, 0, { vx: -0.5 * this.ap * this.facing, vy: 0.5 * this.ap });
        }
        break;
      case 'jump':
        if (this.air) this.airPose(pose, false);
        else if (u === 1) {
          pose.sq = 1;
          this.arms(pose, [0, 1], [0, 1]);
        } else if (u === 2) {
          pose.sq = 2;
          pose.sw = 1;
          this.arms(pose, [0, 1], [0, 1]);
          pose.eyes = 'closed';
        } else if (u === 3) {
          this.launch(448, 40 * this.k * this.facing);
          this.airPose(pose, false);
        }
        break;
      case 'land':
        this.landFrame(pose);
        break;
      case 'fall':
        this.fallFrame(pose);
        break;
      case 'held':
        this.heldFrame(pose);
        break;
      case 'sit':
        this.sitFrame(pose, env);
        break;
      case 'stand':
        if (u === 1) {
          pose.by = Math.ceil(h / 2);
          this.legs(pose, [1, 0], [1, 0]);
        } else if (u === 2) pose.sq = -1;
        else {
          const then = this.then ?? 'idle';
          const behind = this.goal !== null && Math.sign(this.goal - this.x) === -this.facing;
          if ((then === 'walk' || then === 'run') && behind) this.enter('turn', then);
          else this.enter(then);
        }
        break;
      case 'lie':
      case 'sleep':
        this.lieFrame(pose, env);
        break;
      case 'peek':
        this.peekFrame(pose, env);
        break;
      case 'wake':
        this.wakeFrame(pose);
        break;
      case 'wave': {
        if (u >= 16) {
          this.enter('idle');
          break;
        }
        const raise = u % 4 < 2;
        pose.arms = [{ dx: 0, dy: 0 }, { dx: raise ? 1 : 0, dy: raise ? -lift - 1 : -lift }];
        pose.mouth = 'smile';
        if (u >= 6 && u <= 11) pose.eyes = 'happy';
        pose.lean = this.rig.arms[1].length ? Math.floor(u / 4) % 2 : Math.floor(u / 2) % 2 === 0 ? 1 : -1;
        break;
      }
      case 'cheer':
        this.cheerFrame(pose);
        break;
      case 'happy':
        this.happyFrame(pose);
        break;
      case 'trick':
        this.trickFrame(pose);
        break;
      case 'dizzy':
        if (u >= 30) {
          this.enter('recover');
          break;
        }
        this.sitting(pose);
        pose.eyes = 'dizzy';
        pose.eyePhase = u;
        pose.ex = 0;
        pose.ey = 0;
        pose.mouth = 'flat';
        pose.bx = [0, 1, 0, -1][Math.floor(u / 2) % 4] ?? 0;
        pose.sq = Math.floor(u / 4) % 2;
        break;
      case 'recover':
        if (u <= 4) {
          this.sitting(pose);
          pose.bx = u % 2 === 1 ? 1 : -1;
          pose.eyes = 'closed';
        } else if (u === 5) pose.by = Math.ceil(h / 2);
        else if (u === 6) {
          pose.sq = -1;
          pose.by = -1;
          pose.eyes = 'wide';
        } else {
          this.settle = 1;
          this.enter('idle');
          if (this.random() < 0.6) this.say = 'thrown';
        }
        break;
      case 'sad':
        if (u >= 24) {
          this.enter('idle');
          break;
        }
        pose.by = 1;
        pose.sq = u >= 10 && u <= 13 ? 2 : 1;
        this.arms(pose, [0, 1], [0, 1]);
        pose.eyes = 'sad';
        pose.mouth = 'flat';
        pose.ex = 0;
        pose.ey = 1;
        if (u === 3) this.pinned('sweat', 0.6 * this.halfW * this.facing, 0.9 * this.figH);
        break;
    }
  }

  private idle(pose: PuppetPose, env: CompanionEnv): void {
    const rest = this.t - this.restAt;
    const alone = !this.pointerActive(env);
    this.breathe(pose, 18);
    if (this.settle > 0) {
      pose.sq = 1;
      pose.lean = this.settle === 2 ? -1 : 0;
      this.arms(pose, [1, 0], [1, 0]);
      this.settle -= 1;
    }
    if (this.perk > 0) {
      if (this.perk === 2) pose.by = -1;
      pose.eyes = 'wide';
      this.perk -= 1;
    }
    if (this.blockedHere === 2 || (this.blockedHere === 1 && rest > 1400)) {
      const spot = this.freeSpot(env);
      if (spot !== null) return this.walkTo(spot);
      if (rest > 500) return this.enter('peek');
    }
    const p = env.pointer;
    if (p && p.y < env.floor - 240 && Math.abs(p.x - this.x) < 320) {
      const since = this.t - env.pointerAt;
      if (since >= 1200 && since <= 9600) {
        pose.ey = -1;
        if (this.t >= this.next.hop) {
          this.next.hop = this.t + this.between(4500, 9000);
          if (this.random() < 0.35) return this.enter('jump');
        }
      }
    }
    if (p && Math.sign(p.x - this.x) === -this.facing && Math.abs(p.x - this.x) > this.halfW) {
      if (this.next.face === 0) this.next.face = this.t + this.between(500, 900);
      else if (this.t >= this.next.face) {
        this.next.face = 0;
        return this.enter('turn', 'idle');
      }
    } else this.next.face = 0;
    if (this.fidget) this.fidgetFrame(pose, this.fidget);
    if (alone && rest > 2500 && this.t >= this.next.wander) {
      this.next.wander = this.t + this.between(5000, 11000);
      if (this.random() < 0.45) {
        const side = this.random() < 0.5 ? -1 : 1;
        const [L, R] = this.bounds(env);
        const target = clamp(this.x + side * this.between(40, 150) * this.k, L, R);
        const farFromPointer = !p || Math.abs(target - p.x) >= this.near;
        if (farFromPointer && env.blocked(target - this.halfW, target + this.halfW) === 0) return this.walkTo(target);
      }
    }
    if (!this.fidget && rest > 1500 && this.t >= this.next.fidget) {
      this.next.fidget = this.t + this.between(3000, 7500);
      const all: FidgetKind[] = alone ? ['look', 'stretch', 'tap', 'hop', 'scratch', 'glance', 'yawn'] : ['look', 'tap', 'scratch', 'glance'];
      const choices = all.filter((kind) => kind !== this.lastFidget && (kind !== 'yawn' || rest > 6000));
      const kind = choices[Math.floor(this.random() * choices.length)] ?? 'look';
      this.lastFidget = kind;
      if (kind === 'hop') return this.enter('jump');
      this.fidget = { kind, f: 0 };
    }
    if (alone && rest > C.sitAfter && this.f > 4) this.enter('sit');
  }

  private fidgetFrame(pose: PuppetPose, fidget: { kind: FidgetKind; f: number }): void {
    const s = fidget.f;
    const lift = this.rig.armLift;
    switch (fidget.kind) {
      case 'look':
        pose.ex = s < 6 ? -1 : s < 12 ? 1 : 0;
        if (s >= 3 && s < 9) pose.ey = -1;
        break;
      case 'stretch':
        if (s < 2) pose.sq = 1;
        else if (s < 9) {
          pose.sq = -2;
          this.arms(pose, [0, -lift], [0, -lift]);
          pose.eyes = 'closed';
          if (s > 3 && s < 7) pose.mouth = 'o';
        } else pose.sq = 1;
        break;
      case 'tap':
        if (s % 2 === 0) pose.legs[1] = { dx: 1, dy: -1 };
        pose.ex = 1;
        pose.ey = 1;
        break;
      case 'scratch':
        pose.arms[0] = { dx: 0, dy: -lift + (s % 2) };
        if (s > 2) pose.eyes = 'happy';
        pose.lean = -1;
        break;
      case 'glance':
        if (s > 1 && s < 7) {
          pose.ex = -1;
          pose.lean = -1;
        }
        break;
      case 'yawn':
        if (s < 3) pose.sq = 1;
        else if (s < 9) {
          pose.sq = -1;
          pose.eyes = 'closed';
          pose.mouth = 'o';
          this.arms(pose, [-1, -1], [1, -1]);
        } else pose.sq = 1;
        break;
      case 'hop':
        break;
    }
    fidget.f += 1;
    if (fidget.kind === 'hop' || fidget.f >= FIDGET_ENDS[fidget.kind]) this.fidget = null;
  }

  private justMoved(env: CompanionEnv, within = 400): boolean {
    return env.pointer !== null && this.t - env.pointerAt < within;
  }

  private sitFrame(pose: PuppetPose, env: CompanionEnv): void {
    const u = this.f;
    const h = Math.max(1, this.rig.legH - 1);
    this.sitting(pose);
    pose.by = u === 1 ? Math.ceil(h / 2) : h;
    if (u === 2) pose.sq = 1;
    else if (u > 2) this.breathe(pose, 24);
    if (this.perk > 0) {
      pose.eyes = 'wide';
      pose.sq = -1;
      this.perk -= 1;
    }
    if (this.blockedHere > 0 && u > 8) {
      const spot = this.freeSpot(env);
      if (spot !== null) return this.walkTo(spot);
      return this.enter('peek');
    }
    const p = env.pointer;
    if (p && this.justMoved(env) && u > 6 && Math.abs(p.x - this.x) > this.far) return this.enter('stand', 'idle');
    if (!this.pointerActive(env) && this.t - this.restAt > C.lieAfter) this.enter('lie');
  }

  private lieFrame(pose: PuppetPose, env: CompanionEnv): void {
    const u = this.f;
    const asleep = this.state === 'sleep';
    pose.by = Math.max(1, this.rig.legH);
    this.legs(pose, [0, 0], [0, 0], true);
    pose.sw = 1;
    this.arms(pose, [0, 2], [0, 2]);
    if (asleep) {
      pose.eyes = 'closed';
      pose.ex = 0;
      pose.ey = 0;
      pose.sq = Math.floor(u / 14) % 2 === 0 ? 2 : 3;
      if (u % 18 === 4) {
        this.pinned('z', 0.7 * this.halfW * this.facing, 0.75 * this.figH - this.rig.legH * this.ap, { vx: this.ap * this.facing });
      }
      const p = env.pointer;
      if (p && this.justMoved(env, 300)) {
        const from = this.sleepPointer;
        if (!from || Math.hypot(p.x - from.x, p.y - from.y) > 60) this.wake();
      }
      return;
    }
    if (u === 1) pose.sq = 1;
    else if (u === 2) pose.sq = 2;
    else this.breathe(pose, 30, 2);
    if (u % 34 >= 24 || this.blinking) pose.eyes = 'closed';
    if (this.blockedHere > 0 && u > 8) return this.enter('peek');
    if (this.justMoved(env) && u > 6) return this.enter('stand', 'idle');
    if (!this.pointerActive(env) && this.t - this.restAt > C.sleepAfter) {
      this.sleepPointer = env.pointer ? { ...env.pointer } : null;
      this.enter('sleep');
      if (this.random() < 0.25) this.say = 'sleep';
    }
  }

  private peekFrame(pose: PuppetPose, env: CompanionEnv): void {
    const u = this.f;
    if (u > 20 && this.t >= this.next.duck) {
      this.next.duck = this.t + this.between(6000, 12000);
      if (this.random() < 0.5) this.duckUntil = this.t + this.between(700, 1400);
    }
    if (u % 40 === 0 && this.random() < 0.3) {
      this.lookOverride = { ex: this.random() < 0.5 ? -1 : 1, ey: -1, until: this.t + 900 };
      pose.ex = this.lookOverride.ex;
      pose.ey = -1;
    }
    if (this.sink > this.peekDepth) pose.sw = -1;
    if (this.blockedHere === 0 && u > 3) {
      this.launch(210);
      this.enter('wake');
      this.f = 2;
      this.pinned('ask', 0, this.figH + 6 * this.ap);
      return;
    }
    if (!this.pointerActive(env) && u > 60 && this.t - this.restAt > 23000) {
      const spot = this.freeSpot(env);
      if (spot !== null) this.walkTo(spot);
    }
  }

  private wakeFrame(pose: PuppetPose): void {
    const u = this.f;
    pose.eyes = 'wide';
    if (this.air) {
      pose.sq = -1;
      this.legs(pose, [0, 1], [0, 1]);
      this.arms(pose, [-1, -2], [1, -2]);
      return;
    }
    if (this.landed === 2) {
      pose.sq = 2;
      pose.sw = 1;
      this.landed = 1;
      return;
    }
    if (this.landed === 1 || u > 2) {
      this.settle = 1;
      this.lookOverride = null;
      this.enter('idle');
      return;
    }
    if (u === 1) {
      pose.sq = -2;
      pose.by = -1;
      this.arms(pose, [-1, -2], [1, -2]);
      pose.mouth = 'o';
      this.pinned('alert', 0, this.figH + 6 * this.ap);
    } else {
      this.launch(315);
      pose.sq = -1;
      this.legs(pose, [0, -1], [0, -1]);
      this.arms(pose, [-1, -2], [1, -2]);
    }
  }

  private landFrame(pose: PuppetPose): void {
    const frames: readonly (readonly [number, number])[] =
      this.impact > 900
        ? [
            [3, 3],
            [2, 2],
            [1, 1],
            [-1, 0],
          ]
        : [
            [2, 2],
            [1, 1],
            [-1, 0],
          ];
    const current = frames[this.f - 1];
    if (!current) {
      this.settle = 0;
      const then = this.then ?? 'idle';
      this.enter(then);
      if (then === 'dizzy') {
        for (const ph of [0, (2 * Math.PI) / 3, (4 * Math.PI) / 3]) {
          this.pinned('star', 0, this.figH + 2 * this.ap, { vx: 0.8 * this.halfW, ph, life: 30 });
        }
      }
      return;
    }
    const [sq, sw] = current;
    pose.sq = sq;
    pose.sw = sw;
    const dy = sq > 0 ? 1 : -1;
    this.arms(pose, [-1, dy], [1, dy]);
    if (sq > 1) {
      pose.eyes = 'closed';
      this.legs(pose, [-1, 0], [1, 0]);
    }
  }

  private fallFrame(pose: PuppetPose): void {
    const u = this.f;
    this.airF += 1;
    if (u % 2 === 1) {
      this.arms(pose, [-1, -3], [1, -2]);
      this.legs(pose, [-1, 1], [1, 0]);
    } else {
      this.arms(pose, [-1, -2], [1, -3]);
      this.legs(pose, [-1, 0], [1, 1]);
    }
    pose.lean = clamp(Math.round((this.vx * this.facing) / 420), -2, 2);
    pose.eyes = this.airHard && u % 6 < 3 ? 'dizzy' : 'wide';
    pose.eyePhase = u;
    pose.mouth = 'o';
    pose.sq = -1;
    if (this.bonk > 0) {
      pose.sw = -3;
      pose.sq = -1;
      pose.eyes = 'closed';
      pose.mouth = 'flat';
      pose.lean = 0;
      this.bonk -= 1;
    } else if (this.bounce > 0) {
      pose.sq = 2;
      pose.sw = 2;
      pose.eyes = 'closed';
      this.bounce -= 1;
    }
  }

  private heldFrame(pose: PuppetPose): void {
    const u = this.f;
    this.hold.gx *= 0.7;
    if (Math.abs(this.hold.gx) < 1) this.hold.gx = 0;
    if (Math.floor(u / 2) % 2 === 0) this.legs(pose, [0, 2], [0, 1]);
    else this.legs(pose, [0, 1], [0, 2]);
    this.arms(pose, [0, -3], [0, -3]);
    pose.sq = -1;
    pose.lean = clamp(Math.round((this.dragVx * this.facing) / 260), -2, 2);
    if (u < 7) {
      pose.eyes = 'wide';
      pose.mouth = 'o';
      pose.ex = 0;
      pose.ey = 1;
    } else {
      pose.mouth = 'flat';
      pose.ex = 0;
      pose.ey = 1;
      pose.eyes = this.blinking ? 'closed' : 'open';
    }
    if (u === 9) this.pinned('sweat', 0.7 * this.halfW * this.facing, 0.85 * this.figH);
  }

  private cheerFrame(pose: PuppetPose): void {
    const u = this.f;
    const lift = this.rig.armLift;
    pose.eyes = 'happy';
    pose.mouth = 'smile';
    pose.ex = 0;
    this.arms(pose, [0, -lift], [0, -lift]);
    if (this.air) {
      this.airPose(pose, true);
      const dy = this.airF % 2 === 0 ? -lift : -lift - 1;
      pose.arms[0].dy = dy;
      pose.arms[1].dy = dy;
      return;
    }
    if (this.landed === 2) {
      pose.sq = 2;
      pose.sw = 1;
      this.landed = 1;
      return;
    }
    if (this.hops >= 2) {
      if (u > 3) {
        this.settle = 1;
        this.enter('idle');
      }
      return;
    }
    if (u % 3 === 1) {
      pose.sq = 2;
      this.arms(pose, [0, 0], [0, 0]);
    } else if (u % 3 === 2) {
      this.hops += 1;
      this.launch(441);
      this.sparkles(2);
      pose.sq = -1;
    }
  }

  private happyFrame(pose: PuppetPose): void {
    const u = this.f;
    pose.eyes = 'happy';
    pose.blush = true;
    pose.mouth = 'smile';
    pose.ex = 0;
    if (this.air) {
      pose.sq = -1;
      this.legs(pose, [0, -1], [0, -1]);
      this.arms(pose, [-1, -2], [1, -2]);
      return;
    }
    if (u === 1) {
      pose.sq = 2;
      pose.sw = 1;
      this.addParticle('heart', this.x + this.between(-0.3, 0.3) * this.halfW, this.figH + 2 * this.ap);
      return;
    }
    if (u === 2) {
      this.launch(231);
      pose.sq = -1;
      return;
    }
    if (this.landed === 2) {
      pose.sq = 1;
      this.landed = 1;
      return;
    }
    pose.sq = Math.floor(u / 2) % 2;
    if (u % 4 < 2) pose.arms[0].dy = -1;
    else pose.arms[1].dy = -1;
    if (u === 6 && this.streak > 0) this.addParticle('heart', this.x, this.figH + 4 * this.ap);
    if (u >= 14) this.enter('idle');
  }

  private trickFrame(pose: PuppetPose): void {
    const u = this.f;
    if (this.air) {
      this.spinF += 1;
      const s = this.spinF % 4;
      this.legs(pose, [0, -1], [0, -1]);
      this.arms(pose, [-1, -2], [1, -2]);
      pose.sq = -1;
      if (s === 1 || s === 3) {
        pose.sw = -3;
        pose.ex = 0;
        pose.eyes = 'closed';
      } else if (s === 2) this.facing = -this.facing;
      return;
    }
    if (u === 1) {
      pose.sq = 1;
      this.arms(pose, [0, 1], [0, 1]);
      return;
    }
    if (u === 2) {
      pose.sq = 2;
      pose.sw = 1;
      pose.eyes = 'closed';
      return;
    }
    if (u === 3) {
      this.launch(C.trickV);
      this.spinF = 0;
      return;
    }
    if (this.landed === 2) this.sparkles(3);
    if (this.landed > 0) {
      pose.sq = 2;
      pose.sw = 2;
      this.landed -= 1;
      return;
    }
    this.spinF += 1;
    pose.eyes = 'happy';
    pose.mouth = 'smile';
    this.arms(pose, [0, -1], [0, -this.rig.armLift]);
    if (this.spinF > 6) this.enter('idle');
  }

  // ---- reduced motion ----

  private reducedUpdate(dt: number, env: CompanionEnv): void {
    if (!this.reducedHome) {
      this.reducedHome = true;
      this.air = false;
      this.vx = 0;
      this.vy = 0;
      this.fx = [];
      this.goal = null;
      this.wander = null;
      this.facing = 1;
      this.enter('sit');
      this.f = 10;
      this.next.blink = this.t + this.between(2500, 6000);
    }
    const [L] = this.bounds(env);
    this.x = L + 4;
    this.y = 0;
    this.acc += dt;
    while (this.acc >= TICK_MS) {
      this.acc -= TICK_MS;
      this.f += 1;
      this.ticks += 1;
      if (this.blinkSeq.length === 0 && this.t >= this.next.blink) {
        this.blinkSeq = [1, 1];
        this.next.blink = this.t + this.between(2500, 6000);
      }
      this.blinking = this.blinkSeq.length > 0 ? this.blinkSeq.shift() === 1 : false;
      if (this.state !== 'sit' && this.state !== 'happy') this.enter('sit');
      if (this.state === 'happy' && this.f >= 20) {
        this.enter('sit');
        this.f = 10;
      }
      const pose = restPuppetPose();
      this.sitting(pose);
      if (this.state === 'happy') {
        pose.eyes = 'happy';
        pose.blush = true;
        pose.mouth = 'smile';
      } else if (this.blinking) pose.eyes = 'closed';
      this.blockedHere = env.blocked(this.x - this.halfW, this.x + this.halfW);
      const sink = this.blockedHere > 0 ? this.peekDepth : 0;
      if (sink !== this.sink) {
        this.sink = sink;
        this.version += 1;
      }
      this.poseState = this.state;
      if (!samePose(pose, this.pose)) {
        this.pose = pose;
        this.version += 1;
      }
    }
  }
}

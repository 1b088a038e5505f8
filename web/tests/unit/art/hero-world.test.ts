// @vitest-environment jsdom
// The scene's life on a fake clock: parcels and the shelf, chatting, the card's operations,
// presses and dodging, and the still picture.
import { beforeEach, describe, expect, it } from 'vitest';
import { chooseTask, freeSlots, waitingBoxes } from '../../../src/art/hero/crew-tasks';
import { cheer, press, puzzled, typed } from '../../../src/art/hero/operations';
import { placeStill } from '../../../src/art/hero/placement';
import { HOP_FRAMES, JUMP_FRAMES, type World, sleeperOf } from '../../../src/art/hero/world-state';
import { stepWorld } from '../../../src/art/hero/world-step';
import { spriteGrid } from '../../../src/art';
import { installFakeCanvas } from '../support/fake-canvas';
import { CARD, hold, member, run, sceneWorld } from './hero-fixture';

beforeEach(() => installFakeCanvas());

describe('parcels and the pad', () => {
  it('drops a parcel only while the pad holds fewer than three boxes', () => {
    const full = sceneWorld();
    for (const figure of full.crew) hold(figure);
    full.stack = 3;
    full.nextDrop = 0;
    stepWorld(full, 1000, 16);
    expect(full.parcels).toEqual([]);

    const room = sceneWorld();
    for (const figure of room.crew) hold(figure);
    room.stack = 2;
    room.nextDrop = 0;
    stepWorld(room, 1000, 16);
    expect(room.parcels).toEqual([{ x: room.geometry.anchors.pad, y: expect.any(Number), landed: null }]);
  });

  it('lands a parcel on the stack and adds it 420 ms later', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    world.stack = 1;
    world.nextDrop = 0;
    let landedAt = 0;
    run(world, 0, 30000, (now) => {
      if (!landedAt && world.parcels[0]?.landed) landedAt = now;
    });
    expect(landedAt).toBeGreaterThan(0);
    expect(world.stack).toBe(3);
  });

  it('stacks up to three boxes when no one carries them, and no more', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    let most = 0;
    run(world, 0, 90 * 1000, () => {
      most = Math.max(most, world.stack + world.parcels.length);
    });
    expect(most).toBe(3);
    expect(world.stack).toBe(3);
  });

  it(
    'keeps at most three boxes at the pad in a long run, and every carried box goes to a slot of its own',
    () => {
      const world = sceneWorld();
      let carried = 0;
      run(world, 0, 3 * 60 * 1000, () => {
        expect(world.stack + world.parcels.length).toBeLessThanOrEqual(3);
        expect(world.claimed).toBeLessThanOrEqual(world.stack);
        const held = world.crew.filter((figure) => figure.slot !== -1).map((figure) => figure.slot);
        expect(new Set(held).size).toBe(held.length);
        for (const slot of held) expect(world.slots[slot]?.state).toBe('empty');
        carried = Math.max(carried, held.length);
      });
      expect(carried).toBeGreaterThan(0);
    },
    30_000,
  );
});

describe('choosing to carry', () => {
  const choicesOf = (world: World, times = 400) => {
    const carrier = member(world, 'gemini');
    const tasks = new Set<string | null>();
    for (let i = 0; i < times; i += 1) {
      carrier.task = null;
      carrier.slot = -1;
      world.claimed = 0;
      chooseTask(world, carrier, 0);
      tasks.add(carrier.task);
    }
    return tasks;
  };

  it('sends a carrier only when a box waits and a shelf slot is free', () => {
    const world = sceneWorld();
    expect(waitingBoxes(world)).toBe(1);
    expect(freeSlots(world)).toBe(4);
    expect(choicesOf(world)).toContain('carry');

    world.stack = 0;
    expect(choicesOf(world)).not.toContain('carry');

    world.stack = 2;
    for (const slot of world.slots) slot.state = 'box';
    expect(choicesOf(world)).not.toContain('carry');
  });

  it('claims the box and the first free slot no one else holds, and walks to the pad', () => {
    const world = sceneWorld();
    const others = world.crew.filter((figure) => figure.id !== 'gemini' && figure.id !== 'cursor');
    for (const figure of others) hold(figure);
    member(world, 'cursor').slot = 2;
    const carrier = member(world, 'gemini');
    while (carrier.task !== 'carry') {
      carrier.task = null;
      world.claimed = 0;
      chooseTask(world, carrier, 0);
    }
    expect(carrier.slot).toBe(3);
    expect(carrier.stage).toBe('toPad');
    expect(Math.abs((carrier.target ?? 0) - world.geometry.anchors.pad)).toBeLessThanOrEqual(3);
    expect(world.claimed).toBe(1);
  });
});

describe('installs on the shelf', () => {
  const installOnce = (states: ('box' | 'empty')[]) => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    world.slots.forEach((slot, i) => {
      slot.state = states[i] ?? 'empty';
    });
    world.nextInstall = 0;
    stepWorld(world, 1000, 16);
    return world;
  };

  it.each([
    ['a lone box while a slot is free stays', ['box'], ['box', 'empty', 'empty', 'empty', 'empty', 'empty']],
    ['with two boxes the first is installed', ['empty', 'box', 'box'], ['empty', 'install', 'box', 'empty', 'empty', 'empty']],
    ['a full shelf installs its first box', ['box', 'box', 'box', 'box', 'box', 'box'], ['install', 'box', 'box', 'box', 'box', 'box']],
  ] as const)('%s', (_case, before, after) => {
    const world = installOnce([...before]);
    expect(world.slots.map((slot) => slot.state)).toEqual(after);
    expect(world.nextInstall).toBeGreaterThanOrEqual(1000 + 5200);
    expect(world.nextInstall).toBeLessThanOrEqual(1000 + 8400);
  });

  it('empties an installing slot after 520 ms and lights the rack', () => {
    const world = installOnce(['box', 'box']);
    expect(world.lastInstall).toBe(1000);
    stepWorld(world, 1500, 16);
    expect(world.slots[0]?.state).toBe('install');
    stepWorld(world, 1520, 16);
    expect(world.slots[0]?.state).toBe('empty');
  });
});

describe('chatting', () => {
  it('alternates the two chatters\' bubbles every 700 ms, the left one first', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const left = member(world, 'amp');
    const right = member(world, 'qwen');
    for (const [figure, x, partner] of [
      [left, 100, right],
      [right, 118, left],
    ] as const) {
      figure.task = 'chat';
      figure.stage = 'talk';
      figure.x = x;
      figure.partner = partner;
    }
    const starts: { who: string; at: number }[] = [];
    run(world, 0, 4190, (now) => {
      for (const figure of [left, right]) {
        if (figure.emote && figure.emote.until === now + 600) starts.push({ who: figure.id, at: now });
      }
    });
    expect(starts.map((start) => start.who)).toEqual(['amp', 'qwen', 'amp', 'qwen', 'amp', 'qwen']);
    starts.forEach((start, turn) => expect(Math.floor(start.at / 700)).toBe(turn));
    // One bubble at a time: each is gone before the partner's turn begins.
    for (const start of starts) expect(start.at + 600).toBeLessThanOrEqual((Math.floor(start.at / 700) + 1) * 700);
  });

  it('meets a partner halfway and talks until a new chat time once both have arrived', () => {
    const world = sceneWorld();
    const speaker = member(world, 'amp');
    const partner = member(world, 'qwen');
    for (const figure of world.crew) if (figure !== speaker && figure !== partner) hold(figure, 'type');
    speaker.x = 80;
    partner.x = 140;
    speaker.task = null;
    partner.task = null;
    // Choose until amp starts a chat (qwen is the only free partner).
    while (speaker.task !== 'chat') {
      speaker.task = null;
      partner.task = null;
      partner.partner = null;
      speaker.partner = null;
      chooseTask(world, speaker, 0);
    }
    expect(partner.partner).toBe(speaker);
    expect([speaker.target, partner.target]).toEqual([101, 119]);
    let talk: { at: number; untils: number[]; faces: number[] } | null = null;
    run(world, 0, 6000, (at) => {
      if (!talk && speaker.stage === 'talk' && partner.stage === 'talk') {
        talk = { at, untils: [speaker.until, partner.until], faces: [speaker.face, partner.face] };
      }
    });
    const seen = talk as { at: number; untils: number[]; faces: number[] } | null;
    if (!seen) throw new Error('they never talked');
    // The one to arrive last sets a fresh chat time for both; they face each other.
    expect(seen.untils[0]).toBe(seen.untils[1]);
    expect(seen.untils[0]).toBeGreaterThanOrEqual(seen.at + 2400);
    expect(seen.untils[0]).toBeLessThanOrEqual(seen.at + 3600);
    expect(seen.faces).toEqual([1, -1]);
  });
});

describe('the card operations', () => {
  it('hops one figure per 140 ms in turn while the user types, the host first', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const sleeper = sleeperOf(world);
    const order = world.crew
      .filter((figure) => figure !== sleeper)
      .sort((a, b) => Math.abs(a.x - CARD.left) - Math.abs(b.x - CARD.left));
    const hopped: string[] = [];
    let now = 1000;
    for (let key = 0; key < 12; key += 1) {
      const before = new Map([world.host, ...world.crew].map((figure) => [figure, figure.jump]));
      typed(world, now);
      for (const [figure, jump] of before) if (figure.jump && figure.jump !== jump) hopped.push(figure.id);
      expect(world.attentionUntil).toBe(now + 1600);
      now += 50;
      stepWorld(world, now, 50);
    }
    // Keys 50 ms apart: a hop at every third key (0, 150, 300, … ms), so four hops in 600 ms.
    expect(hopped).toEqual([world.host.id, ...order.slice(0, 3).map((figure) => figure.id)]);
    expect(world.host.jump?.frames ?? HOP_FRAMES).toEqual(HOP_FRAMES);
  });

  it('lets a figure already in the air skip its turn', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const airborne = { at: 0, frames: JUMP_FRAMES, cheer: false };
    world.host.jump = airborne;
    typed(world, 1000);
    expect(world.host.jump).toBe(airborne);
    expect(world.turn).toBe(1);
  });

  it('puzzles the host and the nearest waking member for 1400 ms', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const sleeper = sleeperOf(world);
    if (sleeper) {
      hold(sleeper, 'sleep');
      sleeper.x = CARD.left;
    }
    puzzled(world, 500);
    const puzzledOnes = [world.host, ...world.crew].filter((figure) => figure.emote?.glyph === '?');
    const nearest = world.crew
      .filter((figure) => figure !== sleeper)
      .sort((a, b) => Math.abs(a.x - CARD.left) - Math.abs(b.x - CARD.left))[0];
    expect(puzzledOnes).toEqual([world.host, nearest]);
    expect(world.host.emote?.until).toBe(1900);
    expect(world.attentionUntil).toBe(1900);
  });

  it('cheers the host and then the crew 60 ms apart and says how long it takes', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const sleeper = sleeperOf(world);
    if (sleeper) hold(sleeper, 'sleep');
    const duration = cheer(world, 1000);
    expect(duration).toBe(7 * 60 + 480 + 160);
    const figures = [world.host, ...[...world.crew].sort((a, b) => Math.abs(a.x - CARD.left) - Math.abs(b.x - CARD.left))];
    figures.forEach((figure, k) => {
      const standing = Math.round((60 * k) / 48);
      expect(figure.jump?.cheer).toBe(true);
      expect(figure.jump?.frames).toEqual([...new Array(standing).fill(0), ...JUMP_FRAMES]);
      if (k % 2 === 0) expect(figure.emote).toEqual({ glyph: k === 0 ? 'heart' : '!', until: 1000 + 60 * k + 780 });
      else expect(figure.emote).toBeNull();
      if (figure === sleeper) expect([figure.task, figure.until]).toEqual(['stir', 1000 + 60 * k + 2600]);
    });
    expect(world.attentionUntil).toBe(3000);
  });
});

describe('presses and the pointer', () => {
  it('jumps the first figure under a press with a heart, and wakes a sleeper with "!"', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const wanderer = member(world, 'qwen');
    for (const figure of world.crew) if (figure !== wanderer && figure.role !== 'sleeper') figure.x = 360;
    wanderer.x = 120;
    expect(press(world, wanderer.x, wanderer.y - 3, 100)).toBe(true);
    expect(wanderer.jump).toEqual({ at: 100, frames: JUMP_FRAMES, cheer: true });
    expect(wanderer.emote).toEqual({ glyph: 'heart', until: 1000 });

    const sleeper = sleeperOf(world);
    if (!sleeper) throw new Error('no sleeper');
    hold(sleeper, 'sleep');
    expect(press(world, sleeper.x, sleeper.y - 1, 200)).toBe(true);
    expect([sleeper.task, sleeper.until, sleeper.emote?.glyph]).toEqual(['stir', 2800, '!']);

    expect(press(world, world.host.x, world.host.y - 4, 300)).toBe(true);
    expect(world.host.jump?.at).toBe(300);
  });

  it('misses beside a figure and above its head', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const wanderer = member(world, 'qwen');
    for (const figure of world.crew) if (figure !== wanderer) figure.x = 360;
    const half = spriteGrid('qwen').w / 2;
    expect(press(world, wanderer.x + half + 3, wanderer.y - 2, 0)).toBe(false);
    expect(press(world, wanderer.x, wanderer.y - spriteGrid('qwen').h - 4, 0)).toBe(false);
    expect(wanderer.jump).toBeNull();
  });

  it('makes an idle member dodge a pointer that comes close, then rest before the next dodge', () => {
    const world = sceneWorld();
    for (const figure of world.crew) hold(figure);
    const wanderer = member(world, 'qwen');
    wanderer.x = 150;
    hold(wanderer, 'idle');
    world.pointer = { x: 152, y: wanderer.y - 4, inside: true };
    stepWorld(world, 5000, 16);
    expect([wanderer.task, wanderer.stage, wanderer.emote?.glyph]).toEqual(['wander', 'dodge', '!']);
    expect(wanderer.target).toBeLessThanOrEqual(150 - 16);
    expect(wanderer.target).toBeGreaterThanOrEqual(150 - 24);
    expect(wanderer.speed).toBe(34);
    run(world, 5000, 6000);
    expect([wanderer.task, wanderer.target]).toEqual(['look', null]);
    expect(wanderer.face).toBe(1);
    hold(wanderer, 'idle');
    world.pointer = { x: wanderer.x + 1, y: wanderer.y - 4, inside: true };
    stepWorld(world, 7100, 16);
    expect(wanderer.stage).toBe('');
    stepWorld(world, 7300, 16);
    expect(wanderer.stage).toBe('dodge');
  });
});

describe('the still picture', () => {
  it('fixes every figure in its place with one sleep mark', () => {
    const world = sceneWorld();
    placeStill(world, 500);
    const { anchors, f } = world.geometry;
    const length = anchors.rangeEnd - anchors.rangeStart;
    const at = (id: string) => {
      const figure = member(world, id);
      return { x: figure.x, y: figure.y, face: figure.face, task: figure.task };
    };
    expect(at('gemini')).toEqual({ x: anchors.rangeStart + 0.08 * length, y: f, face: -1, task: 'carry' });
    expect(member(world, 'gemini').carrying).toBe(true);
    expect(at('cursor')).toEqual({ x: anchors.rangeStart + 0.62 * length, y: anchors.frontLane, face: 1, task: 'wave' });
    expect(at('kimi')).toMatchObject({ x: anchors.rangeEnd - 6, y: f, face: -1 });
    expect(at('amp')).toEqual({ x: anchors.rangeStart + 0.3 * length, y: anchors.frontLane, face: 1, task: 'idle' });
    expect(member(world, 'amp').emote?.glyph).toBe('heart');
    expect(at('qwen')).toEqual({ x: anchors.rangeStart + 0.3 * length + 17, y: anchors.frontLane, face: -1, task: 'idle' });
    expect(at('codex')).toEqual({ x: anchors.desk - 6, y: f, face: 1, task: 'type' });
    expect(at('opencode')).toEqual({ x: anchors.bag + 11, y: f - 2, face: 1, task: 'sleep' });
    expect(world.marks).toEqual([{ x: anchors.bag + 15, y: f - 12, at: 500 }]);
    expect([...world.crew, world.host].every((figure) => figure.blinkAt === Infinity && figure.target === null)).toBe(true);
  });
});

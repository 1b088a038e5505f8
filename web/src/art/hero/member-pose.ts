// The pose a member shows at a moment: walking, its task's gestures, its gaze, blinking and
// jumping, as a sprite pose plus the pixels it is lifted off the ground by a jump.
import { type Pose, restPose } from '../posed-frame';
import { type Member, FRAME_MS } from './world-state';

export interface MemberPose {
  pose: Pose;
  /** Pixels up for a jump. */
  up: number;
}

const BLINK_MS = 130;

function taskGesture(member: Member, pose: Pose, now: number): void {
  switch (member.task) {
    case 'wave':
      pose.arms = Math.floor(now / 180) % 2 === 0 ? 'waveA' : 'waveB';
      break;
    case 'type':
      pose.arms = Math.floor(now / 110) % 2 === 0 ? 'typeA' : 'typeB';
      if (Math.floor(now / 1700) % 5 === 0) pose.arms = 'down';
      pose.lookX = 1;
      pose.lookY = 1;
      break;
    case 'stretch':
      pose.arms = now < member.until - 600 ? 'up' : 'down';
      pose.eyes = 'shut';
      break;
    case 'sip':
      pose.arms = 'swingB';
      pose.lookX = 1;
      pose.lookY = 1;
      break;
    case 'sleep':
      pose.eyes = 'shut';
      pose.lift = Math.floor(now / 1400) % 2;
      break;
    case 'stir': {
      const t = (now % 2400) / 2400;
      pose.lookX = t < 0.4 ? -1 : t < 0.8 ? 1 : 0;
      if (t > 0.8) pose.arms = 'up';
      break;
    }
    case 'look':
      if (member.look) {
        pose.lookX = member.look.x;
        pose.lookY = member.look.y;
      }
      break;
    case 'idle': {
      const t = Math.floor((now + member.x * 97) / 1300) % 4;
      pose.lookX = t === 1 ? 1 : t === 3 ? -1 : 0;
      break;
    }
    default:
      break;
  }
}

export function memberPose(member: Member, now: number): MemberPose {
  const pose: Pose = { ...restPose, flip: member.face === -1, arms: 'down' };
  let up = 0;
  const walking = member.target !== null && !member.host;
  if (walking) {
    pose.step = Math.floor(Math.abs(member.walked) / 2) % 4;
    pose.arms = member.carrying ? 'carry' : pose.step === 0 ? 'swingA' : pose.step === 2 ? 'swingB' : 'down';
  } else if (member.carrying) {
    pose.arms = 'carry';
  }
  taskGesture(member, pose, now);
  if (member.stage === 'pick') pose.crouch = true;
  if (now < member.armsUntil) pose.arms = member.arms;
  if (member.gaze) {
    pose.lookX = member.gaze.x;
    pose.lookY = member.gaze.y;
  }
  if (pose.eyes === 'open' && now >= member.blinkAt - BLINK_MS && now < member.blinkAt) pose.eyes = 'none';
  if (member.jump) {
    const elapsed = now - member.jump.at;
    const frames = member.jump.frames;
    const frame = frames[Math.min(frames.length - 1, Math.max(0, Math.floor(elapsed / FRAME_MS)))] ?? 0;
    if (frame < 0) pose.crouch = true;
    else up = frame;
    if (member.jump.cheer) pose.arms = Math.floor(elapsed / 96) % 2 === 0 ? 'cheerA' : 'cheerB';
  }
  return { pose, up };
}

// A community cover made ready from a 6000 × 4000 JPEG, measured in the browser: the photo is
// drawn once (gradients, shapes and grain, so that it encodes like a photograph), encoded as a
// JPEG file and then prepared for the cover (decoded, centre-cropped to 3:1, drawn at
// 1500 × 500 and encoded within 500 KiB) once to warm up and seven times measured. The times
// and what came out go to `window.benchResults`.
import { COMMUNITY_PICTURE_TARGETS } from '../../src/screens/community-manage/picture-targets';
import { preparePicture } from '../../src/shell/site-kit/picture-prepare';

interface PreparedResults {
  sourceBytes: number;
  times: number[];
  type: string;
  bytes: number;
}

const WIDTH = 6000;
const HEIGHT = 4000;
const ROUNDS = 7;

async function photo(): Promise<File> {
  const canvas = document.createElement('canvas');
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2D context');
  const sky = context.createLinearGradient(0, 0, WIDTH, HEIGHT);
  sky.addColorStop(0, '#2d5f8b');
  sky.addColorStop(0.5, '#e9b872');
  sky.addColorStop(1, '#3d2c4f');
  context.fillStyle = sky;
  context.fillRect(0, 0, WIDTH, HEIGHT);
  let seed = 7;
  const next = () => {
    seed = (seed * 1103515245 + 12345) >>> 0;
    return seed / 2 ** 32;
  };
  for (let shape = 0; shape < 400; shape += 1) {
    context.fillStyle = `hsla(${Math.floor(next() * 360)}, 55%, ${30 + Math.floor(next() * 40)}%, 0.35)`;
    context.beginPath();
    context.arc(next() * WIDTH, next() * HEIGHT, 40 + next() * 400, 0, Math.PI * 2);
    context.fill();
  }
  const image = context.getImageData(0, 0, WIDTH, HEIGHT);
  const pixels = image.data;
  for (let index = 0; index < pixels.length; index += 4) {
    const grain = ((next() * 24) | 0) - 12;
    pixels[index] = (pixels[index] ?? 0) + grain;
    pixels[index + 1] = (pixels[index + 1] ?? 0) + grain;
    pixels[index + 2] = (pixels[index + 2] ?? 0) + grain;
  }
  context.putImageData(image, 0, 0);
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.9));
  if (!blob) throw new Error('the canvas gave no JPEG');
  return new File([blob], 'photo.jpg', { type: 'image/jpeg' });
}

async function run(): Promise<PreparedResults> {
  const file = await photo();
  const target = COMMUNITY_PICTURE_TARGETS.cover;
  let last = await preparePicture(file, target);
  const times: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const start = performance.now();
    last = await preparePicture(file, target);
    times.push(performance.now() - start);
  }
  if (!last.ok) throw new Error(`refused: ${last.refusal}`);
  const comma = last.data.indexOf(',');
  return { sourceBytes: file.size, times, type: last.data.slice(5, last.data.indexOf(';')), bytes: Math.floor(((last.data.length - comma - 1) * 3) / 4) };
}

const done = (results: PreparedResults | { error: string }) => {
  (window as unknown as { benchResults: PreparedResults | { error: string } }).benchResults = results;
};
run().then(done, (error: unknown) => done({ error: String(error) }));

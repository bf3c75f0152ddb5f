// Runs the npm package "ahrs" (Madgwick) over sample files written by bench_motion and writes
// its orientation after every sample. Usage: node ahrs_runner.mjs <in.csv> <out.csv>
// Input rows: gx gy gz (rad/s) ax ay az (g), one sample each, 200 per second.
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync } from 'node:fs';

const require = createRequire(process.env.AHRS_MODULES + '/');
const AHRS = require('ahrs');

const [input, output] = process.argv.slice(2);
const rows = readFileSync(input, 'utf8').trim().split('\n').map((line) => line.split(' ').map(Number));
const madgwick = new AHRS({ sampleInterval: 5, algorithm: 'Madgwick', beta: 0.4 });

// Time the filter alone first, on its own instance: the fastest of a few passes over the file.
const timed = new AHRS({ sampleInterval: 5, algorithm: 'Madgwick', beta: 0.4 });
let nanoseconds = Infinity;
for (let p = 0; p < 5; ++p) {
  const start = process.hrtime.bigint();
  for (const r of rows) timed.update(r[0], r[1], r[2], r[3], r[4], r[5]);
  nanoseconds = Math.min(nanoseconds, Number(process.hrtime.bigint() - start));
}

const quaternions = new Float64Array(rows.length * 4);
for (let i = 0; i < rows.length; ++i) {
  const r = rows[i];
  madgwick.update(r[0], r[1], r[2], r[3], r[4], r[5]);
  const q = madgwick.getQuaternion();
  quaternions[4 * i] = q.w;
  quaternions[4 * i + 1] = q.x;
  quaternions[4 * i + 2] = q.y;
  quaternions[4 * i + 3] = q.z;
}

let text = `${nanoseconds / rows.length}\n`;
for (let i = 0; i < rows.length; ++i) {
  text += `${quaternions[4 * i]} ${quaternions[4 * i + 1]} ${quaternions[4 * i + 2]} ${quaternions[4 * i + 3]}\n`;
}
writeFileSync(output, text);

#!/usr/bin/env node
// Runtime effect benchmarks side by side: each workload of bench/skcompat/RuntimeEffectBench.cpp
// timed on SkCompat (the C++ benchmark of the same name, single-threaded and with the row-band pool)
// and on CanvasKit's CPU surface, with the same programs, uniforms and images, and the ratios printed.
//
// Usage: node runtime.js <bench-skcompat executable> [regex selecting workloads]
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const CanvasKitInit = require('canvaskit-wasm/bin/canvaskit.js');

const kWidth = 1920;
const kHeight = 1080;
const top = path.join(__dirname, '..', '..', '..');
const source = (name) => fs.readFileSync(path.join(top, name), 'utf8');

// fiveKilobyteProgram in RuntimeEffectBench.cpp.
function fiveKilobyteProgram(variant) {
  let text = 'uniform float4 colors[8];\n';
  for (let i = 0; i < 36; ++i) {
    text += `float f${i}(float x) { return sin(x * ${i + 1}.0 + ${variant}.0) * 0.5 + fract(x * 0.37) * 0.25 + mix(x, 1.0 - x, 0.5); }\n`;
  }
  text += 'half4 main(float2 p) { float v = 0;\n';
  for (let i = 0; i < 36; ++i) {
    text += `    v += f${i}(p.x * 0.01 + v);\n`;
  }
  return text + '    return half4(colors[0].rgb * fract(v), 1);\n}\n';
}

// The opaque image of BM_RuntimeNineTapsOverImage, as RGBA bytes.
function hashedImage(ck) {
  const bytes = new Uint8Array(kWidth * kHeight * 4);
  for (let i = 0; i < kWidth * kHeight; ++i) {
    const v = (Math.imul(i, 2654435761 | 0) >>> 0) >>> 8;
    bytes[i * 4] = (v >>> 16) & 255;
    bytes[i * 4 + 1] = (v >>> 8) & 255;
    bytes[i * 4 + 2] = v & 255;
    bytes[i * 4 + 3] = 255;
  }
  const info = {
    width: kWidth,
    height: kHeight,
    colorType: ck.ColorType.RGBA_8888,
    alphaType: ck.AlphaType.Premul,
    colorSpace: ck.ColorSpace.SRGB,
  };
  return ck.MakeImage(info, bytes, kWidth * 4);
}

function runtimeShader(ck, sksl, uniforms, children) {
  const effect = ck.RuntimeEffect.Make(sksl, (e) => {
    throw new Error(e);
  });
  return children ? effect.makeShaderWithChildren(uniforms, children) : effect.makeShader(uniforms);
}

const median = (values) => values.slice().sort((a, b) => a - b)[values.length >> 1];

function timeFrames(ck, makeShader, frames) {
  const surface = ck.MakeSurface(kWidth, kHeight);
  const paint = new ck.Paint();
  paint.setShader(makeShader());
  const canvas = surface.getCanvas();
  const times = [];
  for (let i = 0; i <= frames; ++i) {
    const start = process.hrtime.bigint();
    canvas.drawPaint(paint);
    surface.flush();
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (i > 0) times.push(ms); // the first frame warms up
  }
  paint.delete();
  surface.delete();
  return median(times);
}

function timeCalls(fn, count) {
  const times = [];
  for (let i = 0; i < count; ++i) {
    const start = process.hrtime.bigint();
    fn(i);
    times.push(Number(process.hrtime.bigint() - start) / 1e3);
  }
  return median(times);
}

// Each workload: its C++ benchmark, the unit of both columns, and the CanvasKit timing.
const workloads = [
  {
    name: 'BM_RuntimeArithmeticAndNoise',
    unit: 'ms',
    skia: (ck) => timeFrames(ck, () => runtimeShader(ck, source('bench/skcompat/sksl/arithmetic-noise.sksl'), [0.25]), 5),
  },
  {
    name: 'BM_RuntimeBaselineLinearGradient',
    unit: 'ms',
    skia: (ck) =>
      timeFrames(
        ck,
        () =>
          ck.Shader.MakeLinearGradient([0, 0], [kWidth, kHeight], [ck.RED, ck.GREEN, ck.BLUE], null, ck.TileMode.Clamp),
        9,
      ),
  },
  {
    name: 'BM_RuntimePerlinNoiseFourOctaves',
    unit: 'ms',
    skia: (ck) =>
      timeFrames(
        ck,
        () =>
          runtimeShader(ck, source('assets/Shaders/PerlinNoise3D.sksl'), [
            1, 0, 0, kWidth, kHeight, 0, 1, 0.5, 6, 4, 0.5, 2, 1, 0, 0, 1, 1, 0,
          ]),
        3,
      ),
  },
  {
    name: 'BM_RuntimeNineTapsOverImage',
    unit: 'ms',
    skia: (ck) => {
      const image = hashedImage(ck);
      const child = image.makeShaderOptions(ck.TileMode.Clamp, ck.TileMode.Clamp, ck.FilterMode.Nearest, ck.MipmapMode.None);
      return timeFrames(ck, () => runtimeShader(ck, source('bench/skcompat/sksl/nine-taps.sksl'), [], [child]), 3);
    },
  },
  {
    name: 'BM_RuntimeCompileFiveKilobytes',
    unit: 'us',
    skia: (ck) => timeCalls((i) => ck.RuntimeEffect.Make(fiveKilobyteProgram(i)).delete(), 200),
  },
];

// Median time of one C++ benchmark per pool setting (or its only run), in the workload's unit.
function timeOurs(executable, workload) {
  const run = spawnSync(
    executable,
    [
      `--benchmark_filter=^${workload.name}(/|$)`,
      '--benchmark_repetitions=5',
      '--benchmark_report_aggregates_only=true',
      '--benchmark_format=json',
    ],
    { encoding: 'utf8', maxBuffer: 64 << 20 },
  );
  if (run.status !== 0) {
    throw new Error(`${executable} failed on ${workload.name}: ${run.stderr}`);
  }
  const toUnit = { ns: 1e-9, us: 1e-6, ms: 1e-3, s: 1 };
  const times = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    if (b.aggregate_name !== 'median') continue;
    times[b.run_name] = (b.real_time * toUnit[b.time_unit]) / toUnit[workload.unit];
  }
  const single = times[`${workload.name}/pool:0`] ?? times[workload.name];
  const pooled = times[`${workload.name}/pool:1`];
  if (single === undefined) throw new Error(`${workload.name}: no runs in the benchmark`);
  return { single, pooled };
}

async function main() {
  const [executable, pattern] = process.argv.slice(2);
  if (!executable) {
    process.stderr.write('usage: runtime.js <bench-skcompat> [regex]\n');
    process.exit(2);
  }
  const ck = await CanvasKitInit({
    locateFile: (file) => path.join(__dirname, '..', 'node_modules/canvaskit-wasm/bin', file),
  });
  const fmt = (v) => (v === undefined ? '-' : v.toFixed(2)).padStart(10);
  const ratio = (a, b) => (a === undefined ? '-' : (a / b).toFixed(3)).padStart(11);
  console.log('Runtime effects: median per 1920x1080 frame (ms) or per compile (us); CanvasKit: CPU surface');
  console.log(
    `${'workload'.padEnd(34)}${'unit'.padStart(5)}${'ours 1T'.padStart(10)}${'ours pool'.padStart(10)}` +
      `${'CanvasKit'.padStart(10)}${'ratio 1T'.padStart(11)}${'ratio pool'.padStart(11)}`,
  );
  for (const w of workloads.filter((w) => !pattern || new RegExp(pattern).test(w.name))) {
    const ours = timeOurs(executable, w);
    const skia = w.skia(ck);
    console.log(
      `${w.name.padEnd(34)}${w.unit.padStart(5)}${fmt(ours.single)}${fmt(ours.pooled)}${fmt(skia)}` +
        `${ratio(ours.single, skia)}${ratio(ours.pooled, skia)}`,
    );
  }
}

main().catch((e) => {
  process.stderr.write(`${e.stack || e}\n`);
  process.exit(1);
});

#!/usr/bin/env node
// Side by side: each workload of frames.js timed on SkCompat (the C++ benchmark of the same name,
// single-threaded and with the row-band pool) and on skia's native CPU backend, one workload after
// the other in this one run, and the ratios printed as a table. Each workload alternates between the
// two sides for a few rounds and keeps each side's best median: load from elsewhere on the machine
// only ever adds time, and alternating lets both sides meet it alike.
//
// Usage: node compare.js <bench-skcompat executable> [regex selecting workloads] [rounds (default 3)]
'use strict';
const { spawnSync } = require('child_process');
const path = require('path');
const canvas = require(path.join(__dirname, '..', 'node_modules', '@napi-rs', 'canvas'));
const { workloads, timeFrames } = require('./frames.js');

// Median milliseconds per frame of each thread setting of one C++ benchmark.
function timeOurs(executable, workload) {
  const run = spawnSync(
    executable,
    [
      `--benchmark_filter=^${workload.name}/`,
      `--benchmark_repetitions=${workload.frames}`,
      '--benchmark_report_aggregates_only=true',
      '--benchmark_min_time=0.01',
      '--benchmark_format=json',
    ],
    { encoding: 'utf8', maxBuffer: 64 << 20 },
  );
  if (run.status !== 0) {
    throw new Error(`${executable} failed on ${workload.name}: ${run.stderr}`);
  }
  const medians = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    if (b.aggregate_name !== 'median') continue;
    const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
    medians[b.run_name] = b.real_time * scale;
  }
  const single = medians[`${workload.name}/pool:0`];
  const pooled = medians[`${workload.name}/pool:1`];
  if (single === undefined || pooled === undefined) {
    throw new Error(`${workload.name}: no pool:0 and pool:1 runs in the benchmark`);
  }
  return { single, pooled };
}

function main() {
  const [executable, pattern, roundsArg] = process.argv.slice(2);
  const rounds = Math.max(1, Number(roundsArg) || 3);
  if (!executable) {
    process.stderr.write('usage: compare.js <bench-skcompat> [regex]\n');
    process.exit(2);
  }
  const chosen = workloads.filter((w) => !pattern || new RegExp(pattern).test(w.name));
  const fmt = (v) => v.toFixed(2).padStart(9);
  console.log(
    `Milliseconds per 1920x1080 frame (best median of ${rounds} alternating rounds); ` +
      'skia: native CPU backend, binding overhead subtracted',
  );
  console.log(
    `${'workload'.padEnd(30)}${'ours 1T'.padStart(9)}${'ours pool'.padStart(10)}${'skia'.padStart(9)}` +
      `${'ratio 1T'.padStart(10)}${'ratio pool'.padStart(11)}${'binding'.padStart(9)}`,
  );
  for (const w of chosen) {
    const ours = { single: Infinity, pooled: Infinity };
    // skia's drawing is its whole frame less the binding's calls, each the best of the rounds: the
    // smallest difference would favour whichever round's noise happened to shrink it.
    const skia = { frame: Infinity, calls: Infinity };
    for (let round = 0; round < rounds; ++round) {
      const o = timeOurs(executable, w);
      const s = timeFrames(canvas, w);
      ours.single = Math.min(ours.single, o.single);
      ours.pooled = Math.min(ours.pooled, o.pooled);
      skia.frame = Math.min(skia.frame, s.drawing + s.calls);
      skia.calls = Math.min(skia.calls, s.calls);
    }
    skia.drawing = skia.frame - skia.calls;
    console.log(
      `${w.name.padEnd(30)}${fmt(ours.single)} ${fmt(ours.pooled)}${fmt(skia.drawing)}` +
        `${(ours.single / skia.drawing).toFixed(2).padStart(10)}` +
        `${(ours.pooled / skia.drawing).toFixed(2).padStart(11)}${fmt(skia.calls)}`,
    );
  }
}

main();

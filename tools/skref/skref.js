#!/usr/bin/env node
// Answers geometry and drawing queries with skia itself (CanvasKit), so SkCompat's
// tests can compare against the real thing.
//
// Input (stdin or the file named by the first argument): {"queries": [{"op": "...", ...}, ...]}
// Output (stdout): {"results": [...]}, one entry per query in the same order; a query
// that throws answers {"error": "<message>"}.
//
// Each module in ops/ exports an object mapping op names to (CanvasKit, query) => result.
'use strict';
const fs = require('fs');
const path = require('path');
const CanvasKitInit = require('canvaskit-wasm/bin/canvaskit.js');

function loadOps() {
  const ops = {};
  const dir = path.join(__dirname, 'ops');
  for (const file of fs.readdirSync(dir).sort()) {
    if (!file.endsWith('.js')) continue;
    const mod = require(path.join(dir, file));
    for (const [name, fn] of Object.entries(mod)) {
      if (ops[name]) throw new Error(`op ${name} defined twice (${file})`);
      ops[name] = fn;
    }
  }
  return ops;
}

async function main() {
  const input = fs.readFileSync(process.argv[2] || 0, 'utf8');
  const { queries } = JSON.parse(input);
  const ck = await CanvasKitInit({
    locateFile: (file) => path.join(__dirname, 'node_modules/canvaskit-wasm/bin', file),
  });
  const ops = loadOps();
  const results = queries.map((q) => {
    const fn = ops[q.op];
    if (!fn) return { error: `unknown op ${q.op}` };
    try {
      return fn(ck, q);
    } catch (e) {
      return { error: String(e && e.message ? e.message : e) };
    }
  });
  process.stdout.write(JSON.stringify({ results }));
}

main().catch((e) => {
  process.stderr.write(`skref: ${e.stack || e}\n`);
  process.exit(1);
});

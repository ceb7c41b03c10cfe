// Conversions shared by the op modules: paths travel as CanvasKit command arrays
// ([[verb, ...points/weights], ...] with MOVE 0, LINE 1, QUAD 2, CONIC 3, CUBIC 4, CLOSE 5)
// or as SVG text, plus a fill type name.
'use strict';

const FILL_TYPES = ['winding', 'evenodd', 'inverse-winding', 'inverse-evenodd'];

function fillType(ck, name) {
  switch (name || 'winding') {
    case 'winding': return ck.FillType.Winding;
    case 'evenodd': return ck.FillType.EvenOdd;
    case 'inverse-winding':
    case 'inverse-evenodd':
      // CanvasKit exposes only the two plain fill types; see splitInverse.
      throw new Error(`CanvasKit has no fill type ${name}`);
    default: throw new Error(`unknown fill type ${name}`);
  }
}

function fillTypeName(ck, ft) {
  return FILL_TYPES[ft.value];
}

// skia answers every query on an inverse fill as the plain fill's answer negated, so ops take
// {"fill": "inverse-..."} apart into the plain description and an inverse flag.
function splitInverse(desc) {
  const fill = desc.fill || 'winding';
  if (!fill.startsWith('inverse-')) return { plain: desc, inverse: false };
  return { plain: { ...desc, fill: fill.slice('inverse-'.length) }, inverse: true };
}

// Builds a CanvasKit path from {"svg": "..."} or {"cmds": [[verb, ...], ...]}, with optional "fill".
function makePath(ck, desc) {
  let p;
  if (desc.svg !== undefined) {
    p = ck.Path.MakeFromSVGString(desc.svg);
    if (!p) throw new Error('bad svg path');
  } else {
    p = ck.Path.MakeFromCmds(desc.cmds.flat());
    if (!p) throw new Error('bad path commands');
  }
  p.setFillType(fillType(ck, desc.fill));
  return p;
}

const ARITY = { 0: 2, 1: 2, 2: 4, 3: 5, 4: 6, 5: 0 };

// A CanvasKit path as {"cmds": [[verb, ...], ...], "fill": name}.
function describePath(ck, p) {
  const flat = Array.from(p.toCmds());
  const cmds = [];
  for (let i = 0; i < flat.length;) {
    const verb = flat[i];
    const n = ARITY[verb];
    cmds.push([verb, ...flat.slice(i + 1, i + 1 + n)]);
    i += 1 + n;
  }
  return { cmds, fill: fillTypeName(ck, p.getFillType()) };
}

// An op's result path as {"ok", "cmds", "fill", "contains": [bool] for q.points, "bounds": [l,t,r,b]},
// or {"ok": false} when the op gave no path. Deletes the path.
function answerPath(ck, p, q) {
  if (!p) return { ok: false };
  const out = describePath(ck, p);
  out.ok = true;
  out.contains = (q.points || []).map(([x, y]) => p.contains(x, y));
  out.bounds = Array.from(p.computeTightBounds());
  p.delete();
  return out;
}

// As answerPath for an op that edits p in place and reports whether it could.
function answerEdited(ck, p, ok, q) {
  if (!ok) {
    p.delete();
    return { ok: false };
  }
  return answerPath(ck, p, q);
}

function rect(ck, r) {
  return ck.LTRBRect(r[0], r[1], r[2], r[3]);
}

module.exports = { makePath, describePath, answerPath, answerEdited, fillType, rect, splitInverse };

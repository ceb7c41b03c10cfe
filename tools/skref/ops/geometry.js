// Queries for the engine's path value and measurement: boolean operations sampled by
// point containment, tight bounds under a matrix, and contour lengths.
'use strict';
const { makePath, describePath } = require('./common');

const OPS = ['Difference', 'Intersect', 'Union', 'XOR', 'ReverseDifference'];

function opPath(ck, q) {
  const a = makePath(ck, q.a);
  if (q.operation === 'simplify' || q.operation === 'winding') {
    const out = q.operation === 'simplify' ? (a.simplify() ? a.copy() : null) : a.makeAsWinding();
    a.delete();
    return out;
  }
  const b = makePath(ck, q.b);
  const name = OPS.find((n) => n.toLowerCase() === q.operation);
  if (!name) throw new Error(`unknown path operation ${q.operation}`);
  const out = ck.Path.MakeFromOp(a, b, ck.PathOp[name]);
  a.delete();
  b.delete();
  return out;
}

module.exports = {
  // {"a": desc, "b": desc, "operation": "intersect"|"union"|"difference"|"xor"|"reversedifference"|
  //  "simplify"|"winding", "points": [[x,y], ...]}
  //   -> {"ok": bool, "contains": [bool, ...], "tight": [l,t,r,b], "cmds": ..., "fill": ...}
  'geometry.op': (ck, q) => {
    const p = opPath(ck, q);
    if (!p) return { ok: false };
    const out = describePath(ck, p);
    out.ok = true;
    out.contains = (q.points || []).map(([x, y]) => p.contains(x, y));
    out.tight = Array.from(p.computeTightBounds());
    p.delete();
    return out;
  },
  // {"path": desc, "matrix": [9 numbers, row-major]} -> [l,t,r,b], the tight bounds after transforming
  'geometry.transformedTightBounds': (ck, q) => {
    const p = makePath(ck, q.path);
    p.transform(q.matrix);
    const out = Array.from(p.computeTightBounds());
    p.delete();
    return out;
  },
  // {"path": desc} -> {"length": total, "contours": [length, ...]} (contours as skia measures them)
  'geometry.measure': (ck, q) => {
    const p = makePath(ck, q.path);
    const iter = new ck.ContourMeasureIter(p, false, 1);
    const contours = [];
    for (let c = iter.next(); c; c = iter.next()) {
      contours.push(c.length());
      c.delete();
    }
    iter.delete();
    p.delete();
    return { length: contours.reduce((a, b) => a + b, 0), contours };
  },
};

// Plain path queries.
'use strict';
const { makePath, describePath, fillType, rect, splitInverse } = require('./common');

// Replays one builder call, as [name, ...args], on a CanvasKit path. Rects travel as [l,t,r,b],
// round rects as [l,t,r,b, then x,y radii for the upper-left, upper-right, lower-right and
// lower-left corners], matrices as 9 numbers row-major, points as [[x,y], ...].
function applyCall(ck, p, call) {
  const [name, ...a] = call;
  switch (name) {
    case 'addRect': p.addRect(rect(ck, a[0]), !!a[1]); break;
    case 'addOval': p.addOval(rect(ck, a[0]), !!a[1], a[2] === undefined ? 1 : a[2]); break;
    case 'addRRect': p.addRRect(Float32Array.from(a[0]), !!a[1]); break;
    case 'addArc': p.addArc(rect(ck, a[0]), a[1], a[2]); break;
    case 'arcToOval': p.arcToOval(rect(ck, a[0]), a[1], a[2], !!a[3]); break;
    case 'addPoly': p.addPoly(a[0].flat(), !!a[1]); break;
    case 'addPath': {
      const other = buildPath(ck, a[0]);
      p.addPath(other, a[1] || [1, 0, 0, 0, 1, 0, 0, 0, 1], !!a[2]);
      other.delete();
      break;
    }
    case 'transform': p.transform(a[0]); break;
    case 'setFillType': p.setFillType(fillType(ck, a[0])); break;
    default:
      if (typeof p[name] !== 'function') throw new Error(`unknown path call ${name}`);
      p[name](...a);
  }
}

// A path from {"svg"} or {"cmds"} (see common.js), or from {"calls": [[name, ...args], ...]}
// replayed on an empty path, with optional "fill".
function buildPath(ck, desc) {
  if (desc.calls === undefined) return makePath(ck, desc);
  const p = new ck.Path();
  for (const call of desc.calls) applyCall(ck, p, call);
  if (desc.fill !== undefined) p.setFillType(fillType(ck, desc.fill));
  return p;
}

module.exports = {
  // {"path": desc} -> {"bounds": [l,t,r,b], "tight": [l,t,r,b], "cmds": ..., "fill": ...}
  'path.describe': (ck, q) => {
    const p = makePath(ck, q.path);
    const out = describePath(ck, p);
    out.bounds = Array.from(p.getBounds());
    out.tight = Array.from(p.computeTightBounds());
    out.svg = p.toSVGString();
    out.empty = p.isEmpty();
    p.delete();
    return out;
  },
  // {"path": desc, "points": [[x,y], ...]} -> [bool, ...]
  'path.contains': (ck, q) => {
    const p = makePath(ck, q.path);
    const out = q.points.map(([x, y]) => p.contains(x, y));
    p.delete();
    return out;
  },
  // {"path": desc, "matrix": [9 numbers, row-major]} -> transformed path description
  'path.transform': (ck, q) => {
    const p = makePath(ck, q.path);
    p.transform(q.matrix);
    const out = describePath(ck, p);
    out.bounds = Array.from(p.getBounds());
    p.delete();
    return out;
  },
  // {"path": desc with "calls", "svg" or "cmds" (any fill), "points": optional [[x,y], ...]} ->
  // {"cmds", "fill", "bounds", "tight", "svg", "empty", "finite", "points": count,
  //  "contains": [bool, ...] when points were given}; an unparsable svg answers {"invalid": true}.
  'path.build': (ck, q) => {
    if (q.path.svg !== undefined && !ck.Path.MakeFromSVGString(q.path.svg)) return { invalid: true };
    const { plain, inverse } = splitInverse(q.path);
    const p = buildPath(ck, plain);
    const out = describePath(ck, p);
    if (inverse) out.fill = `inverse-${out.fill}`;
    out.bounds = Array.from(p.getBounds());
    out.tight = Array.from(p.computeTightBounds());
    out.svg = p.toSVGString();
    out.empty = p.isEmpty();
    out.points = p.countPoints();
    if (q.points) out.contains = q.points.map(([x, y]) => p.contains(x, y) !== inverse);
    p.delete();
    return out;
  },
};

// Matrix, 4x4 matrix and rounded-rect queries. Matrices travel as 9 (3x3) or 16 (4x4)
// numbers, row-major; rects as [l,t,r,b]; points as [[x,y], ...].
'use strict';
const { rect } = require('./common');

// Replays [name, ...args] calls on a canvas, so the matrix maths runs in skia's own code.
function applyCanvasCall(canvas, call) {
  const [name, ...a] = call;
  switch (name) {
    case 'translate': canvas.translate(a[0], a[1]); break;
    case 'scale': canvas.scale(a[0], a[1]); break;
    case 'rotate': canvas.rotate(a[0], a[1] || 0, a[2] || 0); break;
    case 'skew': canvas.skew(a[0], a[1]); break;
    case 'concat': canvas.concat(a[0]); break;
    default: throw new Error(`unknown canvas call ${name}`);
  }
}

// A path through the points, transformed by skia's SkPath::transform (which maps with
// SkMatrix::mapPoints and clips perspective at w = 0).
function transformedPath(ck, matrix, build) {
  const p = new ck.Path();
  build(p);
  p.transform(matrix);
  return p;
}

const CONIC = 3;
const ARITY = { 0: 2, 1: 2, 2: 4, 3: 5, 4: 6, 5: 0 };

// Reads the corner radii back from a rounded-rect path: each corner is one conic whose
// control point is the rect corner. Corners without a conic are square.
function radiiFromPath(ck, p) {
  const b = Array.from(p.getBounds());
  const radii = [0, 0, 0, 0, 0, 0, 0, 0];
  const flat = Array.from(p.toCmds());
  let last = null;
  let conics = 0;
  let lines = 0;
  for (let i = 0; i < flat.length;) {
    const verb = flat[i];
    const args = flat.slice(i + 1, i + 1 + ARITY[verb]);
    if (verb === CONIC) {
      conics += 1;
      const [cx, cy, ex, ey] = args;
      // One leg of the corner is horizontal and the other vertical.
      const rx = Math.abs(cx - last[0]) + Math.abs(ex - cx);
      const ry = Math.abs(cy - last[1]) + Math.abs(ey - cy);
      const corner = (cx === b[0] ? (cy === b[1] ? 0 : 3) : (cy === b[1] ? 1 : 2));
      radii[corner * 2] = rx;
      radii[corner * 2 + 1] = ry;
    } else if (verb === 1) {
      lines += 1;
    }
    if (verb === CONIC) last = args.slice(2, 4);
    else if (ARITY[verb] >= 2) last = args.slice(-2);
    i += 1 + ARITY[verb];
  }
  return { rect: b, radii, conics, lines };
}

module.exports = {
  // {"calls": [[name, ...args], ...]} with translate, scale, rotate(deg, px, py), skew, concat
  // -> {"m33": 9 numbers, "m44": 16 numbers}, both row-major.
  'matrix.canvas': (ck, q) => {
    const surface = ck.MakeSurface(4, 4);
    const canvas = surface.getCanvas();
    for (const call of q.calls) applyCanvasCall(canvas, call);
    const out = { m33: Array.from(canvas.getTotalMatrix()), m44: Array.from(canvas.getLocalToDevice()) };
    surface.delete();
    return out;
  },
  // {"matrix": 9, "points": [[x,y], ...]} -> [[x,y], ...] mapped by SkMatrix.
  'matrix.mapPoints': (ck, q) => {
    const p = transformedPath(ck, q.matrix, (path) => {
      q.points.forEach(([x, y], i) => (i === 0 ? path.moveTo(x, y) : path.lineTo(x, y)));
    });
    const flat = Array.from(p.toCmds());
    p.delete();
    const out = [];
    for (let i = 0; i < flat.length; i += 3) out.push([flat[i + 1], flat[i + 2]]);
    return out;
  },
  // {"matrix": 9, "rect": [l,t,r,b]} -> [l,t,r,b]: bounds of the rect's outline mapped by
  // SkPath::transform, which is how SkMatrix::mapRect treats perspective.
  'matrix.mapRect': (ck, q) => {
    const p = transformedPath(ck, q.matrix, (path) => path.addRect(rect(ck, q.rect)));
    const out = Array.from(p.getBounds());
    p.delete();
    return out;
  },
  // {"matrix": 9} -> 9 numbers, or null when singular.
  'matrix.invert': (ck, q) => {
    const inv = ck.Matrix.invert(q.matrix);
    return inv ? Array.from(inv) : null;
  },
  // {"matrices": [9, ...]} -> 9 numbers, their product in order.
  'matrix.multiply': (ck, q) => Array.from(ck.Matrix.multiply(...q.matrices)),
  // {"eye": [x,y,z], "center": [x,y,z], "up": [x,y,z]} -> 16 numbers.
  'm44.lookat': (ck, q) => Array.from(ck.M44.lookat(q.eye, q.center, q.up)),
  // {"near", "far", "angle"} -> 16 numbers.
  'm44.perspective': (ck, q) => Array.from(ck.M44.perspective(q.near, q.far, q.angle)),
  // {"axis": [x,y,z], "radians"} -> 16 numbers.
  'm44.rotated': (ck, q) => Array.from(ck.M44.rotated(q.axis, q.radians)),
  // {"matrix": 16} -> 16 numbers, or null when singular.
  'm44.invert': (ck, q) => {
    const inv = ck.M44.invert(q.matrix);
    return inv ? Array.from(inv) : null;
  },
  // {"matrices": [16, ...]} -> 16 numbers.
  'm44.multiply': (ck, q) => Array.from(ck.M44.multiply(...q.matrices)),
  // {"matrix": 16} -> 16 numbers.
  'm44.transpose': (ck, q) => Array.from(ck.M44.transpose(q.matrix)),
  // {"rect": [l,t,r,b], "radii": [8 numbers: x,y per corner from the upper left, clockwise]}
  // -> {"rect", "radii", "conics", "lines"} read back from skia's path for the normalised
  // rounded rect; {"empty": true} when skia adds nothing.
  'rrect.normalize': (ck, q) => {
    const p = new ck.Path();
    p.addRRect(Float32Array.from([...q.rect, ...q.radii]), false);
    const out = p.isEmpty() ? { empty: true } : radiiFromPath(ck, p);
    p.delete();
    return out;
  },
};

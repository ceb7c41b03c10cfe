// Plain path queries.
'use strict';
const { makePath, describePath } = require('./common');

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
};

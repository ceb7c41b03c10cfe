// Path boolean operations: Op, Simplify and AsWinding as skia computes them.
'use strict';
const { makePath, answerPath, answerEdited } = require('./common');

const OPS = {
  difference: 'Difference',
  intersect: 'Intersect',
  union: 'Union',
  xor: 'XOR',
  reversedifference: 'ReverseDifference',
};

module.exports = {
  // {"a": desc, "b": desc, "operation": "union"|"intersect"|"difference"|"xor"|"reversedifference",
  //  "points": [[x,y], ...]} -> {"ok", "cmds", "fill", "contains": [bool], "bounds": [l,t,r,b]}
  'pathops.op': (ck, q) => {
    const a = makePath(ck, q.a);
    const b = makePath(ck, q.b);
    const name = OPS[q.operation];
    if (!name) throw new Error(`unknown operation ${q.operation}`);
    const out = ck.Path.MakeFromOp(a, b, ck.PathOp[name]);
    a.delete();
    b.delete();
    return answerPath(ck, out, q);
  },
  // {"path": desc, "points": [...]} -> as pathops.op
  'pathops.simplify': (ck, q) => {
    const p = makePath(ck, q.path);
    return answerEdited(ck, p, p.simplify(), q);
  },
  // {"path": desc, "points": [...]} -> as pathops.op
  'pathops.asWinding': (ck, q) => {
    const p = makePath(ck, q.path);
    const out = p.makeAsWinding();
    p.delete();
    return answerPath(ck, out, q);
  },
};

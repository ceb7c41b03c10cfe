// Stroking and the dash and trim path effects.
'use strict';
const { makePath, answerEdited } = require('./common');

function cap(ck, name) {
  return { butt: ck.StrokeCap.Butt, round: ck.StrokeCap.Round, square: ck.StrokeCap.Square }[name || 'butt'];
}

function join(ck, name) {
  return { miter: ck.StrokeJoin.Miter, round: ck.StrokeJoin.Round, bevel: ck.StrokeJoin.Bevel }[name || 'miter'];
}

module.exports = {
  // {"path": desc, "width", "miter", "cap": "butt"|"round"|"square", "join": "miter"|"round"|"bevel",
  //  "precision": resScale, "points": [[x,y], ...]} -> {"ok", "cmds", "fill", "contains", "bounds"}
  'stroke.path': (ck, q) => {
    const p = makePath(ck, q.path);
    const ok = p.stroke({
      width: q.width,
      miter_limit: q.miter === undefined ? 4 : q.miter,
      cap: cap(ck, q.cap),
      join: join(ck, q.join),
      precision: q.precision === undefined ? 1 : q.precision,
    });
    return answerEdited(ck, p, !!ok, q);
  },
  // {"path": desc, "on", "off", "phase"} -> dashed path description
  'stroke.dash': (ck, q) => {
    const p = makePath(ck, q.path);
    return answerEdited(ck, p, p.dash(q.on, q.off, q.phase), q);
  },
  // {"path": desc, "start", "stop", "complement"} -> trimmed path description
  'stroke.trim': (ck, q) => {
    const p = makePath(ck, q.path);
    return answerEdited(ck, p, p.trim(q.start, q.stop, !!q.complement), q);
  },
};

// Contour measurement: lengths, positions and tangents, sub-segments.
'use strict';
const { makePath, describePath } = require('./common');

module.exports = {
  // {"path": desc, "forceClosed": bool, "resScale": n, "distances": [d, ...],
  //  "segment": [start, stop, startWithMoveTo]}
  //   -> [{"length", "closed", "postan": [[x, y, tx, ty] | null, ...], "segment": desc | null}, ...]
  'measure.contours': (ck, q) => {
    const p = makePath(ck, q.path);
    const iter = new ck.ContourMeasureIter(p, !!q.forceClosed, q.resScale || 1);
    const contours = [];
    for (let c = iter.next(); c; c = iter.next()) {
      const entry = { length: c.length(), closed: c.isClosed() };
      entry.postan = (q.distances || []).map((d) => Array.from(c.getPosTan(d)));
      if (q.segment) {
        const seg = c.getSegment(q.segment[0], q.segment[1], !!q.segment[2]);
        entry.segment = seg ? describePath(ck, seg) : null;
        if (seg) seg.delete();
      }
      contours.push(entry);
      c.delete();
    }
    iter.delete();
    p.delete();
    return contours;
  },
};

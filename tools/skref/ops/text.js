// Font queries: glyph ids, advances, bounds, metrics and outline intercepts of a font
// file, as skia's FreeType backend reports them.
'use strict';
const fs = require('fs');

const typefaces = new Map();

function typeface(ck, file) {
  if (!typefaces.has(file)) {
    const bytes = fs.readFileSync(file);
    const data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    const tf = ck.Typeface.MakeFreeTypeFaceFromData(data);
    if (!tf) throw new Error(`cannot load font ${file}`);
    typefaces.set(file, tf);
  }
  return typefaces.get(file);
}

const HINTING = { none: 'None', slight: 'Slight', normal: 'Normal', full: 'Full' };

// {"file", "size", "scaleX"?, "skewX"?, "hinting"?, "linearMetrics"?, "subpixel"?, "embolden"?}
function makeFont(ck, q) {
  const font = new ck.Font(typeface(ck, q.file), q.size);
  if (q.scaleX !== undefined) font.setScaleX(q.scaleX);
  if (q.skewX !== undefined) font.setSkewX(q.skewX);
  if (q.hinting !== undefined) font.setHinting(ck.FontHinting[HINTING[q.hinting]]);
  if (q.linearMetrics !== undefined) font.setLinearMetrics(q.linearMetrics);
  if (q.subpixel !== undefined) font.setSubpixel(q.subpixel);
  if (q.embolden !== undefined) font.setEmbolden(q.embolden);
  return font;
}

function glyphIds(font, q) {
  return q.glyphs !== undefined ? q.glyphs : Array.from(font.getGlyphIDs(q.text));
}

module.exports = {
  // font description + {"text"} or {"glyphs"} -> {"family", "glyphs", "widths",
  // "bounds": [[l,t,r,b], ...], "metrics": {"ascent", "descent", "leading", "bounds"}}
  'font.glyphs': (ck, q) => {
    const font = makeFont(ck, q);
    const glyphs = glyphIds(font, q);
    const widths = Array.from(font.getGlyphWidths(glyphs));
    const flat = Array.from(font.getGlyphBounds(glyphs));
    const bounds = [];
    for (let i = 0; i < flat.length; i += 4) bounds.push(flat.slice(i, i + 4));
    const m = font.getMetrics();
    const metrics = { ascent: m.ascent, descent: m.descent, leading: m.leading };
    if (m.bounds) metrics.bounds = Array.from(m.bounds);
    const family = font.getTypeface().getFamilyName();
    font.delete();
    return { family, glyphs, widths, bounds, metrics };
  },
  // font description + {"glyphs", "positions": [x0, y0, x1, y1, ...], "bands": [[top, bottom], ...]}
  // -> one array of [start, end] pairs per band, where the band crosses the glyph outlines.
  'font.intercepts': (ck, q) => {
    const font = makeFont(ck, q);
    const out = q.bands.map(([top, bottom]) => {
      const flat = Array.from(font.getGlyphIntercepts(q.glyphs, q.positions, top, bottom));
      const pairs = [];
      for (let i = 0; i < flat.length; i += 2) pairs.push([flat[i], flat[i + 1]]);
      return pairs;
    });
    font.delete();
    return out;
  },
};

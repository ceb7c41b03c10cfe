// Paragraph layout by skia's paragraph module: lines with their metrics and, per glyph run,
// glyph ids, positions and UTF-8 cluster offsets.
'use strict';
const fs = require('fs');

const fontBytes = new Map();

function bytesOf(file) {
  if (!fontBytes.has(file)) {
    const bytes = fs.readFileSync(file);
    fontBytes.set(file, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
  }
  return fontBytes.get(file);
}

const ALIGN = { left: 'Left', center: 'Center', right: 'Right' };

// {"families", "size", "weight"?, "width"?, "slant"?, "letterSpacing"?, "wordSpacing"?,
//  "variations"?: [[tag, value], ...]} -> a CanvasKit text style.
function textStyle(ck, s) {
  const style = {
    fontFamilies: s.families,
    fontSize: s.size,
    fontStyle: {
      weight: { value: s.weight !== undefined ? s.weight : 400 },
      width: { value: s.width !== undefined ? s.width : 5 },
      slant: { value: s.slant !== undefined ? s.slant : 0 },
    },
  };
  if (s.letterSpacing !== undefined) style.letterSpacing = s.letterSpacing;
  if (s.wordSpacing !== undefined) style.wordSpacing = s.wordSpacing;
  if (s.variations !== undefined) style.fontVariations = s.variations.map(([axis, value]) => ({ axis, value }));
  return new ck.TextStyle(style);
}

// UTF-8 byte offset of every UTF-16 index of the text (one entry past the end).
function utf16ToUtf8(text) {
  const map = [];
  let bytes = 0;
  for (let i = 0; i < text.length; ++i) {
    map.push(bytes);
    const c = text.codePointAt(i);
    const n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (c >= 0x10000) {
      map.push(bytes);
      ++i;
    }
    bytes += n;
  }
  map.push(bytes);
  return map;
}

module.exports = {
  // {"fonts": [[file, family], ...], "align"?, "width" (null: unbounded), "style": default text
  //  style, "runs": [{"text", "style"?}, ...]} -> {"lines": [{start, end, endExcludingWhitespaces,
  //  endIncludingNewline, hardBreak, ascent, descent, height, width, left, baseline}] (UTF-8
  //  offsets), "shaped": one entry per line, [{"baseline", "runs": [{"size", "glyphs", "x", "y",
  //  "clusters"}]}] (a line without glyphs has no runs), "height", "longestLine"}
  'paragraph.layout': (ck, q) => {
    const provider = ck.TypefaceFontProvider.Make();
    for (const [file, family] of q.fonts) provider.registerFont(bytesOf(file), family);
    const collection = ck.FontCollection.Make();
    collection.setDefaultFontManager(provider);
    collection.enableFontFallback();
    const paraStyle = new ck.ParagraphStyle({
      textStyle: textStyle(ck, q.style),
      textAlign: ck.TextAlign[ALIGN[q.align || 'left']],
    });
    const builder = ck.ParagraphBuilder.MakeFromFontCollection(paraStyle, collection);
    let text = '';
    for (const run of q.runs) {
      if (run.style) builder.pushStyle(textStyle(ck, { ...q.style, ...run.style }));
      builder.addText(run.text);
      if (run.style) builder.pop();
      text += run.text;
    }
    const paragraph = builder.build();
    paragraph.layout(q.width === null || q.width === undefined ? Infinity : q.width);
    const map = utf16ToUtf8(text);
    const lines = paragraph.getLineMetrics().map((m) => ({
      start: map[m.startIndex],
      end: map[m.endIndex],
      endExcludingWhitespaces: map[m.endExcludingWhitespaces],
      endIncludingNewline: map[m.endIncludingNewline],
      hardBreak: m.isHardBreak,
      ascent: m.ascent,
      descent: m.descent,
      height: m.height,
      width: m.width,
      left: m.left,
      baseline: m.baseline,
    }));
    // Lines without glyphs have no shaped line: each shaped line goes to the line holding its
    // first cluster.
    const shaped = lines.map((line) => ({ baseline: null, runs: [] }));
    for (const shapedLine of paragraph.getShapedLines()) {
      const runs = shapedLine.runs.map((r) => {
        const n = r.glyphs.length;
        const x = [];
        const y = [];
        for (let i = 0; i < n; ++i) {
          x.push(r.positions[2 * i]);
          y.push(r.positions[2 * i + 1]);
        }
        return { size: r.size, glyphs: Array.from(r.glyphs), x, y, clusters: Array.from(r.offsets).slice(0, n) };
      });
      const first = runs.length > 0 && runs[0].clusters.length > 0 ? runs[0].clusters[0] : null;
      const index = lines.findIndex((l) => first !== null && first >= l.start && first < l.endIncludingNewline);
      if (index < 0) throw new Error(`shaped line at ${first} belongs to no line`);
      shaped[index] = { baseline: shapedLine.baseline, runs };
    }
    const out = { lines, shaped, height: paragraph.getHeight(), longestLine: paragraph.getLongestLine() };
    paragraph.delete();
    builder.delete();
    provider.delete();
    return out;
  },
};

// Scan conversion coverage: a path drawn in white on transparent black, read back as alpha.
'use strict';
const { makePath, rect } = require('./common');

function cap(ck, name) {
  return { butt: ck.StrokeCap.Butt, round: ck.StrokeCap.Round, square: ck.StrokeCap.Square }[name || 'butt'];
}

// Draws with the paint that setup configures and answers {"alpha": [w * h values, row by row]}.
function drawAlpha(ck, q, setup) {
  const surface = ck.MakeSurface(q.width, q.height);
  if (!surface) throw new Error('cannot make a surface');
  const canvas = surface.getCanvas();
  canvas.clear(ck.TRANSPARENT);
  if (q.clip) canvas.clipRect(rect(ck, q.clip), ck.ClipOp.Intersect, false);
  const paint = new ck.Paint();
  paint.setColor(ck.WHITE);
  paint.setAntiAlias(q.aa !== false);
  setup(paint);
  const path = makePath(ck, q.path);
  canvas.drawPath(path, paint);
  const image = surface.makeImageSnapshot();
  const pixels = image.readPixels(0, 0, {
    width: q.width,
    height: q.height,
    colorType: ck.ColorType.RGBA_8888,
    alphaType: ck.AlphaType.Unpremul,
    colorSpace: ck.ColorSpace.SRGB,
  });
  const alpha = [];
  for (let i = 3; i < pixels.length; i += 4) alpha.push(pixels[i]);
  image.delete();
  path.delete();
  paint.delete();
  surface.delete();
  return { alpha };
}

module.exports = {
  // {"path": desc, "width", "height", "aa": bool, "clip": [l,t,r,b] optional} -> {"alpha": [...]}
  'coverage.fill': (ck, q) => drawAlpha(ck, q, (paint) => paint.setStyle(ck.PaintStyle.Fill)),
  // As coverage.fill with a zero-width stroke and {"cap": "butt"|"round"|"square"}.
  'coverage.hairline': (ck, q) =>
    drawAlpha(ck, q, (paint) => {
      paint.setStyle(ck.PaintStyle.Stroke);
      paint.setStrokeWidth(0);
      paint.setStrokeCap(cap(ck, q.cap));
    }),
};

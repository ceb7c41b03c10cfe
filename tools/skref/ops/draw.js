// Drawing: replays a JSON list of canvas calls on a raster surface and answers the pixels.
// tests/skcompat/support/DrawScript.cpp replays the same list on SkCompat; keep the two in step.
'use strict';
const fs = require('fs');
const { makePath, rect, splitInverse } = require('./common');
const { runtimeShader, runtimeBlender, runtimeColorFilterOver } = require('./runtime');

const BLEND_MODES = [
  'clear', 'src', 'dst', 'srcOver', 'dstOver', 'srcIn', 'dstIn', 'srcOut', 'dstOut', 'srcATop',
  'dstATop', 'xor', 'plus', 'modulate', 'screen', 'overlay', 'darken', 'lighten', 'colorDodge',
  'colorBurn', 'hardLight', 'softLight', 'difference', 'exclusion', 'multiply', 'hue', 'saturation',
  'color', 'luminosity',
];

// JSON has no NaN or infinities, so descriptions spell them "nan", "inf" and "-inf".
const SPECIAL_NUMBERS = { nan: NaN, inf: Infinity, '-inf': -Infinity };

function withSpecialNumbers(v) {
  if (typeof v === 'string') return Object.hasOwn(SPECIAL_NUMBERS, v) ? SPECIAL_NUMBERS[v] : v;
  if (Array.isArray(v)) return v.map(withSpecialNumbers);
  if (v && typeof v === 'object') {
    return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, withSpecialNumbers(x)]));
  }
  return v;
}

function enumValue(table, name, what) {
  const v = table[name];
  if (v === undefined) throw new Error(`unknown ${what} ${name}`);
  return v;
}

function blendMode(ck, name) {
  if (!BLEND_MODES.includes(name)) throw new Error(`unknown blend mode ${name}`);
  return ck.BlendMode[name[0].toUpperCase() + name.slice(1)];
}

function tileMode(ck, name) {
  const t = ck.TileMode;
  return enumValue({ clamp: t.Clamp, repeat: t.Repeat, mirror: t.Mirror, decal: t.Decal }, name || 'clamp', 'tile mode');
}

function clipOp(ck, name) {
  return enumValue({ intersect: ck.ClipOp.Intersect, difference: ck.ClipOp.Difference }, name || 'intersect', 'clip op');
}

// [r,g,b,a] floats or "#rrggbbaa".
function color(c) {
  if (typeof c === 'string') {
    if (!/^#[0-9a-fA-F]{8}$/.test(c)) throw new Error(`bad colour ${c}`);
    const n = [1, 3, 5, 7].map((i) => parseInt(c.slice(i, i + 2), 16) / 255);
    return Float32Array.from(n);
  }
  if (!Array.isArray(c) || c.length !== 4) throw new Error('bad colour');
  return Float32Array.from(c);
}

// {"rect": [l,t,r,b], "rx", "ry"} or {"rect", "radii": [[rx,ry] x 4]} from the upper-left corner
// clockwise.
function rrect(ck, r) {
  if (r.radii) return Float32Array.from([...r.rect, ...r.radii.flat()]);
  return ck.RRectXY(rect(ck, r.rect), r.rx || 0, r.ry === undefined ? r.rx || 0 : r.ry);
}

// Deterministic test images that the C++ replayer generates identically (unsigned 32-bit maths).
function patternPixel(name, x, y, w, h) {
  switch (name) {
    case 'checker':
      return ((x >> 2) ^ (y >> 2)) & 1 ? [255, 255, 255, 255] : [32, 64, 160, 255];
    case 'ramp':
      return [
        Math.floor((x * 255) / Math.max(w - 1, 1)),
        Math.floor((y * 255) / Math.max(h - 1, 1)),
        ((x + y) * 37) & 255,
        255,
      ];
    case 'noise':
    case 'noise-alpha': {
      let v = (Math.imul(x, 374761393) + Math.imul(y, 668265263)) >>> 0;
      v = Math.imul(v ^ (v >>> 13), 1274126177) >>> 0;
      v = (v ^ (v >>> 16)) >>> 0;
      const a = name === 'noise' ? 255 : 64 + ((v >>> 24) % 192);
      return [v & 255, (v >>> 8) & 255, (v >>> 16) & 255, a];
    }
    default:
      throw new Error(`unknown image pattern ${name}`);
  }
}

// {"width", "height", "pixels": base64 RGBA} or {"width", "height", "pattern": name}, with
// "alphaType": "unpremul" (default), "premul" or "opaque".
function makeImage(ck, desc) {
  const w = desc.width;
  const h = desc.height;
  let bytes;
  if (desc.pattern !== undefined) {
    bytes = new Uint8Array(w * h * 4);
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) bytes.set(patternPixel(desc.pattern, x, y, w, h), (y * w + x) * 4);
    }
  } else {
    bytes = new Uint8Array(Buffer.from(desc.pixels, 'base64'));
    if (bytes.length !== w * h * 4) throw new Error('image pixels do not match its size');
  }
  const at = ck.AlphaType;
  const alphaType = enumValue({ unpremul: at.Unpremul, premul: at.Premul, opaque: at.Opaque },
    desc.alphaType || 'unpremul', 'alpha type');
  const info = { width: w, height: h, colorType: ck.ColorType.RGBA_8888, alphaType, colorSpace: ck.ColorSpace.SRGB };
  const img = ck.MakeImage(info, bytes, w * 4);
  if (!img) throw new Error('cannot make image');
  return img;
}

const CUBICS = { mitchell: [1 / 3, 1 / 3], catmullrom: [0, 0.5] };

// {"filter": "nearest"|"linear", "mipmap": "none"|"nearest"|"linear"} or {"cubic": name}.
function sampling(ck, s) {
  s = s || {};
  if (s.cubic !== undefined) {
    const bc = CUBICS[s.cubic];
    if (!bc) throw new Error(`unknown cubic ${s.cubic}`);
    return { cubic: bc };
  }
  return {
    filter: enumValue({ nearest: ck.FilterMode.Nearest, linear: ck.FilterMode.Linear }, s.filter || 'nearest', 'filter'),
    mipmap: enumValue({ none: ck.MipmapMode.None, nearest: ck.MipmapMode.Nearest, linear: ck.MipmapMode.Linear },
      s.mipmap || 'none', 'mipmap mode'),
  };
}

// Every native object made while replaying, deleted when the drawing is done.
class Arena {
  constructor() {
    this.objects = [];
  }
  keep(o) {
    this.objects.push(o);
    return o;
  }
  free() {
    for (const o of this.objects.reverse()) o.delete();
  }
}

function gradientArgs(ck, s) {
  return {
    colors: s.colors.map(color),
    positions: s.positions || null,
    mode: tileMode(ck, s.tileMode),
    matrix: s.localMatrix || null,
    flags: s.flags || 0,
  };
}

function makeShader(ck, arena, s) {
  const S = ck.Shader;
  switch (s.kind) {
    case 'color':
      return arena.keep(S.MakeColor(color(s.color), ck.ColorSpace.SRGB));
    case 'blend':
      return arena.keep(S.MakeBlend(blendMode(ck, s.mode), makeShader(ck, arena, s.dst), makeShader(ck, arena, s.src)));
    case 'linear': {
      const g = gradientArgs(ck, s);
      return arena.keep(S.MakeLinearGradient(s.points[0], s.points[1], g.colors, g.positions, g.mode, g.matrix, g.flags));
    }
    case 'radial': {
      const g = gradientArgs(ck, s);
      return arena.keep(S.MakeRadialGradient(s.center, s.radius, g.colors, g.positions, g.mode, g.matrix, g.flags));
    }
    case 'conical': {
      const g = gradientArgs(ck, s);
      return arena.keep(S.MakeTwoPointConicalGradient(s.start, s.startRadius, s.end, s.endRadius, g.colors,
        g.positions, g.mode, g.matrix, g.flags));
    }
    case 'sweep': {
      const g = gradientArgs(ck, s);
      return arena.keep(S.MakeSweepGradient(s.center[0], s.center[1], g.colors, g.positions, g.mode, g.matrix,
        g.flags, s.startAngle === undefined ? 0 : s.startAngle, s.endAngle === undefined ? 360 : s.endAngle));
    }
    case 'image': {
      const img = arena.keep(makeImage(ck, s.image));
      const tx = tileMode(ck, s.tileX);
      const ty = tileMode(ck, s.tileY === undefined ? s.tileX : s.tileY);
      const sm = sampling(ck, s.sampling);
      const m = s.localMatrix || undefined;
      if (sm.cubic) return arena.keep(img.makeShaderCubic(tx, ty, sm.cubic[0], sm.cubic[1], m));
      return arena.keep(img.makeShaderOptions(tx, ty, sm.filter, sm.mipmap, m));
    }
    case 'runtime':
      return runtimeShader(ck, arena, s, (child) => (child === null ? null : makeShader(ck, arena, child)));
    case 'fractalNoise':
    case 'turbulence': {
      const make = s.kind === 'fractalNoise' ? S.MakeFractalNoise : S.MakeTurbulence;
      const tile = s.tileSize || [0, 0];
      return arena.keep(make(s.baseFrequency[0], s.baseFrequency[1], s.octaves, s.seed, tile[0], tile[1]));
    }
    default:
      throw new Error(`unknown shader kind ${s.kind}`);
  }
}

// {"kind": "matrix", "matrix": [20]} | {"kind": "luma"} | {"kind": "linearToSRGB"} |
// {"kind": "srgbToLinear"} | {"kind": "compose", "outer", "inner"}
function makeColorFilter(ck, arena, d) {
  const C = ck.ColorFilter;
  switch (d.kind) {
    case 'matrix': return arena.keep(C.MakeMatrix(d.matrix));
    case 'luma': return arena.keep(C.MakeLuma());
    case 'linearToSRGB': return arena.keep(C.MakeLinearToSRGBGamma());
    case 'srgbToLinear': return arena.keep(C.MakeSRGBToLinearGamma());
    case 'compose':
      return arena.keep(C.MakeCompose(makeColorFilter(ck, arena, d.outer), makeColorFilter(ck, arena, d.inner)));
    default: throw new Error(`unknown colour filter ${d.kind}`);
  }
}

const BLUR_STYLES = (ck) => ({ normal: ck.BlurStyle.Normal, solid: ck.BlurStyle.Solid, outer: ck.BlurStyle.Outer, inner: ck.BlurStyle.Inner });

// {"style": "normal"|"solid"|"outer"|"inner", "sigma", "respectCTM" (default true)}
function makeMaskFilter(ck, arena, d) {
  const f = ck.MaskFilter.MakeBlur(enumValue(BLUR_STYLES(ck), d.style || 'normal', 'blur style'), d.sigma,
    d.respectCTM === undefined ? true : d.respectCTM);
  if (!f) throw new Error('no mask filter');
  return arena.keep(f);
}

// A missing or null input is the source.
function optionalImageFilter(ck, arena, d) {
  return d === undefined || d === null ? null : makeImageFilter(ck, arena, d);
}

// {"kind": "blur", "sigmaX", "sigmaY", "tileMode", "input"} | {"kind": "dropShadowOnly", "dx", "dy",
//  "sigmaX", "sigmaY", "color", "input"} | {"kind": "offset", "dx", "dy", "input"} |
// {"kind": "colorFilter", "colorFilter", "input"} | {"kind": "blend", "mode", "background",
//  "foreground"} | {"kind": "merge", "inputs": [...]} (CanvasKit has no merge: drawn as source-over
// blends, which is what a merge is) | {"kind": "compose", "outer", "inner"}
function makeImageFilter(ck, arena, d) {
  const I = ck.ImageFilter;
  let f;
  switch (d.kind) {
    case 'blur':
      f = I.MakeBlur(d.sigmaX, d.sigmaY, tileMode(ck, d.tileMode || 'decal'), optionalImageFilter(ck, arena, d.input));
      break;
    case 'dropShadowOnly':
      f = I.MakeDropShadowOnly(d.dx, d.dy, d.sigmaX, d.sigmaY, color(d.color), optionalImageFilter(ck, arena, d.input));
      break;
    case 'offset': f = I.MakeOffset(d.dx, d.dy, optionalImageFilter(ck, arena, d.input)); break;
    case 'colorFilter':
      f = I.MakeColorFilter(makeColorFilter(ck, arena, d.colorFilter), optionalImageFilter(ck, arena, d.input));
      break;
    case 'blend':
      f = I.MakeBlend(blendMode(ck, d.mode), optionalImageFilter(ck, arena, d.background),
        optionalImageFilter(ck, arena, d.foreground));
      break;
    case 'merge': {
      f = optionalImageFilter(ck, arena, d.inputs[0]);
      for (const input of d.inputs.slice(1)) {
        f = arena.keep(I.MakeBlend(ck.BlendMode.SrcOver, f, optionalImageFilter(ck, arena, input)));
      }
      return f;
    }
    case 'compose':
      f = I.MakeCompose(makeImageFilter(ck, arena, d.outer), makeImageFilter(ck, arena, d.inner));
      break;
    default: throw new Error(`unknown image filter ${d.kind}`);
  }
  if (!f) throw new Error(`no ${d.kind} image filter`);
  return arena.keep(f);
}

const CAPS = (ck) => ({ butt: ck.StrokeCap.Butt, round: ck.StrokeCap.Round, square: ck.StrokeCap.Square });
const JOINS = (ck) => ({ miter: ck.StrokeJoin.Miter, round: ck.StrokeJoin.Round, bevel: ck.StrokeJoin.Bevel });

// {"color", "alpha", "aa", "style": "fill"|"stroke", "strokeWidth", "cap", "join", "miter",
//  "blendMode", "shader", "colorFilter", "maskFilter", "imageFilter", "blender": a runtime blender};
// a missing paint is skia's default paint.
function makePaint(ck, arena, d) {
  d = d || {};
  const p = arena.keep(new ck.Paint());
  p.setColor(color(d.color === undefined ? [0, 0, 0, 1] : d.color));
  if (d.alpha !== undefined) p.setAlphaf(d.alpha);
  p.setAntiAlias(!!d.aa);
  // CanvasKit offers no stroke-and-fill style, so such drawings are only checked on SkCompat.
  p.setStyle(enumValue({ fill: ck.PaintStyle.Fill, stroke: ck.PaintStyle.Stroke }, d.style || 'fill', 'paint style'));
  if (d.strokeWidth !== undefined) p.setStrokeWidth(d.strokeWidth);
  if (d.cap !== undefined) p.setStrokeCap(enumValue(CAPS(ck), d.cap, 'cap'));
  if (d.join !== undefined) p.setStrokeJoin(enumValue(JOINS(ck), d.join, 'join'));
  if (d.miter !== undefined) p.setStrokeMiter(d.miter);
  if (d.blendMode !== undefined) p.setBlendMode(blendMode(ck, d.blendMode));
  if (d.colorFilter !== undefined && d.colorFilter.kind === 'runtime') {
    // CanvasKit makes no runtime colour filters: the program runs as a shader over the paint's
    // shader or colour (the same colours where the paint is opaque).
    const source = d.shader !== undefined ? makeShader(ck, arena, d.shader)
      : arena.keep(ck.Shader.MakeColor(color(d.color === undefined ? [0, 0, 0, 1] : d.color), ck.ColorSpace.SRGB));
    p.setShader(runtimeColorFilterOver(ck, arena, d.colorFilter, source,
      (child) => (child === null ? null : makeShader(ck, arena, child))));
    d = { ...d, colorFilter: undefined };
  } else if (d.shader !== undefined) {
    p.setShader(makeShader(ck, arena, d.shader));
  }
  if (d.blender !== undefined) p.setBlender(runtimeBlender(ck, arena, d.blender));
  if (d.colorFilter !== undefined) p.setColorFilter(makeColorFilter(ck, arena, d.colorFilter));
  if (d.maskFilter !== undefined) p.setMaskFilter(makeMaskFilter(ck, arena, d.maskFilter));
  if (d.imageFilter !== undefined) p.setImageFilter(makeImageFilter(ck, arena, d.imageFilter));
  return p;
}

// The optional paint of an image or layer call: null when absent, as skia's callers pass it.
function optionalPaint(ck, arena, d) {
  return d === undefined ? null : makePaint(ck, arena, d);
}

// CanvasKit has only the two plain fill types; an inverse fill is the paint drawn outside the path,
// which is what skia's inverse fill computes (coverage 1 - coverage of the plain fill).
function drawPath(ck, arena, canvas, call) {
  const { plain, inverse } = splitInverse(call.path);
  const path = arena.keep(makePath(ck, plain));
  const paint = makePaint(ck, arena, call.paint);
  if (!inverse) {
    canvas.drawPath(path, paint);
    return;
  }
  if ((call.paint || {}).style === 'stroke') throw new Error('inverse fills take no stroke');
  canvas.save();
  canvas.clipPath(path, ck.ClipOp.Difference, !!(call.paint || {}).aa);
  canvas.drawPaint(paint);
  canvas.restore();
}

// drawImageRect: "strict" (the default) keeps sampling inside src; "fast" may sample outside it,
// which is the image drawn through a clamped shader mapping src onto dst (CanvasKit always passes
// the strict constraint).
function drawImageRect(ck, arena, canvas, call) {
  const img = arena.keep(makeImage(ck, call.image));
  const src = call.src || [0, 0, img.width(), img.height()];
  const dst = call.dst;
  const sm = sampling(ck, call.sampling);
  const paint = optionalPaint(ck, arena, call.paint);
  if ((call.constraint || 'strict') === 'strict') {
    if (sm.cubic) canvas.drawImageRectCubic(img, rect(ck, src), rect(ck, dst), sm.cubic[0], sm.cubic[1], paint);
    else canvas.drawImageRectOptions(img, rect(ck, src), rect(ck, dst), sm.filter, sm.mipmap, paint);
    return;
  }
  if (call.constraint !== 'fast') throw new Error(`unknown constraint ${call.constraint}`);
  const sx = (dst[2] - dst[0]) / (src[2] - src[0]);
  const sy = (dst[3] - dst[1]) / (src[3] - src[1]);
  const m = [sx, 0, dst[0] - src[0] * sx, 0, sy, dst[1] - src[1] * sy, 0, 0, 1];
  const clamp = ck.TileMode.Clamp;
  const shader = arena.keep(sm.cubic ? img.makeShaderCubic(clamp, clamp, sm.cubic[0], sm.cubic[1], m)
    : img.makeShaderOptions(clamp, clamp, sm.filter, sm.mipmap, m));
  const p = paint ? paint.copy() : new ck.Paint();
  arena.keep(p);
  p.setShader(shader);
  p.setStyle(ck.PaintStyle.Fill);
  canvas.drawRect(rect(ck, dst), p);
}

function drawVertices(ck, arena, canvas, call) {
  const vm = ck.VertexMode;
  const mode = enumValue({ triangles: vm.Triangles, strip: vm.TrianglesStrip, fan: vm.TriangleFan }, call.mode, 'vertex mode');
  const colors = call.colors ? call.colors.map(color) : null;
  const verts = arena.keep(ck.MakeVertices(mode, call.positions.flat(), call.texCoords ? call.texCoords.flat() : null,
    colors, call.indices || null, false));
  canvas.drawVertices(verts, blendMode(ck, call.blendMode || 'modulate'), makePaint(ck, arena, call.paint));
}

function runCall(ck, arena, canvas, call) {
  const paint = () => makePaint(ck, arena, call.paint);
  switch (call.call) {
    case 'save': canvas.save(); break;
    case 'saveLayer': {
      let p = null;
      if (['alpha', 'blendMode', 'blender', 'colorFilter', 'imageFilter'].some((k) => call[k] !== undefined)) {
        p = arena.keep(new ck.Paint());
        if (call.alpha !== undefined) p.setAlphaf(call.alpha);
        if (call.blendMode !== undefined) p.setBlendMode(blendMode(ck, call.blendMode));
        if (call.blender !== undefined) p.setBlender(runtimeBlender(ck, arena, call.blender));
        if (call.colorFilter !== undefined) p.setColorFilter(makeColorFilter(ck, arena, call.colorFilter));
        if (call.imageFilter !== undefined) p.setImageFilter(makeImageFilter(ck, arena, call.imageFilter));
      }
      const bounds = call.bounds ? rect(ck, call.bounds) : null;
      canvas.saveLayer(p, bounds, null, call.f16 ? ck.SaveLayerF16ColorType : 0);
      break;
    }
    case 'restore': canvas.restore(); break;
    case 'translate': canvas.translate(call.x, call.y); break;
    case 'scale': canvas.scale(call.x, call.y); break;
    case 'rotate': canvas.rotate(call.degrees, call.px || 0, call.py || 0); break;
    case 'skew': canvas.skew(call.x, call.y); break;
    case 'concat':
      if (call.matrix.length !== 9 && call.matrix.length !== 16) throw new Error('concat takes 9 or 16 numbers');
      canvas.concat(call.matrix);
      break;
    case 'clipRect': canvas.clipRect(rect(ck, call.rect), clipOp(ck, call.op), !!call.aa); break;
    case 'clipRRect': canvas.clipRRect(rrect(ck, call.rrect), clipOp(ck, call.op), !!call.aa); break;
    case 'clipPath': {
      const { plain, inverse } = splitInverse(call.path);
      const op = clipOp(ck, call.op);
      // An inverse path clips to its outside: the other clip op on the plain path.
      const flipped = op === ck.ClipOp.Intersect ? ck.ClipOp.Difference : ck.ClipOp.Intersect;
      canvas.clipPath(arena.keep(makePath(ck, plain)), inverse ? flipped : op, !!call.aa);
      break;
    }
    case 'clear': canvas.clear(color(call.color)); break;
    case 'drawColor': canvas.drawColor(color(call.color), blendMode(ck, call.blendMode || 'srcOver')); break;
    case 'drawPaint': canvas.drawPaint(paint()); break;
    case 'drawRect': canvas.drawRect(rect(ck, call.rect), paint()); break;
    case 'drawRRect': canvas.drawRRect(rrect(ck, call.rrect), paint()); break;
    case 'drawDRRect': canvas.drawDRRect(rrect(ck, call.outer), rrect(ck, call.inner), paint()); break;
    case 'drawOval': canvas.drawOval(rect(ck, call.rect), paint()); break;
    case 'drawCircle': canvas.drawCircle(call.center[0], call.center[1], call.radius, paint()); break;
    case 'drawArc':
      canvas.drawArc(rect(ck, call.oval), call.startAngle, call.sweepAngle, !!call.useCenter, paint());
      break;
    case 'drawPath': drawPath(ck, arena, canvas, call); break;
    case 'drawLine': canvas.drawLine(call.p0[0], call.p0[1], call.p1[0], call.p1[1], paint()); break;
    case 'drawPoints': {
      const pm = ck.PointMode;
      const mode = enumValue({ points: pm.Points, lines: pm.Lines, polygon: pm.Polygon }, call.mode, 'point mode');
      canvas.drawPoints(mode, call.points.flat(), paint());
      break;
    }
    case 'drawImage': {
      const img = arena.keep(makeImage(ck, call.image));
      const sm = sampling(ck, call.sampling);
      const p = optionalPaint(ck, arena, call.paint);
      if (sm.cubic) canvas.drawImageCubic(img, call.x, call.y, sm.cubic[0], sm.cubic[1], p);
      else canvas.drawImageOptions(img, call.x, call.y, sm.filter, sm.mipmap, p);
      break;
    }
    case 'drawImageRect': drawImageRect(ck, arena, canvas, call); break;
    case 'drawVertices': drawVertices(ck, arena, canvas, call); break;
    default:
      throw new Error(`unknown canvas call ${call.call}`);
  }
}

function surfaceColorType(ck, name) {
  const ct = ck.ColorType;
  return enumValue({ rgba8888: [ct.RGBA_8888, 4], bgra8888: [ct.BGRA_8888, 4], f16: [ct.RGBA_F16, 8] },
    name || 'rgba8888', 'colour type');
}

module.exports = {
  // {"filter": image filter, "rect": [l,t,r,b], "matrix": [9] (identity by default)}
  //   -> [l,t,r,b], the filter's output bounds for content in rect.
  filterBounds: (ck, query) => {
    const arena = new Arena();
    try {
      const f = makeImageFilter(ck, arena, withSpecialNumbers(query.filter));
      return Array.from(f.getOutputBounds(rect(ck, query.rect), query.matrix || undefined));
    } finally {
      arena.free();
    }
  },
  // {"width", "height", "colorType": "rgba8888"|"bgra8888"|"f16", "background": colour,
  //  "calls": [{"call": name, ...}, ...], "png": path}
  //   -> {"width", "height", "pixels": base64 of the surface as premultiplied RGBA 8888}
  // Numbers may be "nan", "inf" or "-inf". The surface is premultiplied sRGB, cleared to the
  // background (transparent by default).
  // Writes the drawing as a PNG to "png" when given, for a person to look at.
  draw: (ck, query) => {
    const q = withSpecialNumbers(query);
    const [colorType, bytesPerPixel] = surfaceColorType(ck, q.colorType);
    const info = { width: q.width, height: q.height, colorType, alphaType: ck.AlphaType.Premul, colorSpace: ck.ColorSpace.SRGB };
    const rowBytes = q.width * bytesPerPixel;
    const store = ck.Malloc(Uint8Array, rowBytes * q.height);
    const arena = new Arena();
    try {
      const surface = ck.MakeRasterDirectSurface(info, store, rowBytes);
      if (!surface) throw new Error('cannot make surface');
      arena.keep(surface);
      const canvas = surface.getCanvas();
      canvas.clear(color(q.background === undefined ? [0, 0, 0, 0] : q.background));
      for (const call of q.calls) runCall(ck, arena, canvas, call);
      const pixels = canvas.readPixels(0, 0, {
        width: q.width, height: q.height, colorType: ck.ColorType.RGBA_8888,
        alphaType: ck.AlphaType.Premul, colorSpace: ck.ColorSpace.SRGB,
      });
      if (!pixels) throw new Error('cannot read pixels');
      if (q.png) {
        const snapshot = arena.keep(surface.makeImageSnapshot());
        fs.writeFileSync(q.png, snapshot.encodeToBytes());
      }
      return { width: q.width, height: q.height, pixels: Buffer.from(pixels).toString('base64') };
    } finally {
      arena.free();
      ck.Free(store);
    }
  },
};

// The frames of bench/skcompat/CanvasBench.cpp, drawn by skia's native CPU backend through
// @napi-rs/canvas (the HTML canvas API over skia). Scenes come from the same generator with the same
// seeds as bench/skcompat/BenchScene.h, so both sides draw the same shapes in the same colours; a
// change to a scene there belongs here too.
'use strict';

const kWidth = 1920;
const kHeight = 1080;

// mulberry32, as BenchRandom in BenchScene.h.
class BenchRandom {
  constructor(seed) {
    this.state = seed >>> 0;
  }
  next() {
    this.state = (this.state + 0x6d2b79f5) >>> 0;
    let z = this.state;
    z = Math.imul(z ^ (z >>> 15), z | 1);
    z ^= z + Math.imul(z ^ (z >>> 7), z | 61);
    return (z ^ (z >>> 14)) >>> 0;
  }
  // [0, limit) on a 1/16 pixel grid.
  coordinate(limit) {
    return (this.next() % (limit * 16)) / 16;
  }
  color(alpha) {
    const v = this.next();
    return `rgba(${v & 255},${(v >>> 8) & 255},${(v >>> 16) & 255},${alpha / 255})`;
  }
}

function circles(count, radius, alpha) {
  return () => {
    const r = new BenchRandom(1);
    const shapes = [];
    for (let i = 0; i < count; ++i) {
      shapes.push({ x: r.coordinate(kWidth), y: r.coordinate(kHeight), color: r.color(alpha) });
    }
    return (ctx) => {
      for (const s of shapes) {
        ctx.fillStyle = s.color;
        ctx.beginPath();
        ctx.arc(s.x, s.y, radius, 0, 2 * Math.PI);
        ctx.fill();
      }
    };
  };
}

function smallRects() {
  const r = new BenchRandom(2);
  const rects = [];
  for (let i = 0; i < 10000; ++i) {
    rects.push({ x: r.coordinate(kWidth), y: r.coordinate(kHeight), color: r.color(255) });
  }
  return (ctx) => {
    for (const s of rects) {
      ctx.fillStyle = s.color;
      ctx.fillRect(s.x, s.y, 12, 9);
    }
  };
}

function strokedCubics(canvas) {
  const r = new BenchRandom(3);
  const paths = [];
  for (let i = 0; i < 500; ++i) {
    const x = r.coordinate(kWidth);
    const y = r.coordinate(kHeight);
    const near = () => [x + r.coordinate(300) - 150, y + r.coordinate(300) - 150];
    const p = new canvas.Path2D();
    p.moveTo(x, y);
    for (let j = 0; j < 3; ++j) p.bezierCurveTo(...near(), ...near(), ...near());
    paths.push(p);
  }
  return (ctx) => {
    ctx.lineWidth = 5;
    ctx.lineJoin = 'round';
    ctx.strokeStyle = 'rgba(32,80,160,1)';
    for (const p of paths) ctx.stroke(p);
  };
}

function roundJoinStrokes(canvas) {
  const r = new BenchRandom(4);
  const curve = new canvas.Path2D();
  curve.moveTo(0, 0);
  curve.bezierCurveTo(80, -120, 220, 120, 300, 0);
  curve.quadraticCurveTo(380, -100, 460, 40);
  const places = [];
  for (let i = 0; i < 100; ++i) {
    places.push({ x: r.coordinate(kWidth) - 230, y: r.coordinate(kHeight), color: r.color(255) });
  }
  return (ctx) => {
    ctx.lineWidth = 12;
    ctx.lineJoin = 'round';
    for (const s of places) {
      ctx.save();
      ctx.translate(s.x, s.y);
      ctx.strokeStyle = s.color;
      ctx.stroke(curve);
      ctx.restore();
    }
  };
}

function linearGradients() {
  return (ctx) => {
    const g = ctx.createLinearGradient(0, 0, kWidth, kHeight);
    g.addColorStop(0, '#ff0000');
    g.addColorStop(0.5, '#00ff00');
    g.addColorStop(1, '#0000ff');
    ctx.fillStyle = g;
    for (let i = 0; i < 5; ++i) ctx.fillRect(0, 0, kWidth, kHeight);
  };
}

function scaledImages(canvas) {
  const r = new BenchRandom(5);
  const size = 200;
  const source = canvas.createCanvas(size, size);
  const sctx = source.getContext('2d');
  const data = sctx.createImageData(size, size);
  for (let i = 0; i < size * size; ++i) {
    const v = r.next();
    data.data[4 * i] = v & 255;
    data.data[4 * i + 1] = (v >>> 8) & 255;
    data.data[4 * i + 2] = (v >>> 16) & 255;
    data.data[4 * i + 3] = 255;
  }
  sctx.putImageData(data, 0, 0);
  const image = new canvas.Image();
  image.src = source.toBuffer('image/png');
  const places = [];
  for (let i = 0; i < 100; ++i) places.push({ x: r.coordinate(kWidth) - 170, y: r.coordinate(kHeight) - 170 });
  return (ctx) => {
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    for (const p of places) ctx.drawImage(image, p.x, p.y, size * 1.7, size * 1.7);
  };
}

// The canvas API has no layers: the shapes go to a transparent canvas of the frame's size, which is
// then drawn at half alpha, as a layer is composited.
function halfAlphaLayer(canvas) {
  const r = new BenchRandom(6);
  const shapes = [];
  for (let i = 0; i < 1000; ++i) {
    shapes.push({ x: r.coordinate(kWidth), y: r.coordinate(kHeight), color: r.color(255) });
  }
  const layer = canvas.createCanvas(kWidth, kHeight);
  const lctx = layer.getContext('2d');
  return (ctx, clipped) => {
    lctx.save();
    if (clipped) clipAway(lctx);
    lctx.clearRect(0, 0, kWidth, kHeight);
    shapes.forEach((s, i) => {
      lctx.fillStyle = s.color;
      lctx.beginPath();
      if (i % 2) lctx.ellipse(s.x + 30, s.y + 20, 30, 20, 0, 0, 2 * Math.PI);
      else lctx.roundRect(s.x, s.y, 60, 40, 8);
      lctx.fill();
    });
    lctx.restore();
    ctx.globalAlpha = 128 / 255;
    ctx.drawImage(layer, 0, 0);
    ctx.globalAlpha = 1;
  };
}

// Every edge runs nearly through the centre, so each crosses almost every other.
function crossingStar(canvas) {
  const n = 10000;
  const p = new canvas.Path2D();
  for (let i = 0; i < n; ++i) {
    const a = (2 * Math.PI * ((i * 4999) % n)) / n;
    const x = Math.fround(960 + 500 * Math.cos(a));
    const y = Math.fround(540 + 500 * Math.sin(a));
    if (i === 0) p.moveTo(x, y);
    else p.lineTo(x, y);
  }
  p.closePath();
  return (ctx) => {
    ctx.fillStyle = 'rgba(32,80,160,1)';
    ctx.fill(p);
  };
}

// A slightly noisy wave of ten million points across the frame.
function longStroke(canvas) {
  const r = new BenchRandom(7);
  const n = 10000000;
  const p = new canvas.Path2D();
  for (let i = 0; i < n; ++i) {
    const x = (i * kWidth) / n;
    const y = 540 + 300 * Math.sin(i * 2e-6) + (r.next() % 64) / 32 - 1;
    if (i === 0) p.moveTo(Math.fround(x), Math.fround(y));
    else p.lineTo(Math.fround(x), Math.fround(y));
  }
  return (ctx) => {
    ctx.lineWidth = 3;
    ctx.lineJoin = 'miter';
    ctx.strokeStyle = 'rgba(32,80,160,1)';
    ctx.stroke(p);
  };
}

// An empty clip: the calls still cross the binding but draw nothing.
function clipAway(ctx) {
  ctx.beginPath();
  ctx.rect(0, 0, 0, 0);
  ctx.clip();
}

// name (as the C++ benchmark is called), frames to time, scene factory.
const workloads = [
  { name: 'BM_LargeTranslucentCircles', frames: 15, make: circles(300, 120, 179) },
  { name: 'BM_AACircles', frames: 15, make: circles(2000, 20, 200) },
  { name: 'BM_SmallRects', frames: 15, make: smallRects },
  { name: 'BM_StrokedCubics', frames: 15, make: strokedCubics },
  { name: 'BM_RoundJoinStrokes', frames: 15, make: roundJoinStrokes },
  { name: 'BM_FullFrameLinearGradients', frames: 15, make: linearGradients },
  { name: 'BM_ScaledImages', frames: 15, make: scaledImages },
  { name: 'BM_HalfAlphaLayer', frames: 15, make: halfAlphaLayer },
  { name: 'BM_CrossingStar', frames: 5, make: crossingStar },
  { name: 'BM_LongStroke', frames: 3, make: longStroke },
];

// Milliseconds per frame spent drawing: the median frame minus the median of the same frame with
// every call clipped away (the binding's own cost per call).
function timeFrames(canvas, workload) {
  const target = canvas.createCanvas(kWidth, kHeight);
  const ctx = target.getContext('2d');
  const draw = workload.make(canvas);
  const frame = (clipped) => {
    ctx.save();
    if (clipped) clipAway(ctx);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, kWidth, kHeight);
    draw(ctx, clipped);
    ctx.restore();
    // Drawing is recorded and replayed when pixels are needed: reading one makes it happen now.
    ctx.getImageData(0, 0, 1, 1);
  };
  const full = [];
  const clipped = [];
  frame(false);
  frame(true);
  for (let i = 0; i < workload.frames; ++i) {
    for (const [times, clip] of [[full, false], [clipped, true]]) {
      const start = process.hrtime.bigint();
      frame(clip);
      times.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
  }
  const median = (v) => v.sort((a, b) => a - b)[v.length >> 1];
  return { drawing: median(full) - median(clipped), calls: median(clipped) };
}

module.exports = { workloads, timeFrames, kWidth, kHeight };

// The back buffer: an off-screen canvas of the client area's device pixels, drawn in client
// pixels, and its copy onto the window's canvas. Colours and pens are the desktop window's:
// the light-grey stock brush, black, red and blue pens of width 1, the yellow highlight of
// width 2, red and blue ball brushes.
// How far beyond the buffer a line is still drawn, and the largest coordinate the canvas's
// own ellipse is given.
const kLineMargin = 16;
const kSafeCoordinate = 16384;

class QubSurface {
  constructor(window) {
    this.window = window;
    this.canvas = null;
    this.context = null;
    this.x = 0;
    this.y = 0;
    this.frameStart = null;
    this.frameTimes = [];  // ms from a frame's start to its copy on the window
    this.firstFrameAt = null;  // ms since the page's start when the first frame was copied
    this.firstShownAt = null;  // ... and when the browser had painted it (two frames later)
  }

  create(width, height) {
    this.width = width;
    this.height = height;
    const ratio = window.devicePixelRatio || 1;
    this.canvas = this.canvas || document.createElement('canvas');
    this.canvas.width = Math.max(1, Math.round(width * ratio));
    this.canvas.height = Math.max(1, Math.round(height * ratio));
    // Opaque, as a bitmap is: a new one starts black, and its copy is a plain one.
    this.context = this.canvas.getContext('2d', {alpha: false});
    this.context.setTransform(ratio, 0, 0, ratio, 0, 0);
    this.context.lineCap = 'butt';
    this.pen(0);
    this.brush(1);
  }

  release() {
    this.canvas = null;
    this.context = null;
  }

  // The renderer begins a frame; one not yet copied goes on.
  startFrame() {
    if (this.frameStart === null) this.frameStart = performance.now();
  }

  fill(left, top, right, bottom) {
    this.context.fillStyle = 'rgb(192, 192, 192)';
    this.context.fillRect(left, top, right - left, bottom - top);
  }

  pen(pen) {
    const colours = ['rgb(0, 0, 0)', 'rgb(255, 0, 0)', 'rgb(0, 0, 255)', 'rgb(255, 255, 0)'];
    this.context.strokeStyle = colours[pen] || colours[0];
    this.context.lineWidth = pen === 3 ? 2 : 1;
  }

  brush(player) {
    this.context.fillStyle = player === 2 ? 'rgb(0, 0, 255)' : 'rgb(255, 0, 0)';
    this.brushColour = this.context.fillStyle;
  }

  moveTo(x, y) {
    this.x = x;
    this.y = y;
  }

  // The pixels GDI sets for a line of width 1: Bresenham's, the end point left out, drawn
  // as runs along the major axis so that lines are as sharp as the desktop's. The segment is
  // first clipped to the buffer with a margin: coordinates can be anything up to the int
  // range after a deep zoom.
  lineTo(x, y) {
    const from = [this.x, this.y];
    this.x = x;
    this.y = y;
    const clipped = QubSurface.clip(from[0], from[1], x, y, -kLineMargin, -kLineMargin,
                                    this.width + kLineMargin, this.height + kLineMargin);
    if (!clipped) return;
    const [x0, y0, x1, y1] = clipped.map(Math.round);
    const c = this.context;
    if (c.lineWidth !== 1) {
      c.beginPath();
      c.moveTo(x0, y0);
      c.lineTo(x1, y1);
      c.stroke();
      return;
    }
    c.fillStyle = c.strokeStyle;
    const dx = Math.abs(x1 - x0);
    const dy = Math.abs(y1 - y0);
    const xMajor = dx >= dy;
    // Along the major axis a, the minor axis b.
    const steps = Math.max(dx, dy);
    const minor = Math.min(dx, dy);
    const sa = (xMajor ? x1 - x0 : y1 - y0) >= 0 ? 1 : -1;
    const sb = (xMajor ? y1 - y0 : x1 - x0) >= 0 ? 1 : -1;
    let a = xMajor ? x0 : y0;
    let b = xMajor ? y0 : x0;
    let error = 2 * minor - steps;
    let runFrom = a;
    let runAt = b;
    let last = a;
    // The runs of a line make one path, filled at once.
    c.beginPath();
    const flush = () => {
      const from = Math.min(runFrom, last);
      const length = Math.abs(last - runFrom) + 1;
      if (xMajor) c.rect(from, runAt, length, 1); else c.rect(runAt, from, 1, length);
    };
    for (let i = 0; i < steps; i++) {
      if (b !== runAt) {
        flush();
        runFrom = a;
        runAt = b;
      }
      last = a;
      if (error > 0) {
        b += sb;
        error -= 2 * steps;
      }
      error += 2 * minor;
      a += sa;
    }
    if (steps > 0) flush();
    c.fill();
    c.fillStyle = this.brushColour;
  }

  // Liang-Barsky: the part of the segment inside the box, or null.
  static clip(x0, y0, x1, y1, left, top, right, bottom) {
    let t0 = 0;
    let t1 = 1;
    const dx = x1 - x0;
    const dy = y1 - y0;
    const edges = [[-dx, x0 - left], [dx, right - x0], [-dy, y0 - top], [dy, bottom - y0]];
    for (const edge of edges) {
      const p = edge[0];
      const q = edge[1];
      if (p === 0) {
        if (q < 0) return null;
        continue;
      }
      const t = q / p;
      if (p < 0) {
        if (t > t1) return null;
        if (t > t0) t0 = t;
      } else {
        if (t < t0) return null;
        if (t < t1) t1 = t;
      }
    }
    if (t0 === 0 && t1 === 1) return [x0, y0, x1, y1];
    return [x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy];
  }

  // A circle in the box, outline and fill. The outline runs through the centres of the
  // box's outermost pixels, [left, right), as the desktop's does. A box far beyond the
  // buffer (a ball at the viewer after a deep zoom) is filled row by row instead.
  ellipse(left, top, right, bottom) {
    const l = Math.min(left, right);
    const r = Math.max(left, right);
    const t = Math.min(top, bottom);
    const b = Math.max(top, bottom);
    if (r - l < 1 || b - t < 1) return;
    const reach = this.context.lineWidth;
    if (r + reach < 0 || b + reach < 0 || l - reach > this.width || t - reach > this.height) return;
    const c = this.context;
    if (Math.max(-l, -t, r, b) > kSafeCoordinate) {
      this.hugeEllipse(l, t, r, b);
      return;
    }
    c.beginPath();
    c.ellipse((l + r) / 2, (t + b) / 2, (r - l - 1) / 2, (b - t - 1) / 2, 0, 0, 2 * Math.PI);
    c.fillStyle = this.brushColour;
    c.fill();
    c.stroke();
  }

  hugeEllipse(l, t, r, b) {
    const c = this.context;
    const w = c.lineWidth;
    const spans = (left, top, right, bottom, colour) => {
      const cx = (left + right) / 2;
      const cy = (top + bottom) / 2;
      const rx = (right - left) / 2;
      const ry = (bottom - top) / 2;
      if (rx <= 0 || ry <= 0) return;
      c.fillStyle = colour;
      for (let row = Math.max(0, Math.floor(top)); row < Math.min(this.height, bottom); row++) {
        const v = (row + 0.5 - cy) / ry;
        if (v * v >= 1) continue;
        const half = rx * Math.sqrt(1 - v * v);
        const from = Math.max(0, Math.round(cx - half));
        const to = Math.min(this.width, Math.round(cx + half));
        if (to > from) c.fillRect(from, row, to - from, 1);
      }
    };
    spans(l, t, r, b, c.strokeStyle);
    spans(l + w, t + w, r - w, b - w, this.brushColour);
    c.fillStyle = this.brushColour;
  }

  // Black on white in the page's font, as the desktop draws text on its back buffer.
  text(x, y, text) {
    const c = this.context;
    c.font = this.window.textFont;
    c.textBaseline = 'top';
    const metrics = c.measureText(text);
    const height = Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    c.fillStyle = 'rgb(255, 255, 255)';
    c.fillRect(x, y, Math.ceil(metrics.width), height);
    c.fillStyle = 'rgb(0, 0, 0)';
    c.fillText(text, x, y);
    c.fillStyle = this.brushColour;
  }

  copyToWindow(width, height) {
    if (!this.canvas) return;
    const target = this.window.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.min(Math.round(width * ratio), this.canvas.width, target.width);
    const h = Math.min(Math.round(height * ratio), this.canvas.height, target.height);
    const c = target.getContext('2d', {alpha: false});
    if (w > 0 && h > 0) c.drawImage(this.canvas, 0, 0, w, h, 0, 0, w, h);
    const now = performance.now();
    if (this.frameStart !== null) this.frameTimes.push(now - this.frameStart);
    this.frameStart = null;
    if (this.firstFrameAt === null) {
      this.firstFrameAt = now;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        this.firstShownAt = performance.now();
      }));
    }
  }
}

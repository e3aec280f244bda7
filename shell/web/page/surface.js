// The back buffer: an off-screen canvas of the client area's device pixels, drawn in the
// program's client pixels (CSS pixels over the display scale), and its copy onto the window's canvas. Colours and pens are the program's palette,
// which it hands over before the first frame; the program hands it lines already clipped to the
// buffer and ellipses already checked (shell/windows_behaviour/clipping.h); it only draws.

// The palette as CSS colours: the light-grey fill, the pens by number ({colour, width}) and
// the brushes by player.
const QubPalette = {
  lightGrey: '',
  pens: [],
  brushes: [],
  define(kind, number, rgb, width) {
    const colour = `rgb(${(rgb >> 16) & 255}, ${(rgb >> 8) & 255}, ${rgb & 255})`;
    if (kind === -1) this.lightGrey = colour;
    if (kind === 0) this.pens[number] = {colour, width};
    if (kind === 1) this.brushes[number] = colour;
  },
};

class QubSurface {
  constructor(window) {
    this.window = window;
    this.canvas = null;
    this.context = null;
    this.frameStart = null;
    this.frameTimes = []; // ms from a frame's start to its copy on the window
    this.firstFrameAt = null; // ms since the page's start when the first frame was copied
    this.firstShownAt = null; // ... and when the browser had painted it (two frames later)
  }

  // A buffer of the window's canvas's device pixels for a client area of width x height of
  // the program's pixels, each drawn as scale x the screen's pixel ratio device pixels.
  create(width, height) {
    this.width = width;
    this.height = height;
    const ratio = (window.devicePixelRatio || 1) * this.window.scale;
    this.ratio = ratio;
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
    this.context.fillStyle = QubPalette.lightGrey;
    this.context.fillRect(left, top, right - left, bottom - top);
  }

  pen(pen) {
    const chosen = QubPalette.pens[pen] || QubPalette.pens[0];
    this.context.strokeStyle = chosen.colour;
    this.context.lineWidth = chosen.width;
  }

  brush(player) {
    this.context.fillStyle = QubPalette.brushes[player] || QubPalette.brushes[1];
    this.brushColour = this.context.fillStyle;
  }

  // At a pixel ratio of 1, the pixels GDI sets for a line of width 1: Bresenham's, the end
  // point left out, drawn as runs along the major axis so that lines are as sharp as the
  // desktop's.
  line(x0, y0, x1, y1) {
    const c = this.context;
    // On a high-density screen or under a display scale a client pixel is several device
    // pixels: the line is stroked at the device's resolution through the client pixels'
    // centres, as the desktop window draws it there, not as blocks of GDI's pixels, and as
    // a whole number of device pixels wide with its edges on device pixels, so that no line
    // is smeared over a pixel it only touches.
    if (this.ratio !== 1) {
      const r = this.ratio;
      const width = Math.max(1, Math.round(c.lineWidth * r));
      const snap = (v) => Math.round((v + 0.5) * r - width / 2) + width / 2;
      c.save();
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.lineWidth = width;
      c.beginPath();
      c.moveTo(snap(x0), snap(y0));
      c.lineTo(snap(x1), snap(y1));
      c.stroke();
      c.restore();
      return;
    }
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
      if (xMajor) c.rect(from, runAt, length, 1);
      else c.rect(runAt, from, 1, length);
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

  // A circle in the box, outline and fill. The outline runs through the centres of the
  // box's outermost pixels, [left, right), as the desktop's does.
  ellipse(left, top, right, bottom) {
    const c = this.context;
    c.beginPath();
    c.ellipse(
      (left + right) / 2,
      (top + bottom) / 2,
      (right - left - 1) / 2,
      (bottom - top - 1) / 2,
      0,
      0,
      2 * Math.PI,
    );
    c.fillStyle = this.brushColour;
    c.fill();
    c.stroke();
  }

  // A row of a ball far larger than the buffer, in the pen's colour or the brush's.
  span(row, from, to, outline) {
    const c = this.context;
    c.fillStyle = outline ? c.strokeStyle : this.brushColour;
    c.fillRect(from, row, to - from, 1);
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
    const ratio = this.ratio;
    const w = Math.min(Math.round(width * ratio), this.canvas.width, target.width);
    const h = Math.min(Math.round(height * ratio), this.canvas.height, target.height);
    const c = target.getContext('2d', {alpha: false});
    if (w > 0 && h > 0) c.drawImage(this.canvas, 0, 0, w, h, 0, 0, w, h);
    const now = performance.now();
    if (this.frameStart !== null) this.frameTimes.push(now - this.frameStart);
    this.frameStart = null;
    if (this.firstFrameAt === null) {
      this.firstFrameAt = now;
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          this.firstShownAt = performance.now();
        }),
      );
    }
  }
}

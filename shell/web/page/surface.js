// The back buffer: an off-screen canvas of the client area's device pixels, drawn in client
// pixels, and its copy onto the window's canvas. Colours and pens are the desktop window's:
// the light-grey stock brush, black, red and blue pens of width 1, the yellow highlight of
// width 2, red and blue ball brushes.
class QubSurface {
  constructor(window) {
    this.window = window;
    this.canvas = null;
    this.context = null;
    this.x = 0;
    this.y = 0;
    this.frameStart = null;
    this.frameTimes = [];  // ms from a frame's first drawing call to its copy on the window
    this.firstFrameAt = null;  // ms since the page's start when the first frame was shown
  }

  create(width, height) {
    const ratio = window.devicePixelRatio || 1;
    this.canvas = this.canvas || document.createElement('canvas');
    this.canvas.width = Math.max(1, Math.round(width * ratio));
    this.canvas.height = Math.max(1, Math.round(height * ratio));
    this.context = this.canvas.getContext('2d');
    this.context.setTransform(ratio, 0, 0, ratio, 0, 0);
    this.context.lineCap = 'butt';
    this.pen(0);
    this.brush(1);
  }

  release() {
    this.canvas = null;
    this.context = null;
  }

  startFrame() {
    if (this.frameStart === null) this.frameStart = performance.now();
  }

  fill(left, top, right, bottom) {
    this.startFrame();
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

  // A line of width 1 runs along pixel centres, so it covers whole pixels.
  lineTo(x, y) {
    this.startFrame();
    const c = this.context;
    const half = c.lineWidth === 1 ? 0.5 : 0;
    c.beginPath();
    c.moveTo(this.x + half, this.y + half);
    c.lineTo(x + half, y + half);
    c.stroke();
    this.x = x;
    this.y = y;
  }

  ellipse(left, top, right, bottom) {
    this.startFrame();
    const l = Math.min(left, right);
    const r = Math.max(left, right);
    const t = Math.min(top, bottom);
    const b = Math.max(top, bottom);
    // The outline lies inside the box, as the desktop's does.
    const inset = this.context.lineWidth / 2;
    const rx = Math.max(0, (r - l) / 2 - inset);
    const ry = Math.max(0, (b - t) / 2 - inset);
    const c = this.context;
    c.beginPath();
    c.ellipse((l + r) / 2, (t + b) / 2, rx, ry, 0, 0, 2 * Math.PI);
    c.fillStyle = this.brushColour;
    c.fill();
    c.stroke();
  }

  // Black on white in the page's font, as the desktop draws text on its back buffer.
  text(x, y, text) {
    this.startFrame();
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
    const c = target.getContext('2d');
    if (w > 0 && h > 0) c.drawImage(this.canvas, 0, 0, w, h, 0, 0, w, h);
    const now = performance.now();
    if (this.frameStart !== null) this.frameTimes.push(now - this.frameStart);
    this.frameStart = null;
    if (this.firstFrameAt === null) this.firstFrameAt = now;
  }
}

// The page around the program's window: a frame with its caption and menu bar, the client
// canvas, the input that goes into the program's queue, the boxes, and the storage links
// under the window. The program reaches it as Module.qubPage.
class QubPage {
  constructor() {
    this.events = new QubEvents();
    this.menu = new QubMenu(this.events);
    this.boxes = new QubBoxes(this.events, this);
    this.storage = new QubStorage(this.events);
    this.surface = new QubSurface(this);
    this.textFont = '13px "DejaVu Sans", sans-serif';
    this.buttons = 0;  // the mouse buttons held, as the window last heard of them
    this.altAlone = false;
    this.icons = new Map();
  }

  create(folder, openedFolder, fileName, width, height) {
    this.storage.setPlaces(folder, openedFolder, fileName);
    const desk = document.getElementById('qub-desk');
    this.frame = document.createElement('div');
    this.frame.id = 'qub-window';
    this.frame.style.width = width + 'px';
    this.frame.style.height = height + 'px';
    const {caption, text} = qubCaption(() => this.events.post(QubMessages.close, 0, 0));
    this.captionText = text;
    const bar = document.createElement('div');
    bar.id = 'qub-menu-bar';
    this.menu.attach(bar);
    this.client = document.createElement('div');
    this.client.id = 'qub-client';
    this.canvas = document.createElement('canvas');
    this.client.append(this.canvas);
    const grip = document.createElement('div');
    grip.id = 'qub-size-grip';
    this.frame.append(caption, bar, this.client, grip);
    const links = document.createElement('div');
    links.id = 'qub-links';
    this.storage.createLinks(links);
    desk.append(this.frame, links);
    this.fitCanvas();
    new ResizeObserver(() => this.onResize()).observe(this.client);
    this.listen(grip);
  }

  clientWidth() {
    return this.client ? this.client.clientWidth : 0;
  }

  clientHeight() {
    return this.client ? this.client.clientHeight : 0;
  }

  fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const w = this.clientWidth();
    const h = this.clientHeight();
    this.canvas.style.width = w + 'px';
    this.canvas.style.height = h + 'px';
    this.canvas.width = Math.max(1, Math.round(w * ratio));
    this.canvas.height = Math.max(1, Math.round(h * ratio));
    return [w, h];
  }

  onResize() {
    const w = this.clientWidth();
    const h = this.clientHeight();
    if (this.canvas.style.width === w + 'px' && this.canvas.style.height === h + 'px') return;
    this.fitCanvas();
    this.events.post(QubMessages.size, 0, qubPointParam(w, h));
  }

  setCaption(text) {
    this.captionText.textContent = text;
    document.title = text;
  }

  destroyWindow() {
    this.frame.remove();
    this.frame = null;
  }

  iconUrl(id) {
    if (!this.icons.has(id)) {
      const bytes = FS.readFile(`/icons/qub-${id}-32.png`);
      this.icons.set(id, URL.createObjectURL(new Blob([bytes], {type: 'image/png'})));
    }
    return this.icons.get(id);
  }

  // The position and button flags of a pointer event on the client area.
  pointer(e) {
    const box = this.canvas.getBoundingClientRect();
    return qubPointParam(Math.floor(e.clientX - box.left), Math.floor(e.clientY - box.top));
  }

  static flags(buttons) {
    return ((buttons & 1) ? QubMessages.leftButtonFlag : 0) |
           ((buttons & 2) ? QubMessages.rightButtonFlag : 0);
  }

  // Button changes become button messages, one per button, as the desktop window sends them;
  // the browser reports a second button pressed during a drag as a move.
  onPointer(e) {
    const now = e.buttons & 3;
    // While a box is open the window hears nothing, but the buttons still count: a button
    // let go over the box must not look held to the window afterwards.
    if (this.boxes.isOpen()) {
      this.buttons = now;
      return;
    }
    const point = this.pointer(e);
    const changes = [
      [1, QubMessages.leftButtonDown, QubMessages.leftButtonUp],
      [2, QubMessages.rightButtonDown, QubMessages.rightButtonUp],
    ];
    let changed = false;
    // (No destructuring in the loop head: Emscripten's optimizer garbles it.)
    for (const change of changes) {
      const bit = change[0];
      if ((now & bit) === (this.buttons & bit)) continue;
      changed = true;
      this.events.post((now & bit) ? change[1] : change[2], QubPage.flags(now), point);
    }
    this.buttons = now;
    if (now) this.canvas.setPointerCapture(e.pointerId);
    if (!changed && e.type === 'pointermove') {
      this.events.post(QubMessages.mouseMove, QubPage.flags(now), point);
    }
  }

  // Keys go to the topmost box, else to the menu, else to the window as the virtual-key
  // codes of the desktop (letters as upper-case codes), every auto-repeat included. The
  // function keys other than F10 also keep their meaning for the browser (reload, full
  // screen, ...).
  onKeyDown(e) {
    if (e.ctrlKey || e.metaKey) return;  // the browser's own shortcuts
    const browserKey = /^F([1-9]|1[12])$/.test(e.key);
    if (e.key !== 'Alt') this.altAlone = false;
    if (this.boxes.isOpen()) {
      this.boxes.key(e);
      if (!browserKey) e.preventDefault();
      return;
    }
    if (!this.frame) return;
    if (e.key === 'Alt') {
      this.altAlone = !e.repeat || this.altAlone;
      e.preventDefault();
      return;
    }
    if (this.menu.key(e)) {
      e.preventDefault();
      return;
    }
    this.events.post(QubMessages.keyDown, e.keyCode, 0);
    if (!browserKey) e.preventDefault();
  }

  // Alt pressed and let go alone selects the menu bar, or leaves it.
  onKeyUp(e) {
    if (e.key !== 'Alt' || !this.altAlone || this.boxes.isOpen() || !this.frame) return;
    this.altAlone = false;
    if (this.menu.isActive()) this.menu.close(); else this.menu.select(0);
    e.preventDefault();
  }

  listen(grip) {
    for (const type of ['pointerdown', 'pointermove', 'pointerup']) {
      this.canvas.addEventListener(type, (e) => this.onPointer(e));
    }
    this.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('keydown', (e) => this.onKeyDown(e));
    document.addEventListener('keyup', (e) => this.onKeyUp(e));
    // The size grip: dragging it sets the window's outer size.
    grip.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      grip.setPointerCapture(e.pointerId);
      const start = [e.clientX, e.clientY, this.frame.offsetWidth, this.frame.offsetHeight];
      const move = (m) => {
        this.frame.style.width = Math.max(120, start[2] + m.clientX - start[0]) + 'px';
        this.frame.style.height = Math.max(80, start[3] + m.clientY - start[1]) + 'px';
      };
      const end = () => {
        grip.removeEventListener('pointermove', move);
        grip.removeEventListener('pointerup', end);
      };
      grip.addEventListener('pointermove', move);
      grip.addEventListener('pointerup', end);
    });
  }

  // For the timing report of the tests.
  timings() {
    return {firstFrameMs: this.surface.firstFrameAt, firstShownMs: this.surface.firstShownAt,
            frameTimesMs: this.surface.frameTimes};
  }
}

Module.qubPage = new QubPage();

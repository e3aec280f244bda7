// The page around the program's window, which fills the browser's view: its caption and
// menu bar, the client canvas, the input that goes into the program's queue, the boxes, the
// touch keys and the storage links. The program reaches it as Module.qubPage.
// The desktop window's outer size when it opens: at that size the picture is the program's
// own, pixel for pixel.
const kQubOpeningOuter = 400;

class QubPage {
  constructor() {
    this.events = new QubEvents();
    this.menu = new QubMenu(this.events);
    this.boxes = new QubBoxes(this.events, this);
    this.storage = new QubStorage(this.events);
    this.pad = new QubPad(this.events, this);
    this.thinker = new QubThinker(this.events);
    this.surface = new QubSurface(this);
    this.touch = new QubTouch(
      (id, wParam, lParam) => this.events.post(id, wParam, lParam),
      (e) => this.pointer(e),
    );
    this.textFont = '13px "DejaVu Sans", sans-serif';
    this.buttons = 0; // the mouse buttons held, as the window last heard of them
    this.icons = new Map();
    this.title = '';
    this.scale = 1; // the display scale: CSS pixels to a pixel of the program's
    this.touchKeys = []; // the program's, before create
  }

  addTouchKey(name, face, label, code) {
    this.touchKeys.push({name, face, label, code});
  }

  create(folder, fileName) {
    this.storage.setPlaces(folder, fileName);
    const desk = document.getElementById('qub-desk');
    this.frame = document.createElement('div');
    this.frame.id = 'qub-window';
    const {caption, text} = qubCaption(() => this.events.post(QubMessages.close, 0, 0));
    this.captionText = text;
    const bar = document.createElement('div');
    bar.id = 'qub-menu-bar';
    this.menu.attach(bar);
    this.client = document.createElement('div');
    this.client.id = 'qub-client';
    this.canvas = document.createElement('canvas');
    this.canvas.setAttribute('role', 'img');
    this.canvas.tabIndex = 0; // the board, between the caption and the links
    this.client.append(this.canvas);
    const keys = qubTouchKeys(
      (id, wParam, lParam) => this.events.post(id, wParam, lParam),
      this.touchKeys,
    );
    this.pad.attach(this.client, keys);
    const links = document.createElement('div');
    links.id = 'qub-links';
    this.storage.createLinks(links);
    const body = document.createElement('div');
    body.id = 'qub-body';
    // The pad and the keys side by side, under the board or beside it.
    const controls = document.createElement('div');
    controls.id = 'qub-controls';
    this.controls = controls;
    controls.append(this.pad.area, keys);
    body.append(this.client, controls);
    this.frame.append(caption, bar, body, links);
    // What a screen reader speaks as the game goes: one line per event, in order.
    this.announcements = document.createElement('div');
    this.announcements.id = 'qub-announcements';
    this.announcements.setAttribute('role', 'log');
    this.announcements.setAttribute('aria-live', 'polite');
    this.announcements.setAttribute('aria-label', 'Game events');
    desk.append(this.frame, this.announcements);
    this.fitCanvas();
    new ResizeObserver(() => this.onResize()).observe(this.client);
    this.followPixelRatio();
    this.listen();
    this.showFavicon();
    qubInstallForOffline();
  }

  // The client area in the program's pixels: the canvas's CSS pixels divided by the display
  // scale, rounded up so that the program's client area covers the whole canvas.
  clientWidth() {
    return this.client ? this.programExtent(this.client.clientWidth) : 0;
  }

  clientHeight() {
    return this.client ? this.programExtent(this.client.clientHeight) : 0;
  }

  programExtent(css) {
    return this.scale === 1 ? css : Module._qub_program_extent(css, this.scale);
  }

  // The display scale, by the program's rule: 1 while the client area is no larger than the
  // page's window would leave it at the desktop window's opening size, larger beyond that,
  // and on a touch screen enough for the board to span most of it.
  displayScale() {
    const w = this.client.clientWidth;
    const h = this.client.clientHeight;
    if (!w || !h) return 1;
    let chromeWidth = this.frame.offsetWidth - w;
    let chromeHeight = this.frame.offsetHeight - h;
    // The desktop window has no pad or touch keys: where they take room below or beside the
    // board, the opening client is measured without them.
    const board = this.client.getBoundingClientRect();
    const band = this.controls.getBoundingClientRect();
    if (band.width > 0 && band.height > 0) {
      if (band.top >= board.bottom) chromeHeight -= band.bottom - board.bottom;
      else if (band.left >= board.right) chromeWidth -= band.right - board.right;
    }
    const coarse = window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
    return Module._qub_display_scale(
      w,
      h,
      kQubOpeningOuter - chromeWidth,
      kQubOpeningOuter - chromeHeight,
      coarse,
    );
  }

  // The canvas has a device pixel for each of its pixels, so nothing the browser scales; the
  // program's pixels are drawn at the display scale on top of the screen's pixel ratio.
  fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const w = this.client.clientWidth;
    const h = this.client.clientHeight;
    this.canvas.width = Math.max(1, Math.round(w * ratio));
    this.canvas.height = Math.max(1, Math.round(h * ratio));
    this.canvas.style.width = this.canvas.width / ratio + 'px';
    this.canvas.style.height = this.canvas.height / ratio + 'px';
    this.scale = this.displayScale();
    this.fitted = [w, h, ratio, this.scale];
  }

  // Every change of the client area reaches the window as the size message the desktop
  // sends; a new pixel ratio (the browser's zoom, another screen) gets a new back buffer.
  onResize() {
    if (!this.frame) return;
    const [fw, fh, ratio, scale] = this.fitted;
    const w = this.client.clientWidth;
    const h = this.client.clientHeight;
    if (
      fw === w &&
      fh === h &&
      ratio === (window.devicePixelRatio || 1) &&
      scale === this.displayScale()
    ) {
      return;
    }
    this.fitCanvas();
    this.events.post(QubMessages.size, 0, qubPointParam(this.clientWidth(), this.clientHeight()));
  }

  followPixelRatio() {
    const ratio = window.devicePixelRatio || 1;
    window.matchMedia(`(resolution: ${ratio}dppx)`).addEventListener(
      'change',
      () => {
        this.onResize();
        this.followPixelRatio();
      },
      {once: true},
    );
  }

  // The caption, the browser tab and the board's label all tell the window's title, which
  // the computer player uses as its status line; the program words the tab's and the
  // board's (shell/web/document_title.h, shell/board_name.h).
  setCaption(text, boardName, tabTitle) {
    if (!this.title) this.title = text;
    this.captionText.textContent = text;
    document.title = tabTitle;
    this.canvas.setAttribute('aria-label', boardName);
  }

  // The window is gone: the page says so and offers a fresh start, as a reload gives.
  destroyWindow() {
    this.frame.remove();
    this.frame = null;
    this.menu.close();
    const ended = document.createElement('div');
    ended.id = 'qub-ended';
    ended.setAttribute('role', 'alert');
    const text = document.createElement('p');
    text.textContent = `${this.title || 'QUB'} has ended.`;
    const again = qubButton('qub-button qub-default', 'Start QUB again', () =>
      window.location.reload(),
    );
    again.id = 'qub-start-again';
    ended.append(text, again);
    document.getElementById('qub-desk').append(ended);
    document.title = this.title || 'QUB';
    again.focus();
  }

  // The log keeps the latest lines only; a screen reader has spoken the older ones.
  announce(line) {
    const entry = document.createElement('p');
    entry.textContent = line;
    this.announcements.append(entry);
    while (this.announcements.childElementCount > 200) this.announcements.firstChild.remove();
  }

  // The tab shows the window's class icon, which the page carries, served or not.
  showFavicon() {
    const link = document.createElement('link');
    link.rel = 'icon';
    link.type = 'image/png';
    link.sizes = '32x32';
    link.href = this.iconUrl(QubIcons.app);
    document.head.append(link);
  }

  iconUrl(id) {
    if (!this.icons.has(id)) {
      const bytes = FS.readFile(`/icons/qub-${id}-32.png`);
      this.icons.set(id, URL.createObjectURL(new Blob([bytes], {type: 'image/png'})));
    }
    return this.icons.get(id);
  }

  // The position of a pointer event on the client area, in the program's pixels.
  pointer(e) {
    const box = this.canvas.getBoundingClientRect();
    const x = e.clientX - box.left;
    const y = e.clientY - box.top;
    if (this.scale === 1) return qubPointParam(Math.floor(x), Math.floor(y));
    return qubPointParam(
      Module._qub_program_coordinate(x, this.scale),
      Module._qub_program_coordinate(y, this.scale),
    );
  }

  static flags(buttons) {
    return (
      (buttons & 1 ? QubMessages.leftButtonFlag : 0) |
      (buttons & 2 ? QubMessages.rightButtonFlag : 0)
    );
  }

  // Button changes become button messages, one per button, as the desktop window sends them;
  // the browser reports a second button pressed during a drag as a move. Fingers go their
  // own way (touch.js).
  onPointer(e) {
    if (e.pointerType === 'touch') {
      this.onTouch(e);
      return;
    }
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
      this.events.post(now & bit ? change[1] : change[2], QubPage.flags(now), point);
    }
    this.buttons = now;
    if (now) this.canvas.setPointerCapture(e.pointerId);
    if (!changed && e.type === 'pointermove') {
      this.events.post(QubMessages.mouseMove, QubPage.flags(now), point);
    }
  }

  // Keys go to the topmost box, else to the window as the virtual-key codes of the desktop
  // (letters as upper-case codes), every auto-repeat included; Alt, F10 and keys with Alt
  // as the system's keys (the menu bar's). The function keys other than F10 also keep their
  // meaning for the browser (reload, full screen, ...).
  onKeyDown(e) {
    if (e.ctrlKey || e.metaKey) return; // the browser's own shortcuts
    const browserKey = /^F([1-9]|1[12])$/.test(e.key);
    if (this.boxes.isOpen()) {
      if (!this.boxes.key(e) && !browserKey) e.preventDefault();
      return;
    }
    if (!this.frame) return;
    // Enter or Space on a focused link or close box is that control's.
    const control = e.target instanceof Element && e.target.matches('a, button');
    if (control && (e.key === 'Enter' || e.key === ' ')) return;
    if (this.menu.key(e)) {
      e.preventDefault();
      return;
    }
    // Tab reaches the window as every key does, and also moves the focus on through the
    // page's controls, in their order on the page.
    if (!this.menu.active && this.pad.key(e)) return;
    this.events.post(QubMessages.keyDown, e.keyCode, 0);
    if (!browserKey && e.key !== 'Tab') e.preventDefault();
  }

  onKeyUp(e) {
    if (this.boxes.isOpen() || !this.frame) return;
    if (this.menu.keyUp(e)) e.preventDefault();
  }

  // While a box is open a finger neither starts anything nor turns the board; one lifted
  // then taps nothing, but a drag under way still ends, so the window holds no button.
  onTouch(e) {
    e.preventDefault();
    const boxOpen = this.boxes.isOpen();
    if (e.type === 'pointerdown') {
      if (boxOpen) return;
      this.canvas.setPointerCapture(e.pointerId);
      this.touch.down(e);
    } else if (e.type === 'pointermove') {
      if (!boxOpen) this.touch.move(e);
    } else {
      this.touch.up(e, e.type === 'pointercancel' || boxOpen);
    }
  }

  listen() {
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      this.canvas.addEventListener(type, (e) => this.onPointer(e));
    }
    this.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('keydown', (e) => this.onKeyDown(e));
    document.addEventListener('keyup', (e) => this.onKeyUp(e));
  }

  // For the timing report of the tests.
  timings() {
    return {
      firstFrameMs: this.surface.firstFrameAt,
      firstShownMs: this.surface.firstShownAt,
      frameTimesMs: this.surface.frameTimes,
    };
  }
}

// The program's icon ids (shell/resources/resource_ids.h).
const QubIcons = qubIds('QubIcons');

Module.qubPage = new QubPage();

// Modal boxes over the window: the message boxes (the program's title, one OK button) and the
// dialogs built from their templates in dialog units of the page's font. While one is open
// a veil covers the page and dims it, so the window and the links take no input; the
// keyboard goes to the topmost box. A screen reader finds a dialog named by its caption, a
// message box as an alert whose text it reads out, and the focus on the box's button. A box
// larger than the view (a small phone's) is shown scaled down to fit it, and refitted when
// the view changes.
class QubBoxes {
  constructor(events, page) {
    this.events = events;
    this.page = page;
    this.stack = []; // open boxes, topmost last: {element, onKey, fit}
    this.pending = null; // the dialog being built
    this.opened = 0; // boxes so far, for their elements' ids
    // The keys that end a box, by key code, as the program gives them
    // (shell/windows_behaviour/box_keys.h): a message box's, and a dialog's with its command.
    this.messageEndKeys = new Set();
    this.dialogKeys = new Map();
    addEventListener('resize', () => this.stack.forEach((open) => open.fit()));
  }

  isOpen() {
    return this.stack.length > 0;
  }

  // The topmost box's key. Tab moves the focus round its buttons, close box included, and
  // Enter or Space on a focused button is that button's. True when the browser is to do
  // what the key does by default (press the button).
  key(e) {
    const top = this.stack[this.stack.length - 1];
    if (!top) return false;
    const buttons = [...top.element.querySelectorAll('button')];
    if (e.key === 'Tab') {
      const at = buttons.indexOf(document.activeElement);
      const next = (at + (e.shiftKey ? buttons.length - 1 : 1)) % buttons.length;
      if (buttons.length > 0) buttons[at < 0 ? 0 : next].focus({preventScroll: true});
      return false;
    }
    if ((e.key === 'Enter' || e.key === ' ') && buttons.includes(document.activeElement)) {
      return true;
    }
    top.onKey(e);
    return false;
  }

  // A box with a caption bar and its close box. The first box dims the page; one over it
  // leaves the dimming as it is.
  frame(title, onClose) {
    const veil = document.createElement('div');
    veil.className = 'qub-veil';
    veil.classList.toggle('qub-dimmed', this.stack.length === 0);
    const box = document.createElement('div');
    box.className = 'qub-box';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    const {caption, text} = qubCaption(onClose);
    text.textContent = title;
    text.id = `qub-box-${++this.opened}-caption`;
    box.setAttribute('aria-labelledby', text.id);
    const body = document.createElement('div');
    body.className = 'qub-box-body';
    box.append(caption, body);
    veil.append(box);
    document.body.append(veil);
    return {veil, box, body};
  }

  // fit places the box in the view, now and whenever the view changes.
  push(element, onKey, fit) {
    this.stack.push({element, onKey, fit});
    fit();
  }

  pop() {
    const top = this.stack.pop();
    if (top) top.element.remove();
  }

  // Its end keys and the close box all end a message box; it has only OK. A key on the
  // focused OK can click it too: the box closes once.
  openMessage(caption, text) {
    let closed = false;
    const done = () => {
      if (closed) return;
      closed = true;
      this.pop();
      this.events.post(QubMessages.boxClosed, 0, 0);
    };
    const {veil, box, body} = this.frame(caption, done);
    box.classList.add('qub-message-box');
    box.setAttribute('role', 'alertdialog');
    const line = document.createElement('div');
    line.className = 'qub-message-text';
    line.textContent = text;
    line.id = `qub-box-${this.opened}-text`;
    box.setAttribute('aria-describedby', line.id);
    const ok = qubButton('qub-button qub-default', 'OK', done);
    const buttons = document.createElement('div');
    buttons.className = 'qub-message-buttons';
    buttons.append(ok);
    body.append(line, buttons);
    this.push(
      veil,
      (e) => {
        if (this.messageEndKeys.has(e.keyCode)) done();
      },
      () => this.centreOnWindow(box),
    );
    ok.focus({preventScroll: true});
  }

  // As a system box is centred on its owner window.
  centreOnWindow(box) {
    const owner = this.page.frame
      ? this.page.frame.getBoundingClientRect()
      : {left: 0, top: 0, width: innerWidth, height: innerHeight};
    QubBoxes.showInView(box, (width, height) => [
      owner.left + (owner.width - width) / 2,
      owner.top + (owner.height - height) / 2,
    ]);
  }

  // Whole in the view: a box wider or taller than the view is scaled down uniformly until
  // it fits, outline included, its layout and texts as they are. where(width, height) gives
  // the place of its corner for its size as shown; the box is then kept within the view.
  static showInView(box, where) {
    const outline = 1;
    // Measured at the view's corner, where a box sized by its content has the whole view.
    box.style.left = box.style.top = '0px';
    const width = box.offsetWidth;
    const height = box.offsetHeight;
    const scale = Math.min(
      1,
      innerWidth / (width + 2 * outline),
      innerHeight / (height + 2 * outline),
    );
    box.style.transform = scale < 1 ? `scale(${scale})` : '';
    const [left, top] = where(width * scale, height * scale);
    const within = (at, size, room) =>
      Math.max(
        outline * scale,
        Math.min(scale < 1 ? at : Math.round(at), room - (size + outline) * scale),
      );
    box.style.left = within(left, width, innerWidth) + 'px';
    box.style.top = within(top, height, innerHeight) + 'px';
  }

  // A dialog from its template, built in steps by the program: its font and controls, then
  // their places in pixels (shell/windows_behaviour/dialog_layout.h) until every text shows
  // whole, then shown over the window.
  beginDialog(id, title, fontFamily, pointSize) {
    const {veil, box, body} = this.frame(title, () => this.command(QubDialogIds.cancel));
    box.classList.add('qub-dialog');
    box.dataset.template = id;
    box.dataset.font = `${pointSize}pt ${fontFamily}`;
    const font = `${pointSize}pt "${fontFamily}", sans-serif`;
    body.style.font = font;
    body.style.position = 'relative';
    this.pending = {veil, box, body, font, controls: []};
  }

  // A font the page lacks measures as the generic family after it does.
  static fontAvailable(family) {
    const c = document.createElement('canvas').getContext('2d');
    const sample = 'mmmmmmmmmmlliWWw';
    return ['monospace', 'serif'].some((generic) => {
      c.font = `72px ${generic}`;
      const plain = c.measureText(sample).width;
      c.font = `72px "${family}", ${generic}`;
      return c.measureText(sample).width !== plain;
    });
  }

  // In whole pixels: the width of the 52 letters together, the font's height, and the width
  // of "x", which GDI takes for the average character (the page cannot read the font's own).
  fontMetrics() {
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = this.pending.font;
    const alphabet = measure.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
    return [
      Math.round(alphabet.width),
      Math.ceil(alphabet.fontBoundingBoxAscent + alphabet.fontBoundingBoxDescent),
      Math.round(measure.measureText('x').width),
    ];
  }

  addControl(kind, id, text, iconId) {
    let element;
    if (kind === QubControlKinds.icon) {
      element = document.createElement('img');
      element.className = 'qub-icon';
      element.src = this.page.iconUrl(iconId);
      element.dataset.icon = iconId;
    } else if (kind === QubControlKinds.staticText) {
      element = document.createElement('div');
      element.className = 'qub-static';
      element.textContent = text;
    } else if (kind === QubControlKinds.defaultButton) {
      element = qubButton('qub-button qub-default', text, () => this.command(id));
    } else {
      throw new Error(`The page has no control of kind ${kind}.`);
    }
    this.pending.body.append(element);
    this.pending.controls.push(element);
  }

  command(id) {
    this.events.post(QubMessages.dialogCommand, id, 0);
  }

  // The dialog's body (index -1) or a control at its place in pixels.
  place(index, x, y, width, height) {
    const element = index < 0 ? this.pending.body : this.pending.controls[index];
    if (index >= 0) {
      element.style.left = x + 'px';
      element.style.top = y + 'px';
    }
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }

  textsWhole(tabStop) {
    this.pending.body.style.tabSize = tabStop + 'px';
    return [...this.pending.body.querySelectorAll('.qub-static')].every(
      (e) => e.scrollHeight <= e.clientHeight && e.scrollWidth <= e.clientWidth,
    );
  }

  // Centred on the window, as the message boxes are, whatever the template's own place: on
  // a page that fills the view, its place from the client's corner would be far off the game.
  showDialog(widened) {
    const {veil, box, body} = this.pending;
    this.pending = null;
    body.dataset.widened = widened;
    this.push(
      veil,
      (e) => {
        if (this.dialogKeys.has(e.keyCode)) this.command(this.dialogKeys.get(e.keyCode));
      },
      () => this.centreOnWindow(box),
    );
    const button = body.querySelector('.qub-button');
    if (button) button.focus({preventScroll: true});
  }

  closeDialog() {
    this.pop();
  }
}

// A push button of the window and the boxes.
function qubButton(className, text, onClick) {
  const button = document.createElement('button');
  button.className = className;
  button.textContent = text;
  button.addEventListener('click', onClick);
  return button;
}

// The caption bar of the window and of every box: its text, then the close box.
function qubCaption(onClose) {
  const caption = document.createElement('div');
  caption.className = 'qub-caption';
  const text = document.createElement('span');
  text.className = 'qub-caption-text';
  const close = qubButton('qub-close-box', '\u00d7', onClose);
  close.setAttribute('aria-label', 'Close');
  close.title = 'Close';
  caption.append(text, close);
  return {caption, text};
}

// The kinds of a template's controls and the dialog commands
// (shell/resources/dialog_templates.h, shell/messages.h).
const QubControlKinds = qubIds('QubControlKinds');
const QubDialogIds = qubIds('QubDialogIds');

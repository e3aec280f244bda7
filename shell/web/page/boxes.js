// Modal boxes over the window: the message boxes (the program's title, one OK button) and the
// dialogs built from their templates in dialog units of the page's font. While one is open
// a veil covers the page, so the window and the links take no input; the keyboard goes to
// the topmost box.
class QubBoxes {
  constructor(events, page) {
    this.events = events;
    this.page = page;
    this.stack = [];  // open boxes, topmost last: {element, onKey}
    this.pending = null;  // the dialog being built
  }

  isOpen() {
    return this.stack.length > 0;
  }

  key(e) {
    const top = this.stack[this.stack.length - 1];
    if (top) top.onKey(e);
  }

  // A box with a caption bar and its close box, placed at (left, top) of the page.
  frame(title, onClose) {
    const veil = document.createElement('div');
    veil.className = 'qub-veil';
    const box = document.createElement('div');
    box.className = 'qub-box';
    box.setAttribute('role', 'dialog');
    const {caption, text} = qubCaption(onClose);
    text.textContent = title;
    const body = document.createElement('div');
    body.className = 'qub-box-body';
    box.append(caption, body);
    veil.append(box);
    document.body.append(veil);
    return {veil, box, body};
  }

  push(element, onKey) {
    this.stack.push({element, onKey});
  }

  pop() {
    const top = this.stack.pop();
    if (top) top.element.remove();
  }

  // Enter, Esc, Space and the close box all end a message box; it has only OK.
  openMessage(caption, text) {
    const done = () => {
      this.pop();
      this.events.post(QubMessages.boxClosed, 0, 0);
    };
    const {veil, box, body} = this.frame(caption, done);
    box.classList.add('qub-message-box');
    const line = document.createElement('div');
    line.className = 'qub-message-text';
    line.textContent = text;
    const ok = qubButton('qub-button qub-default', 'OK', done);
    const buttons = document.createElement('div');
    buttons.className = 'qub-message-buttons';
    buttons.append(ok);
    body.append(line, buttons);
    this.centreOnPage(box);
    this.push(veil, (e) => {
      if (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ') done();
    });
  }

  // As a system box is centred on the screen, so the window stays in sight around it.
  centreOnPage(box) {
    const left = (window.innerWidth - box.offsetWidth) / 2;
    const top = (window.innerHeight - box.offsetHeight) / 2;
    box.style.left = Math.max(0, Math.round(left)) + 'px';
    box.style.top = Math.max(0, Math.round(top)) + 'px';
  }

  // Where the page lacks the template's font, the substitute the program names stands in
  // for it, as on the desktop, and the dialog units follow that font.
  beginDialog(id, title, x, y, width, height, fontFamily, pointSize, substitute, substituteSize) {
    const own = QubBoxes.fontAvailable(fontFamily);
    this.pending = {id, title, x, y, width, height, controls: [],
                    fontFamily: own ? fontFamily : substitute,
                    pointSize: own ? pointSize : substituteSize};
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

  addControl(kind, id, x, y, width, height, text, iconId) {
    this.pending.controls.push({kind, id, x, y, width, height, text, iconId});
  }

  command(id) {
    this.events.post(QubMessages.dialogCommand, id, 0);
  }

  showDialog() {
    const t = this.pending;
    this.pending = null;
    const {veil, box, body} = this.frame(t.title, () => this.command(QubDialogIds.cancel));
    box.classList.add('qub-dialog');
    box.dataset.template = t.id;
    box.dataset.font = `${t.pointSize}pt ${t.fontFamily}`;
    const font = `${t.pointSize}pt "${t.fontFamily}", sans-serif`;
    body.style.font = font;
    body.style.position = 'relative';
    const texts = [];
    for (const c of t.controls) {
      let element;
      if (c.kind === QubControlKinds.icon) {
        element = document.createElement('img');
        element.className = 'qub-icon';
        element.src = this.page.iconUrl(c.iconId);
        element.dataset.icon = c.iconId;
      } else if (c.kind === QubControlKinds.staticText) {
        element = document.createElement('div');
        element.className = 'qub-static';
        element.textContent = c.text;
        texts.push(element);
      } else {
        element = qubButton('qub-button qub-default', c.text, () => this.command(c.id));
      }
      element.qubControl = c;
      body.append(element);
    }
    this.layout(t, body, font, texts);
    const frame = this.page.client.getBoundingClientRect();
    const units = body.qubUnits;
    box.style.left = Math.round(frame.left + units.x(t.x)) + 'px';
    box.style.top = Math.round(frame.top + units.y(t.y)) + 'px';
    this.push(veil, (e) => {
      if (e.key === 'Enter') this.command(QubDialogIds.ok);
      else if (e.key === 'Escape') this.command(QubDialogIds.cancel);
    });
  }

  // Windows' dialog units from the page's font: a quarter of the average width of the 52
  // letters, an eighth of the font's height. Should a text still be cut (the page lacks the
  // substitute too), the horizontal unit grows a pixel at a time until every text is whole.
  layout(t, body, font, texts) {
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = font;
    const alphabet = measure.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
    const height = Math.ceil(alphabet.fontBoundingBoxAscent + alphabet.fontBoundingBoxDescent);
    let baseX = Math.floor((Math.round(alphabet.width) / 26 + 1) / 2);
    const baseY = height;
    // Tab stops every eight average characters of the font itself, as DrawText expands them,
    // not of the base unit. The page cannot read the font's own figure; GDI defines it as the
    // width of "x", in whole pixels.
    const tabStop = 8 * Math.max(1, Math.round(measure.measureText('x').width));
    const mulDiv = (a, b, c) => Math.sign(a * b) * Math.floor((Math.abs(a * b) + c / 2) / c);
    for (let tries = 0; tries < 16; tries++) {
      const units = {x: (v) => mulDiv(v, baseX, 4), y: (v) => mulDiv(v, baseY, 8)};
      body.qubUnits = units;
      body.style.width = units.x(t.width) + 'px';
      body.style.height = units.y(t.height) + 'px';
      body.style.tabSize = tabStop + 'px';
      for (const element of body.children) {
        const c = element.qubControl;
        element.style.left = units.x(c.x) + 'px';
        element.style.top = units.y(c.y) + 'px';
        if (c.kind === QubControlKinds.icon) continue;
        element.style.width = units.x(c.width) + 'px';
        element.style.height = units.y(c.height) + 'px';
      }
      const cut = texts.some((e) => e.scrollHeight > e.clientHeight || e.scrollWidth > e.clientWidth);
      body.dataset.widened = tries;  // pixels the horizontal base unit grew by
      if (!cut) return;
      baseX += 1;
    }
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

// The caption bar of the window and of every box: its text, then the close box, which the
// keyboard never reaches.
function qubCaption(onClose) {
  const caption = document.createElement('div');
  caption.className = 'qub-caption';
  const text = document.createElement('span');
  text.className = 'qub-caption-text';
  const close = qubButton('qub-close-box', '\u00d7', onClose);
  close.tabIndex = -1;
  caption.append(text, close);
  return {caption, text};
}

// Filled in by the program at start-up from its own tables (shell/resources/dialog_templates.h).
const QubControlKinds = {};
const QubDialogIds = {};

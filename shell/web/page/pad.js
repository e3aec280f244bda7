// The pole pad: the sixteen poles as the ground seen from above, one cell per pole showing
// its balls bottom to top, laid out by the program as the board is turned (shell/pole_pad.h).
// A press on a cell marks its pole on the board; letting go on the cell plays the pole,
// letting go elsewhere plays nothing. From the keyboard the arrows move between cells and
// Enter or Space plays. The program draws nothing here: it says what each cell holds, and it
// turns a press into the click at the pole's point.
class QubPad {
  constructor(events, page) {
    this.events = events;
    this.page = page;
    this.cells = [];
    this.press = null; // {cell, pointerId, inside}
    this.focusedPole = -1; // the pole whose cell has (or last had) the focus
    this.client = [0, 0]; // the window procedure's client size, which the points are in
    this.area = document.createElement('div');
    this.area.id = 'qub-pad-area';
    this.status = document.createElement('div');
    this.status.id = 'qub-pad-status';
    this.grid = document.createElement('div');
    this.grid.id = 'qub-pad';
    this.grid.setAttribute('role', 'grid');
    this.grid.setAttribute('aria-label', 'Poles');
    this.grid.setAttribute('aria-describedby', this.status.id);
    for (let row = 0; row < 4; row++) {
      const line = document.createElement('div');
      line.setAttribute('role', 'row');
      line.className = 'qub-pad-row';
      for (let column = 0; column < 4; column++) line.append(this.makeCell(4 * row + column));
      this.grid.append(line);
    }
    this.cells[0].tabIndex = 0; // the one the Tab key reaches
    // The board in words, on request: beside the pad, or among the touch keys (follow).
    this.tell = qubButton('qub-button', 'Tell', () =>
      this.events.post(QubMessages.tellBoard, 0, 0),
    );
    this.tell.id = 'qub-pad-tell';
    this.tell.title = 'Tell the whole board';
    this.tell.setAttribute('aria-label', 'Tell the whole board');
    this.area.append(this.status, this.grid, this.tell);
    this.mark = document.createElement('div');
    this.mark.className = 'qub-pole-mark';
    this.mark.hidden = true;
  }

  makeCell(index) {
    const cell = document.createElement('div');
    cell.className = 'qub-pad-cell';
    cell.setAttribute('role', 'gridcell');
    cell.tabIndex = -1;
    cell.dataset.index = index;
    cell.dataset.pole = -1;
    const name = document.createElement('span');
    name.className = 'qub-pad-name';
    name.setAttribute('aria-hidden', 'true');
    const stack = document.createElement('span');
    stack.className = 'qub-pad-stack';
    stack.setAttribute('aria-hidden', 'true');
    for (let level = 0; level < 4; level++) {
      const ball = document.createElement('span');
      ball.className = 'qub-pad-ball';
      stack.append(ball);
    }
    cell.append(name, stack);
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      cell.addEventListener(type, (e) => this.onPointer(cell, e));
    }
    cell.addEventListener('focus', () => {
      this.focusedPole = Number(cell.dataset.pole);
      this.moveTabStop(cell);
    });
    this.cells.push(cell);
    return cell;
  }

  // The mark goes over the board, in the client area. Where the touch keys show, the Tell
  // button is the last of them, which keeps the pad's row as narrow as the pad.
  attach(client, keys) {
    client.append(this.mark);
    const coarse = window.matchMedia('(pointer: coarse)');
    const follow = () => (coarse.matches ? keys : this.area).append(this.tell);
    follow();
    coarse.addEventListener('change', follow);
  }

  // The program's picture of the pad, cell by cell in reading order.
  begin(status, clientWidth, clientHeight) {
    this.status.textContent = status;
    this.client = [clientWidth, clientHeight];
    this.focused = this.cells.indexOf(document.activeElement);
  }

  cell(index, pole, name, text, balls, point) {
    const cell = this.cells[index];
    cell.dataset.pole = pole;
    cell.setAttribute('aria-label', text);
    cell.querySelector('.qub-pad-name').textContent = name;
    const slots = cell.querySelectorAll('.qub-pad-ball');
    for (let level = 0; level < 4; level++) {
      slots[level].dataset.player = balls[level];
    }
    cell.point = point;
  }

  // A turned board moves the poles between cells: the focus stays with its pole.
  end() {
    if (this.focused >= 0) {
      const cell = this.cellOfPole(this.focusedPole);
      if (cell && cell !== document.activeElement) cell.focus({preventScroll: true});
    }
    if (this.press) this.showMark(this.press.inside ? this.press.cell : null);
  }

  cellOfPole(pole) {
    return this.cells.find((cell) => Number(cell.dataset.pole) === pole);
  }

  moveTabStop(cell) {
    for (const other of this.cells) other.tabIndex = other === cell ? 0 : -1;
  }

  // A ring on the board at the pole's point, or none.
  showMark(cell) {
    const point = cell && cell.point;
    const canvas = this.page.canvas.getBoundingClientRect();
    if (!point || !this.client[0] || !this.client[1]) {
      this.mark.hidden = true;
      for (const other of this.cells) other.classList.remove('qub-pressed');
      return;
    }
    for (const other of this.cells) other.classList.toggle('qub-pressed', other === cell);
    this.mark.hidden = false;
    this.mark.style.left = (point[0] * canvas.width) / this.client[0] + 'px';
    this.mark.style.top = (point[1] * canvas.height) / this.client[1] + 'px';
  }

  play(cell) {
    const pole = Number(cell.dataset.pole);
    if (pole >= 0) this.events.post(QubMessages.playPole, pole, 0);
  }

  static inside(cell, e) {
    const box = cell.getBoundingClientRect();
    return (
      e.clientX >= box.left &&
      e.clientX < box.right &&
      e.clientY >= box.top &&
      e.clientY < box.bottom
    );
  }

  // While a box is open the pad takes nothing, as the board does; a press under way ends
  // without playing.
  onPointer(cell, e) {
    e.preventDefault();
    const blocked = this.page.boxes.isOpen() || !this.page.frame;
    if (e.type === 'pointerdown') {
      if (blocked || this.press || e.button !== 0) return;
      cell.setPointerCapture(e.pointerId);
      this.press = {cell, pointerId: e.pointerId, inside: true};
      this.showMark(cell);
      return;
    }
    if (!this.press || this.press.pointerId !== e.pointerId) return;
    this.press.inside = QubPad.inside(cell, e);
    if (e.type === 'pointermove') {
      this.showMark(this.press.inside ? cell : null);
      return;
    }
    const played = e.type === 'pointerup' && this.press.inside && !blocked;
    this.press = null;
    this.showMark(null);
    if (played) this.play(cell);
  }

  // Keys on a focused cell or on the pad's button: true when the pad took the key (the
  // button's Enter and Space are the browser's, which click it).
  key(e) {
    if (document.activeElement && document.activeElement.id === 'qub-pad-tell') {
      return e.key === 'Enter' || e.key === ' ';
    }
    const index = this.cells.indexOf(document.activeElement);
    if (index < 0) return false;
    const steps = {ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowDown: [1, 0]};
    if (steps[e.key]) {
      const row = Math.min(3, Math.max(0, Math.floor(index / 4) + steps[e.key][0]));
      const column = Math.min(3, Math.max(0, (index % 4) + steps[e.key][1]));
      this.cells[4 * row + column].focus({preventScroll: true});
      e.preventDefault();
      return true;
    }
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      if (!e.repeat) this.play(this.cells[index]);
      return true;
    }
    return false;
  }
}

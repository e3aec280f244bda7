// The menu bar, built from the program's menu table: labels in the Windows notation ('&'
// before the access letter, a tab before the shortcut hint), greyed items, the accelerator
// table, and the keyboard mode: Alt or F10 selects the bar, Left and Right move along it,
// Down or Enter opens a menu, Up and Down move in it, Enter or an item's letter chooses,
// Esc goes back one step, Alt with a menu's letter opens that menu.
class QubMenu {
  constructor(events) {
    this.events = events;
    this.popups = [];  // {label, letter, title element, list element, items}
    this.accelerators = [];  // {character, commandId}
    this.bar = null;
    this.open = -1;    // the popup shown, or -1
    this.active = -1;  // the title selected in keyboard mode with no popup shown, or -1
    this.item = -1;    // the highlighted item of the open popup
  }

  static parse(label) {
    const [text, hint = ''] = label.split('\t');
    const at = text.indexOf('&');
    const shown = at < 0 ? text : text.slice(0, at) + text.slice(at + 1);
    const letter = at < 0 ? '' : text[at + 1].toLowerCase();
    return {shown, hint, letterAt: at, letter};
  }

  static labelElement(parsed) {
    const span = document.createElement('span');
    if (parsed.letterAt < 0) {
      span.textContent = parsed.shown;
    } else {
      const u = document.createElement('u');
      u.textContent = parsed.shown[parsed.letterAt];
      span.append(parsed.shown.slice(0, parsed.letterAt), u,
                  parsed.shown.slice(parsed.letterAt + 1));
    }
    return span;
  }

  attach(bar) {
    this.bar = bar;
    document.addEventListener('pointerdown', (e) => {
      if (this.isActive() && !this.bar.contains(e.target)) {
        this.close();
        e.stopPropagation();
        e.preventDefault();
      }
    }, true);
  }

  addPopup(label) {
    const parsed = QubMenu.parse(label);
    const title = document.createElement('div');
    title.className = 'qub-menu-title';
    title.append(QubMenu.labelElement(parsed));
    const list = document.createElement('div');
    list.className = 'qub-menu-popup';
    list.hidden = true;
    const index = this.popups.length;
    title.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (this.open === index) this.close(); else this.show(index, -1);
    });
    title.addEventListener('pointerenter', () => {
      if (this.open >= 0 && this.open !== index) this.show(index, -1);
    });
    title.append(list);
    this.bar.append(title);
    this.popups.push({parsed, title, list, items: []});
  }

  addItem(label, commandId) {
    const popup = this.popups[this.popups.length - 1];
    const parsed = QubMenu.parse(label);
    const row = document.createElement('div');
    row.className = 'qub-menu-item';
    row.dataset.command = commandId;
    const hint = document.createElement('span');
    hint.className = 'qub-menu-hint';
    hint.textContent = parsed.hint;
    row.append(QubMenu.labelElement(parsed), hint);
    const item = {parsed, row, commandId, enabled: true};
    const index = popup.items.length;
    row.addEventListener('pointerdown', (e) => e.stopPropagation());
    row.addEventListener('pointerenter', () => this.highlight(index));
    row.addEventListener('click', (e) => {
      e.stopPropagation();
      this.choose(item, 0);
    });
    popup.items.push(item);
    popup.list.append(row);
  }

  addAccelerator(character, commandId) {
    this.accelerators.push({character, commandId});
  }

  setEnabled(commandId, enabled) {
    for (const popup of this.popups) {
      for (const item of popup.items) {
        if (item.commandId !== commandId) continue;
        item.enabled = enabled;
        item.row.classList.toggle('qub-greyed', !enabled);
      }
    }
  }

  isActive() {
    return this.open >= 0 || this.active >= 0;
  }

  show(index, item) {
    this.close();
    this.open = index;
    const popup = this.popups[index];
    popup.title.classList.add('qub-selected');
    popup.list.hidden = false;
    this.highlight(item);
  }

  select(index) {
    this.close();
    this.active = index;
    this.popups[index].title.classList.add('qub-selected');
  }

  highlight(index) {
    if (this.open < 0) return;
    const items = this.popups[this.open].items;
    items.forEach((item, i) => item.row.classList.toggle('qub-highlight', i === index));
    this.item = index;
  }

  close() {
    for (const popup of this.popups) {
      popup.title.classList.remove('qub-selected');
      popup.list.hidden = true;
    }
    this.open = -1;
    this.active = -1;
    this.item = -1;
  }

  // A greyed item chooses nothing and leaves the menu open.
  choose(item, source) {
    if (!item.enabled) return;
    this.close();
    this.events.post(QubMessages.command, (source << 16) | item.commandId, 0);
  }

  // Alt with a character of the accelerator table: its command, with 1 in the high word.
  accelerator(e) {
    const found = this.accelerators.find((a) => a.character === e.key);
    if (!found) return false;
    this.close();
    this.events.post(QubMessages.command, (1 << 16) | found.commandId, 0);
    return true;
  }

  popupWithLetter(letter) {
    return this.popups.findIndex((p) => p.parsed.letter === letter);
  }

  // A key while the window has the keyboard. True when the menu took it.
  key(e) {
    const count = this.popups.length;
    const letter = e.key.length === 1 ? e.key.toLowerCase() : '';
    if (e.altKey && e.key !== 'Alt') {
      if (this.accelerator(e)) return true;
      const index = this.popupWithLetter(letter);
      if (index >= 0) this.show(index, 0);
      return true;  // Alt combinations are the system's keys, never the window's
    }
    if (e.key === 'F10') {
      if (this.isActive()) this.close(); else this.select(0);
      return true;
    }
    if (this.open >= 0) {
      const items = this.popups[this.open].items;
      if (e.key === 'Escape') this.select(this.open);
      else if (e.key === 'ArrowDown') this.highlight((this.item + 1) % items.length);
      else if (e.key === 'ArrowUp') this.highlight((this.item + items.length - 1) % items.length);
      else if (e.key === 'ArrowRight') this.show((this.open + 1) % count, 0);
      else if (e.key === 'ArrowLeft') this.show((this.open + count - 1) % count, 0);
      else if (e.key === 'Enter' && this.item >= 0) this.choose(items[this.item], 0);
      else if (letter) {
        const item = items.find((i) => i.parsed.letter === letter);
        if (item) this.choose(item, 0);
      }
      return true;
    }
    if (this.active >= 0) {
      if (e.key === 'Escape') this.close();
      else if (e.key === 'ArrowRight') this.select((this.active + 1) % count);
      else if (e.key === 'ArrowLeft') this.select((this.active + count - 1) % count);
      else if (e.key === 'ArrowDown' || e.key === 'ArrowUp' || e.key === 'Enter') {
        this.show(this.active, 0);
      } else if (letter) {
        const index = this.popupWithLetter(letter);
        if (index >= 0) this.show(index, 0);
      }
      return true;
    }
    return false;
  }
}

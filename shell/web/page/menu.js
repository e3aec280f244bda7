// The menu bar, built from the program's menu table: labels in the Windows notation ('&'
// before the access letter, a tab before the shortcut hint) and greyed items. The program
// runs the bar (shell/windows_behaviour/menu_keyboard.h): the page draws what it says and
// hands it the keys Windows gives the system (Alt, F10, Alt with a key) and the pointer on
// the bar.
class QubMenu {
  constructor(events) {
    this.events = events;
    this.popups = []; // {parsed, title element, list element, items}
    this.bar = null;
    this.active = false; // as last drawn: a title selected, or its menu open
    this.returnFocus = null; // what had the focus before the bar took it
  }

  static parse(label) {
    const [text, hint = ''] = label.split('\t');
    const at = text.indexOf('&');
    const shown = at < 0 ? text : text.slice(0, at) + text.slice(at + 1);
    return {shown, hint, letterAt: at};
  }

  static labelElement(parsed) {
    const span = document.createElement('span');
    if (parsed.letterAt < 0) {
      span.textContent = parsed.shown;
    } else {
      const u = document.createElement('u');
      u.textContent = parsed.shown[parsed.letterAt];
      span.append(
        parsed.shown.slice(0, parsed.letterAt),
        u,
        parsed.shown.slice(parsed.letterAt + 1),
      );
    }
    return span;
  }

  pointer(action, index) {
    this.events.post(QubMessages.menuPointer, action, index);
  }

  // A press anywhere off the bar while it is active only closes it.
  attach(bar) {
    this.bar = bar;
    bar.setAttribute('role', 'menubar');
    bar.setAttribute('aria-label', 'Menu');
    document.addEventListener(
      'pointerdown',
      (e) => {
        if (this.active && !this.bar.contains(e.target)) {
          this.pointer(QubMenuPointer.pressElsewhere, 0);
          e.stopPropagation();
          e.preventDefault();
        }
      },
      true,
    );
  }

  addPopup(label) {
    const parsed = QubMenu.parse(label);
    const title = document.createElement('div');
    title.className = 'qub-menu-title';
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'menu');
    title.setAttribute('aria-expanded', 'false');
    title.setAttribute('aria-label', parsed.shown);
    title.tabIndex = -1;
    title.append(QubMenu.labelElement(parsed));
    const list = document.createElement('div');
    list.className = 'qub-menu-popup';
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', parsed.shown);
    list.hidden = true;
    const index = this.popups.length;
    title.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      this.pointer(QubMenuPointer.pressTitle, index);
    });
    title.addEventListener('pointerenter', () => this.pointer(QubMenuPointer.enterTitle, index));
    title.append(list);
    this.bar.append(title);
    this.popups.push({parsed, title, list, items: []});
  }

  // kind: QubItemKinds.check or .radio for an item that shows a mark, anything else for a
  // plain one; radio items next to each other are one group.
  addItem(label, commandId, kind = 0, checked = false) {
    const popup = this.popups[this.popups.length - 1];
    const parsed = QubMenu.parse(label);
    const row = document.createElement('div');
    row.className = 'qub-menu-item';
    const marked = kind === QubItemKinds.check || kind === QubItemKinds.radio;
    row.setAttribute(
      'role',
      kind === QubItemKinds.radio
        ? 'menuitemradio'
        : kind === QubItemKinds.check
          ? 'menuitemcheckbox'
          : 'menuitem',
    );
    if (kind === QubItemKinds.radio) row.classList.add('qub-radio');
    row.setAttribute('aria-label', parsed.shown);
    if (parsed.hint) row.setAttribute('aria-keyshortcuts', parsed.hint);
    row.dataset.command = commandId;
    row.tabIndex = -1;
    const hint = document.createElement('span');
    hint.className = 'qub-menu-hint';
    hint.textContent = parsed.hint;
    hint.setAttribute('aria-hidden', 'true');
    row.append(QubMenu.labelElement(parsed), hint);
    const index = popup.items.length;
    const item = {row, commandId, radio: kind === QubItemKinds.radio, group: index};
    if (item.radio && index > 0 && popup.items[index - 1].radio) {
      item.group = popup.items[index - 1].group;
    }
    row.addEventListener('pointerdown', (e) => e.stopPropagation());
    row.addEventListener('pointerenter', () => this.pointer(QubMenuPointer.enterItem, index));
    row.addEventListener('click', (e) => {
      e.stopPropagation();
      this.pointer(QubMenuPointer.clickItem, index);
    });
    popup.items.push(item);
    popup.list.append(row);
    if (marked) QubMenu.mark(row, checked);
  }

  static mark(row, checked) {
    row.classList.toggle('qub-checked', checked);
    row.setAttribute('aria-checked', String(checked));
  }

  // A checked radio item unchecks the rest of its group.
  setChecked(commandId, checked) {
    for (const popup of this.popups) {
      const found = popup.items.find((item) => item.commandId === commandId);
      if (!found) continue;
      if (found.radio && checked) {
        for (const other of popup.items) {
          if (other.radio && other.group === found.group) QubMenu.mark(other.row, false);
        }
      }
      QubMenu.mark(found.row, checked);
    }
  }

  setEnabled(commandId, enabled) {
    for (const popup of this.popups) {
      for (const item of popup.items) {
        if (item.commandId !== commandId) continue;
        item.row.classList.toggle('qub-greyed', !enabled);
        item.row.setAttribute('aria-disabled', String(!enabled));
      }
    }
  }

  // The title selected (-1 none), its menu open or not, the item highlighted (-1 none).
  // The focus follows the highlight, so that a screen reader says each title and item; it
  // goes back where it was when the bar is left, unless a box has taken it meanwhile.
  show(selected, open, highlighted) {
    const wasActive = this.active;
    this.active = selected >= 0;
    let focus = null;
    this.popups.forEach((popup, i) => {
      const shown = open && i === selected;
      popup.title.classList.toggle('qub-selected', i === selected);
      popup.title.setAttribute('aria-expanded', String(shown));
      popup.list.hidden = !shown;
      if (i === selected) focus = popup.title;
      popup.items.forEach((item, j) => {
        item.row.classList.toggle('qub-highlight', shown && j === highlighted);
        if (shown && j === highlighted) focus = item.row;
      });
    });
    const inBar = this.bar && this.bar.contains(document.activeElement);
    if (this.active && !wasActive && !inBar) this.returnFocus = document.activeElement;
    if (focus) {
      focus.focus({preventScroll: true});
    } else if (!this.active && inBar) {
      const back = this.returnFocus;
      this.returnFocus = null;
      if (back && back.isConnected && back !== document.body) back.focus({preventScroll: true});
      else document.activeElement.blur();
    }
  }

  // Drawn closed, as when the window goes.
  close() {
    this.show(-1, false, -1);
  }

  // Alt, F10 and keys pressed with Alt are the system's: the program gets them as such, with
  // the character a key with Alt types. True when the key was one of them.
  key(e) {
    if (e.key !== 'Alt' && e.key !== 'F10' && !e.altKey) return false;
    this.events.post(QubMessages.sysKeyDown, e.keyCode, e.repeat ? 1 << 30 : 0);
    if (e.altKey && e.key.length === 1) {
      this.events.post(QubMessages.sysChar, e.key.charCodeAt(0), 0);
    }
    return true;
  }

  keyUp(e) {
    if (e.key !== 'Alt') return false;
    this.events.post(QubMessages.sysKeyUp, e.keyCode, 0);
    return true;
  }
}

// What the pointer did on the bar (shell/web/web_events.h), and the kinds of the items that
// show a mark (shell/resources/menu_table.h).
const QubMenuPointer = qubIds('QubMenuPointer');
const QubItemKinds = qubIds('QubItemKinds');

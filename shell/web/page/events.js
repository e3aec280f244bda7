// The page's events on their way to the program: each is [message id, wParam, lParam] as the
// window procedure takes it. The program takes them when it waits; until then they queue
// here. Nothing here calls into the program.
class QubEvents {
  constructor() {
    this.queue = [];
    this.waiter = null;
    this.timers = new Map();
  }

  post(id, wParam, lParam) {
    this.queue.push([id >>> 0, wParam >>> 0, lParam >>> 0]);
    if (this.waiter) {
      const wake = this.waiter;
      this.waiter = null;
      wake();
    }
  }

  // Resolves with up to capacity events once there is at least one.
  async take(capacity) {
    while (this.queue.length === 0) {
      await new Promise((resolve) => {
        this.waiter = resolve;
      });
    }
    return this.queue.splice(0, capacity);
  }

  startTimer(id, intervalMs) {
    this.stopTimer(id);
    this.timers.set(
      id,
      setInterval(() => this.post(QubMessages.timer, id, 0), intervalMs),
    );
  }

  stopTimer(id) {
    if (!this.timers.has(id)) return;
    clearInterval(this.timers.get(id));
    this.timers.delete(id);
  }
}

// The program's ids, in tables the scripts declare by name with qubIds. The page holds no
// value of its own: the program fills each table by its name at start-up
// (shell/web/page_ids.cpp), before it builds the page.
const kQubIdTables = new Map();

function qubIds(name) {
  const table = {};
  kQubIdTables.set(name, table);
  return table;
}

function qubDefineId(tableName, name, value) {
  const table = kQubIdTables.get(tableName);
  if (!table) throw new Error(`The page has no id table ${tableName}.`);
  table[name] = value;
}

// The message ids and mouse flags the page sends (shell/messages.h, shell/web/web_events.h).
const QubMessages = qubIds('QubMessages');

// A mouse position as the window procedure reads it: x in the low 16 bits, y in the high.
function qubPointParam(x, y) {
  return ((y & 0xffff) << 16) | (x & 0xffff);
}

// The search levels thinking in a worker, so that the page keeps drawing and turning the
// board while they do: the worker's script (the search compiled on its own) is part of the
// page, and its answer goes to the program as an event, [computerThought, pole, ticket].
class QubThinker {
  constructor(events) {
    this.events = events;
    this.worker = undefined; // made at the first question; null where none can be made
    this.lastMs = null; // how long the worker took over its last answer
  }

  start() {
    if (this.worker !== undefined) return this.worker;
    this.worker = null;
    if (typeof Worker === 'undefined' || typeof kQubThinkerScript === 'undefined') return null;
    try {
      const url = URL.createObjectURL(new Blob([kQubThinkerScript], {type: 'text/javascript'}));
      this.worker = new Worker(url);
      this.worker.onmessage = (e) => {
        this.lastMs = e.data.ms;
        this.events.post(QubMessages.computerThought, e.data.pole & 0xffff, e.data.ticket);
      };
    } catch (e) {
      this.worker = null;
    }
    return this.worker;
  }

  // True when the worker took the question; false leaves it to the program itself.
  think(cells, player, level, ticket) {
    const worker = this.start();
    if (!worker) return false;
    worker.postMessage({cells: Int32Array.from(cells), player, level, ticket});
    return true;
  }
}

"""The time of a search level's decision in the page's worker against the same decision
natively, qub-engine on this machine: over the positions of a game qub-engine plays with
itself (Strong against Expert, at most PLIES moves), each position decided at Strong and at
Expert, once the worker has started (its first question starts it). Reported by
timing_report.py, not asserted.

QUB_ENGINE names the native qub-engine (default build/engine/qub-engine).
"""
import os
import subprocess
import time

ENGINE = os.path.abspath(os.environ.get("QUB_ENGINE", "build/engine/qub-engine"))
PLIES = 16
LEVELS = {"strong": 1, "expert": 2}  # as the worker counts them (EngineLevel)


class NativeEngine:
    def __init__(self):
        self.process = subprocess.Popen([ENGINE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def decide(self, moves, level):
        """The pole and the milliseconds from the go to its answer."""
        position = "position startpos" + (" moves " + " ".join(map(str, moves)) if moves else "")
        self.process.stdin.write(position + "\n")
        started = time.perf_counter()
        self.process.stdin.write(f"go level {level}\n")
        while True:
            line = self.process.stdout.readline().split()
            if line and line[0] == "bestmove":
                break
        ms = (time.perf_counter() - started) * 1000
        return (None if line[1] == "none" else int(line[1])), ms

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.wait(timeout=10)


def cells_of(moves):
    """The 64 cells, flat index 16 x + 4 y + z, of the poles played from the start."""
    cells = [0] * 64
    for ply, pole in enumerate(moves):
        x, y = pole % 4, pole // 4
        z = next(z for z in range(4) if cells[16 * x + 4 * y + z] == 0)
        cells[16 * x + 4 * y + z] = 1 + ply % 2
    return cells


WORKER_DECIDES = """const [cells, player, level, done] = arguments;
    const worker = Module.qubPage.thinker.start();
    const before = worker.onmessage;
    const started = performance.now();
    worker.onmessage = (e) => {
      worker.onmessage = before;
      done([e.data.pole, e.data.ms, performance.now() - started]);
    };
    worker.postMessage({cells, player, level, ticket: 0});"""


def measure(page):
    """[(level, native ms, worker ms, worker round trip ms, same pole)] over the positions."""
    if not os.path.exists(ENGINE):
        return None
    engine = NativeEngine()
    try:
        moves, positions = [], []
        for ply in range(PLIES):
            positions.append(list(moves))
            pole, _ = engine.decide(moves, "strong" if ply % 2 == 0 else "expert")
            if pole is None:
                break
            moves.append(pole)
        page.driver.set_script_timeout(60)
        # The first question also starts the worker and compiles its WebAssembly, once a page.
        page.driver.execute_async_script(WORKER_DECIDES, cells_of([]), 1, LEVELS["strong"])
        rows = []
        for position in positions:
            for level, number in LEVELS.items():
                pole, native = engine.decide(position, level)
                answer = page.driver.execute_async_script(WORKER_DECIDES, cells_of(position),
                                                          1 + len(position) % 2, number)
                same = answer[0] == (-1 if pole is None else pole)
                rows.append((level, native, answer[1], answer[2], same))
        return rows
    finally:
        engine.close()

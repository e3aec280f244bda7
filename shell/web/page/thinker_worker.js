// The worker's side of the page's thinker (thinker.js): each message is a question
// {cells, player, level, ticket}, answered with {pole, ticket, ms} once the search is done.
// Questions that come before the module is ready wait for it.
const qubQuestions = [];
let qubReady = false;

function qubAnswer(question) {
  const started = performance.now();
  const cells = Module._malloc(64 * 4);
  Module.HEAP32.set(question.cells, cells >> 2);
  const pole = Module._qub_think(cells, question.player, question.level);
  Module._free(cells);
  postMessage({pole, ticket: question.ticket, ms: performance.now() - started});
}

function qubStart() {
  qubReady = true;
  qubQuestions.splice(0).forEach(qubAnswer);
}

// The runtime may have finished starting before this part of the script runs.
if (Module.calledRun) qubStart();
else Module.onRuntimeInitialized = qubStart;

onmessage = (e) => {
  if (qubReady) qubAnswer(e.data);
  else qubQuestions.push(e.data);
};

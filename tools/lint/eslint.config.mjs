// ESLint on the page's scripts (tools/lint-scripts.sh). The build joins most of them into one
// script ahead of Emscripten's runtime (emcc --pre-js, the page_scripts of
// shell/web/CMakeLists.txt), so each of those may use what the others declare at the top
// level, and the runtime's Module, FS and IDBFS. The list and the names are read from the
// build and the scripts themselves, so that a new script, class or table needs no entry here.
// The service worker (sw.js) runs on its own; so does the thinker's worker script
// (thinker_worker.js, joined to the search's own runtime), whose text the build hands the page
// as kQubThinkerScript.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import js from '@eslint/js';
import globals from 'globals';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = 'shell/web/page';
const runtime = {
  Module: 'readonly',
  FS: 'readonly',
  IDBFS: 'readonly',
  kQubThinkerScript: 'readonly',
};

function read(file) {
  return fs.readFileSync(path.join(root, file), 'utf8');
}

const build = read('shell/web/CMakeLists.txt').match(/set\(page_scripts\s+([^)]*)\)/);
if (!build) throw new Error('no page_scripts list in shell/web/CMakeLists.txt');
const joined = build[1].trim().split(/\s+/);

const declared = new Map(
  joined.map((file) => [
    file,
    [...read(`${pageDir}/${file}`).matchAll(/^(?:class|function|const|let|var)\s+([\w$]+)/gm)].map(
      (m) => m[1],
    ),
  ]),
);

// What one joined script sees of the others: their top-level names (its own it declares).
function namesBesides(file) {
  const names = {...runtime};
  for (const [other, list] of declared) {
    if (other !== file) for (const name of list) names[name] = 'readonly';
  }
  return names;
}

export default [
  js.configs.recommended,
  {
    files: [`${pageDir}/*.js`],
    languageOptions: {ecmaVersion: 2022, sourceType: 'script', globals: {...globals.browser}},
    rules: {
      // A top-level name is there for the other scripts; a caught error may go unnamed.
      'no-unused-vars': ['error', {vars: 'local', caughtErrors: 'none'}],
    },
  },
  ...joined.map((file) => ({
    files: [`${pageDir}/${file}`],
    languageOptions: {globals: namesBesides(file)},
  })),
  {
    files: [`${pageDir}/sw.js`],
    languageOptions: {globals: {...globals.serviceworker}},
  },
  {
    files: [`${pageDir}/thinker_worker.js`],
    languageOptions: {globals: {...globals.worker, Module: 'readonly'}},
  },
  {
    files: ['tools/**/*.mjs'],
    languageOptions: {ecmaVersion: 2022, sourceType: 'module', globals: {...globals.node}},
  },
];

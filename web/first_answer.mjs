// Run by the build: the page's first answer, worked out once by the module the page holds, so that
// a new visitor sees the results of the form's first values as soon as the page paints.
//   node web/first_answer.mjs MODULE.js OUTPUT.json
// Writes {"form": the form's lists and first values, "query": what the form asks with them,
// "answer": the text the library computes for that}. The page uses the answer only where its own
// form asks the same, and its tests check it against the module's own.
import {readFileSync, renameSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, resolve} from 'node:path';

const [modulePath, outputPath] = process.argv.slice(2).map((path) => resolve(path));
if (!modulePath || !outputPath) {
  console.error('usage: node web/first_answer.mjs MODULE.js OUTPUT.json');
  process.exit(2);
}
// The module is a CommonJS script beside its .wasm, whatever package it happens to sit in.
const exports = {};
const module = {exports};
new Function('module', 'exports', 'require', '__filename', '__dirname', readFileSync(modulePath, 'utf8'))(
  module, exports, createRequire(modulePath), modulePath, dirname(modulePath));
// The WebAssembly is handed over as the page's worker hands it, so that the module fetches nothing.
const wasm = readFileSync(modulePath.replace(/\.js$/, '.wasm'));
const engine = await module.exports({
  instantiateWasm: (imports, receive) => {
    WebAssembly.instantiate(wasm, imports).then(({instance, module}) => receive(instance, module));
    return {};
  },
});

const formText = engine.form();
const form = JSON.parse(formText);
// What the page's form holds before anything is typed: an astable circuit, parts to find, no
// diode, every field at its first value (each list has one) and no parts on hand.
const query = {mode: 'astable', analyse: false, diode: false};
for (const id of Object.keys(form.titles))
  if (!id.endsWith('_parts')) query[id] = form.defaults[id] ?? '';
const answer = engine.compute(JSON.stringify(query));
if (!JSON.parse(answer).rows) throw new Error(`the form's first values found no results: ${answer}`);
const part = `${outputPath}.${process.pid}.part`;
// The answer stays the library's text, read by the page as it reads the module's. Its "Ω" and
// "µ" are written as escapes: a page of ASCII alone is read a byte a character, the WebAssembly's
// text in it too, where one such letter makes the browser hold all of it in two.
const ascii = (json) => json.replace(/[\u0080-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
writeFileSync(part, ascii(JSON.stringify({form: JSON.parse(formText), query, answer})));
renameSync(part, outputPath);

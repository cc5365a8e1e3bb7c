// The page's script files in their one order (web/CMakeLists.txt's
// page_scripts), each using only what the files before it define: no name
// declared at the top of a file is used by a file before it, and no name is
// declared twice.
//   node pagescripts_test.mjs FILE...   (in the build's order)
import { readFileSync } from 'node:fs';
import path from 'node:path';

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error('usage: node pagescripts_test.mjs FILE...');
  process.exit(2);
}
// Without comments and strings, so that mostly code is searched (a template
// literal is left whole: its ${...} are code).
const code = (text) => text.replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\//g, ' ')
  .replace(/'(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*"/g, "''");
// The names a file declares at its top level (lines that start unindented).
function declared(text) {
  const names = [];
  for (const [, kind, rest] of text.matchAll(/^(const|let|var|function|async function|class)\s+([^\n=(]*)/gm)) {
    if (rest.trim().startsWith('{') || rest.trim().startsWith('[')) {
      // A destructuring: its names are the bindings, after any "key:".
      const pattern = text.slice(text.indexOf(rest)).match(/^[{[]([\s\S]*?)[}\]]\s*=/)?.[1] ?? '';
      for (const part of pattern.split(','))
        if (part.trim()) names.push(part.split(':').pop().split('=')[0].trim());
    } else {
      names.push(rest.trim().split(/[\s,;]/)[0]);
    }
    void kind;
  }
  return names.filter(Boolean);
}
// The names a file binds anywhere, inner scopes included (parameters, inner
// declarations): a use of such a name in that file may be its own.
function bound(text) {
  const names = new Set();
  const add = (list) => {
    for (const part of list.replace(/[{}[\]]/g, ',').split(','))
      if (part.trim()) names.add(part.split(':').pop().split('=')[0].replace('...', '').trim());
  };
  for (const [, name] of text.matchAll(/\b(?:const|let|var|function|class)\s+([\w$]+)/g)) names.add(name);
  for (const [, list] of text.matchAll(/\b(?:const|let|var)\s+([{[][^=]*?[}\]])\s*=/g)) add(list);
  for (const [, list] of text.matchAll(/function\s*[\w$]*\s*\(([^)]*)\)/g)) add(list);
  for (const [, list] of text.matchAll(/\(([^()]*)\)\s*=>/g)) add(list);
  for (const [, name] of text.matchAll(/([\w$]+)\s*=>/g)) names.add(name);
  for (const [, name] of text.matchAll(/catch\s*\(([\w$]+)\)/g)) names.add(name);
  return names;
}
const sources = files.map((f) => {
  const text = code(readFileSync(f, 'utf8'));
  return { file: path.basename(f), text, bound: bound(text) };
});
const owner = new Map();
let failures = 0;
for (const [index, { file, text }] of sources.entries())
  for (const name of declared(text)) {
    if (owner.has(name)) {
      console.log(`not ok - ${name} is declared in ${sources[owner.get(name)].file} and again in ${file}`);
      ++failures;
    }
    owner.set(name, index);
  }
// A use: the name alone, not a property (".name") nor an object's key ("name:").
for (const [name, index] of owner)
  for (const { file, text, bound: own } of sources.slice(0, index))
    if (!own.has(name) && new RegExp(`(?<![\\w$.])${name.replace(/\$/g, '\\$')}(?![\\w$]|\\s*:)`).test(text)) {
      console.log(`not ok - ${file} uses ${name}, which ${sources[index].file} declares after it`);
      ++failures;
    }
console.log(failures === 0 ? `ok - ${files.length} files, ${owner.size} names, each used only after its file`
                           : `${failures} names used before their file`);
process.exit(failures === 0 ? 0 : 1);

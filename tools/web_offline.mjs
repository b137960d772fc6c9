// Writes the page's service worker for one build: DIR/sw.js from its template, with the list
// of the page's files to keep offline and a version that is a digest of their bytes, so that
// a changed file makes a new worker with a cache of its own (backends/web/page/sw.js).
//
//   node tools/web_offline.mjs TEMPLATE DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [template, dir] = process.argv.slice(2);
if (!template || !dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('usage: node tools/web_offline.mjs TEMPLATE DIR (DIR holding the built page)');
  process.exit(2);
}
// Every file the page fetches: not the compressed copies (the same bytes, sent another way),
// not the worker itself, nothing half written.
const kept = (name) => !/\.(gz|br|tmp)$/.test(name) && name !== 'sw.js' && fs.statSync(path.join(dir, name)).isFile();
const names = fs.readdirSync(dir).filter(kept).sort();
const digest = crypto.createHash('sha256');
for (const name of names) {
  digest.update(name + '\0');
  digest.update(fs.readFileSync(path.join(dir, name)));
}
// The page is fetched as the folder ("./"): the same answer as index.html.
const files = ['./', ...names.filter((n) => n !== 'index.html')];
const text = fs.readFileSync(template, 'utf8')
  .replace("'@VERSION@'", JSON.stringify(digest.digest('hex').slice(0, 16)))
  .replace('@FILES@', JSON.stringify(files));
const out = path.join(dir, 'sw.js');
if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== text) {
  fs.writeFileSync(out + '.tmp', text);
  fs.renameSync(out + '.tmp', out);
}

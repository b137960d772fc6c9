// Writes the precompressed copies of the web page's files, for a server to send as they are.
//
//   node tools/compress_web.mjs DIR
//
// Beside each file of DIR (not below it, and not the PNG icons) it writes FILE.gz (gzip at level 9) and FILE.br (brotli
// at its best quality), and removes copies whose file is gone. A copy newer than its file is
// kept, so a rebuild compresses only what changed. Node's own zlib does both: the web build
// needs Node already. tools/serve_web.py sends the copy the browser accepts.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const SUFFIXES = ['.gz', '.br'];

function fresh(src, dst) {
  return fs.existsSync(dst) && fs.statSync(dst).mtimeMs >= fs.statSync(src).mtimeMs;
}

// Written whole under another name, then renamed: a server never sends half a copy.
function write(file, data) {
  fs.writeFileSync(file + '.tmp', data);
  fs.renameSync(file + '.tmp', file);
}

const dir = process.argv[2];
if (process.argv.length !== 3 || !fs.existsSync(dir) || !fs.statSync(dir).isDirectory()) {
  console.error('usage: node tools/compress_web.mjs DIR');
  process.exit(2);
}
const names = new Set(fs.readdirSync(dir));
for (const name of [...names].sort()) {
  const file = path.join(dir, name);
  if (SUFFIXES.some((s) => name.endsWith(s))) {
    if (!names.has(name.slice(0, -3))) fs.rmSync(file);
    continue;
  }
  // A PNG is compressed already: a copy would weigh the same.
  if (name.endsWith('.tmp') || name.endsWith('.png') || !fs.statSync(file).isFile()) continue;
  if (fresh(file, file + '.gz') && fresh(file, file + '.br')) continue;
  const data = fs.readFileSync(file);
  write(file + '.gz', zlib.gzipSync(data, { level: 9 }));
  write(file + '.br', zlib.brotliCompressSync(data, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
    },
  }));
}

// Serves the browser build (a folder with index.html, fistfall.js, .wasm and .data) over HTTP:
//   node scripts/web-server.mjs [FOLDER] [--host HOST] [--port PORT]
// Binds to localhost unless told otherwise (--host 0.0.0.0 lets a phone on the same network play).
// Files are sent compressed when the browser takes gzip, as any web server would send them.
// The browser test starts it in-process through serve().
import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

async function resolveFile(root, url) {
  const wanted = decodeURIComponent(new URL(url, 'http://page').pathname);
  const file = path.resolve(root, '.' + (wanted.endsWith('/') ? wanted + 'index.html' : wanted));
  // Only files inside the served folder.
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    return (await fs.stat(file)).isFile() ? file : null;
  } catch {
    return null;
  }
}

export async function serve(folder, { host = '127.0.0.1', port = 8080 } = {}) {
  const root = path.resolve(folder);
  await fs.access(path.join(root, 'index.html')).catch(() => {
    throw new Error(`${root} has no index.html: build it with \`make web\``);
  });
  const server = http.createServer(async (request, response) => {
    const file = await resolveFile(root, request.url);
    if (!file || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(file ? 405 : 404, { 'Content-Type': 'text/plain' });
      response.end(file ? 'Method not allowed\n' : 'Not found\n');
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const body = createReadStream(file);
    (gzip ? body.pipe(zlib.createGzip({ level: 6 })) : body).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  return { server, url: `http://${host.includes(':') ? `[${host}]` : host}:${address.port}/` };
}

function networkAddresses() {
  return Object.values(os.networkInterfaces())
    .flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal)
    .map((a) => a.address);
}

async function main(argv) {
  let folder = 'build-web';
  let host = '127.0.0.1';
  let port = 8080;
  for (let i = 0; i < argv.length; ++i) {
    const flag = argv[i];
    if (flag === '--host' || flag === '--port') {
      const value = argv[++i];
      if (value === undefined) throw new Error(`${flag} needs a value`);
      if (flag === '--host') host = value;
      else port = Number.parseInt(value, 10);
      if (flag === '--port' && !(port >= 0 && port < 65536)) throw new Error(`--port ${value}: not a port number`);
    } else if (flag.startsWith('--')) {
      throw new Error(`unknown flag ${flag} (expected FOLDER, --host HOST, --port PORT)`);
    } else {
      folder = flag;
    }
  }
  const { url } = await serve(folder, { host, port });
  console.log(`Fistfall is served at ${url} (Ctrl+C stops it)`);
  if (host === '0.0.0.0') {
    for (const address of networkAddresses()) console.log(`  on this network: http://${address}:${port}/`);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`web-server: ${error.message}`);
    process.exit(2);
  });
}

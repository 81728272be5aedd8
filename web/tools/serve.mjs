// Serves a built page folder on this machine only:
//
//   node tools/serve.mjs DIR [PORT]
//
// prints the address once it listens (PORT 0 or none picks a free port). A plain static server:
// it answers GET and HEAD with the folder's files and nothing else, and never leaves the folder.
// Every answer isolates the page from other origins (Cross-Origin-Opener-Policy and
// -Embedder-Policy), which lets it share memory with its search worker, so that "Стоп" hands back
// the best design found so far; serve(..., { isolate: false }) leaves the headers out, as a plain
// static host does.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
};

const Isolating = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
};

export function serve(folder, port = 0, host = '127.0.0.1', { isolate = true } = {}) {
    const root = resolve(folder);
    const headers = isolate ? Isolating : {};
    const server = createServer((request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
            return;
        }
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        } catch {
            response.writeHead(400, headers).end();
            return;
        }
        if (path.endsWith('/')) path += 'index.html';
        const file = resolve(join(root, path));
        let stats;
        if (file.startsWith(root + sep) && !path.includes('\0')) {
            try {
                stats = statSync(file);
            } catch {
                stats = undefined;
            }
        }
        if (!stats || !stats.isFile()) {
            response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' }).end('404\n');
            return;
        }
        response.writeHead(200, {
            ...headers,
            'Content-Type': types[extname(file)] ?? 'application/octet-stream',
            'Content-Length': stats.size,
            'Cache-Control': 'no-cache',
        });
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        createReadStream(file).pipe(response);
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, host, () => done(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error('usage: serve.mjs DIR [PORT]');
        process.exit(2);
    }
    const server = await serve(folder, Number(port ?? 0));
    console.log(`http://127.0.0.1:${server.address().port}/`);
}

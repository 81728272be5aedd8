#!/usr/bin/env node
// node web/kvarzon-cli.mjs [--decimal-point C] [--jobs N] [SCRIPT]
//
// kvarzon-cli on the WebAssembly core: the same program, its arguments, answers and exit status,
// built by emcmake into build-web/web/kvarzon-cli-node.mjs and run on Node's own file system, so
// open, save and report read and write real files relative to the working folder. The
// auto-fitter's searches run one after another whatever --jobs says; the answers are the same.
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const here = new URL('.', import.meta.url);
// Beside the built copy of this runner, or in the build folder next to the source's.
const module = [
    new URL('kvarzon-cli-node.cjs', here),
    new URL('../build-web/web/kvarzon-cli-node.cjs', here),
].find((url) => existsSync(url));
if (!module) {
    process.stderr.write(
        'kvarzon-cli: the WebAssembly build is missing: emcmake cmake -S . -B build-web && cmake --build build-web\n');
    process.exit(1);
}
const createKvarzonCli = createRequire(import.meta.url)(module.pathname);
// The module's loader would fetch its .wasm, which Node's fetch cannot do from a file.
const wasmBinary = readFileSync(new URL('kvarzon-cli-node.wasm', module));
await createKvarzonCli({ arguments: process.argv.slice(2), wasmBinary });

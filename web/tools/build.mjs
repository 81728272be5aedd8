// Builds the page into one static folder that any static host serves as it is:
//
//   node tools/build.mjs --core DIR --pictures DIR --icons DIR --out DIR
//
// --core is the WebAssembly build's core folder (the wrapper kvarzon.mjs, the glue and the .wasm),
// copied to OUT/core/ and loaded by the page at start; --pictures the build's PNG pictures, copied
// to OUT/pictures/ with their list; --icons the program's icon build (a theme folder): its
// 64-pixel icon is the page's OUT/icon.png, and the large sizes go to OUT/icons/ for the
// manifest. The page's own modules are bundled and minified into OUT/app.js, the auto-fitter's
// worker into OUT/autofit-worker.js and the style into OUT/app.css; the service worker
// OUT/sw.js, written last, lists every file for the page to work offline.
import * as esbuild from 'esbuild';
import { cpSync, existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { addIcons, addServiceWorker } from './offline.mjs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function options(argv) {
    const wanted = { '--core': 'core', '--pictures': 'pictures', '--icons': 'icons', '--out': 'out' };
    const found = {};
    for (let i = 0; i < argv.length; i += 2) {
        const key = wanted[argv[i]];
        if (!key || i + 1 >= argv.length) {
            throw new Error(`usage: build.mjs --core DIR --pictures DIR --icons DIR --out DIR (at ${argv[i]})`);
        }
        found[key] = resolve(argv[i + 1]);
    }
    for (const key of Object.values(wanted)) {
        if (!found[key]) throw new Error(`build.mjs: --${key} is missing`);
    }
    return found;
}

const { core, pictures, icons, out } = options(process.argv.slice(2));
for (const [what, path] of [['core', join(core, 'kvarzon.mjs')], ['pictures', pictures], ['icons', icons]]) {
    if (!existsSync(path)) throw new Error(`build.mjs: no ${what} at ${path}`);
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
await esbuild.build({
    entryPoints: { app: join(web, 'src/main.js'), 'autofit-worker': join(web, 'src/autofit-worker.js') },
    bundle: true,
    format: 'esm',
    minify: true,
    target: ['es2022'],
    // The core stays its own file, loaded with the .wasm beside it.
    external: ['./core/*'],
    outdir: out,
    logLevel: 'warning',
});
await esbuild.build({
    entryPoints: { app: join(web, 'page/style.css') },
    bundle: true,
    minify: true,
    outdir: out,
    logLevel: 'warning',
});
// The page's other files as they are: its HTML and whatever serves beside it.
for (const name of readdirSync(join(web, 'page'))) {
    if (!name.endsWith('.css')) cpSync(join(web, 'page', name), join(out, name));
}
cpSync(join(icons, 'hicolor/64x64/apps/kvarzon.png'), join(out, 'icon.png'));
mkdirSync(join(out, 'core'));
for (const name of readdirSync(core)) {
    if (/\.(mjs|wasm)$/.test(name)) cpSync(join(core, name), join(out, 'core', name));
}
// The pictures with their list, which the page fetches whole once it is usable, so that no
// request leaves it afterwards.
mkdirSync(join(out, 'pictures'));
const names = readdirSync(pictures).filter((name) => name.endsWith('.png')).sort();
for (const name of names) cpSync(join(pictures, name), join(out, 'pictures', name));
writeFileSync(join(out, 'pictures', 'index.json'), JSON.stringify(names));
addIcons(icons, out);
addServiceWorker(web, out);
console.log(`page built into ${out}`);

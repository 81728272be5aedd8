#!/usr/bin/env node
// node bench/web_compare.mjs [NATIVE-BUILD [WEB-BUILD]]
//
// The WebAssembly module beside the native program, in one run on one machine (defaults: build
// and build-web beside this folder): the size of what a page loads, raw and gzipped; the start-up
// of a fresh Node process's module to the default ship's panel; and side_by_side_bench of both
// builds, run in turns (each measurement the fastest of a few rounds): the fit + calculation +
// removal cycle of every engine kind, the ship panel's texts, and the auto-fitter's table, each
// request's median and slowest search over every hull class and race. Prints Markdown tables
// with the module's time over the native one.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const native = resolve(process.argv[2] ?? join(root, 'build'));
const web = resolve(process.argv[3] ?? join(root, 'build-web'));

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (ns) => (ns >= 1e8 ? `${(ns / 1e9).toFixed(2)} s` : `${(ns / 1e6).toFixed(1)} ms`);
const us = (ns) => `${(ns / 1e3).toFixed(2)} µs`;
const ratio = (a, b) => `${(a / b).toFixed(2)}×`;

console.log('## Size\n\n| File | bytes | gzip -9 |\n|---|---|---|');
let raw = 0;
let packed = 0;
for (const file of ['core/kvarzon-core.wasm', 'core/kvarzon-core.mjs', 'core/kvarzon.mjs']) {
    const bytes = readFileSync(join(web, 'web', file));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gzipped;
    console.log(`| ${file} | ${bytes.length} | ${gzipped} |`);
}
console.log(`| all | ${raw} | ${packed} |\n`);

// Each start in a fresh process, timed inside it from before the module is read to the panel's
// answer; Node's own start is not counted.
const core = pathToFileURL(join(web, 'web/core/kvarzon.mjs')).href;
const probe = `const t = performance.now();
const { createKvarzon } = await import(${JSON.stringify(core)});
const k = await createKvarzon();
if (!k.run('panel').startsWith('{"StaticText7"')) throw new Error('no panel');
console.log(performance.now() - t);`;
const starts = [];
for (let i = 0; i < 15; ++i) {
    starts.push(Number(execFileSync(process.execPath, ['--input-type=module', '-e', probe])));
}
console.log('## Start-up\n');
console.log(`Module read, compiled and instantiated, session made, default panel answered: median ` +
            `${median(starts).toFixed(1)} ms, slowest ${Math.max(...starts).toFixed(1)} ms of ${starts.length} fresh processes.\n`);

// The machine is shared: both builds run in turns, rounds times, and each measurement keeps its
// fastest round, so that a burst of load elsewhere does not land on one side only.
const measure = (what, rounds) => {
    const parse = (text) => new Map(text.trim().split('\n').map((line) => {
        const [name, ns] = line.split('\t');
        return [name, Number(ns)];
    }));
    const fastest = (into, from) => {
        for (const [name, ns] of from) {
            into.set(name, Math.min(into.get(name) ?? Infinity, ns));
        }
    };
    const n = new Map();
    const w = new Map();
    for (let round = 0; round < rounds; ++round) {
        fastest(n, parse(execFileSync(join(native, 'bench/side_by_side_bench'), [what]).toString()));
        fastest(w, parse(execFileSync(process.execPath, [join(web, 'bench/side_by_side_bench.cjs'), what]).toString()));
    }
    return { n, w };
};

console.log('## Fit, calculation, removal; the panel texts\n\n| Measurement | native | module | ratio |\n|---|---|---|---|');
for (const what of ['cycle', 'panel']) {
    const { n, w } = measure(what, 5);
    for (const [name, ns] of n) {
        console.log(`| ${name} | ${us(ns)} | ${us(w.get(name))} | ${ratio(w.get(name), ns)} |`);
    }
}

console.log('\n## The auto-fitter\n\n| Request | native median | module median | ratio | native slowest | module slowest | ratio of totals |\n|---|---|---|---|---|---|---|');
for (const what of ['optimize', 'pareto']) {
    const { n, w } = measure(what, 2);
    const requests = new Map();
    for (const [name, ns] of n) {
        const request = name.split('|')[0];
        if (!requests.has(request)) {
            requests.set(request, { n: [], w: [] });
        }
        requests.get(request).n.push(ns);
        requests.get(request).w.push(w.get(name));
    }
    for (const [request, t] of requests) {
        const sum = (values) => values.reduce((a, b) => a + b, 0);
        console.log(`| \`${request}\` | ${ms(median(t.n))} | ${ms(median(t.w))} | ${ratio(median(t.w), median(t.n))} | ` +
                    `${ms(Math.max(...t.n))} | ${ms(Math.max(...t.w))} | ${ratio(sum(t.w), sum(t.n))} |`);
    }
}

#!/usr/bin/env node
// node bench/web_stop.mjs [WEB-BUILD]
//
// How a search in the WebAssembly module answers when its caller asks it to stop (the page's
// "Стоп"), on the four largest hulls (default: build-web beside this folder):
// - lateness: the requests that run past any budget, each asked to stop 300 ms after it started
//   (no time limit), timed from that moment to its answer, the answer written out included;
// - cost: the benchmark table's requests, which finish, searched by a session that is asked
//   (a shared flag read with Atomics.load, as the page's worker reads it) and by one that is not,
//   in turns, each figure the fastest of three rounds.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const web = resolve(process.argv[2] ?? join(root, 'build-web'));
const { createKvarzon } = await import(pathToFileURL(join(web, 'web/core/kvarzon.mjs')).href);

const Hulls = ['hull 0 8 4 6', 'hull 1 8 3 10', 'hull 3 8 5 3', 'hull 0 8 6 8'];
const Hard = [
    'optimize max mass', 'optimize max attack capacity<=0', 'optimize min mass capacity<=0',
    'optimize min speed.int speed.sys>=3.25 fuel.int<=1 cargo=1000',
    'optimize max fuel.sys speed.int<=40 capacity<=10',
    'optimize min capacity cabins>=100 speed.hyp<=1',
    'pareto min speed.sys max speed.int', 'pareto max attack min mass capacity<=0',
    'pareto max mass min speed.sys', 'pareto min capacity max speed.int',
    'pareto max cabins max mass', 'pareto max attack max fuel.sys',
    'pareto max speed.sys min speed.hyp', 'pareto min speed.hyp max combat',
];
const Table = [
    'optimize max attack speed.int>=5 cargo=3000', 'optimize max speed.int cargo=3000',
    'optimize max survivability speed.sys>=10', 'optimize min fuel.int speed.int>=3 attack>=1000',
    'optimize max combat attack>=2000', 'optimize max capacity speed.hyp>=1',
    'optimize min mass attack>=5000 speed.sys>=5', 'pareto max attack max speed.int cargo=3000',
    'pareto max speed.sys min fuel.sys', 'pareto max survivability max attack speed.int>=2',
];
const AskAfter = 300;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

let stopAt = Infinity;
const asked = await createKvarzon({ timeLimit: 0, shouldStop: () => performance.now() >= stopAt });
const late = [];
let finished = 0;
for (const hull of Hulls) {
    asked.run(hull);
    for (const request of Hard) {
        const started = performance.now();
        stopAt = started + AskAfter;
        const answer = JSON.parse(asked.run(request));
        const ended = performance.now();
        if (answer.proven === false) late.push({ ms: ended - stopAt, what: `${hull} / ${request}` });
        else ++finished;
    }
}
stopAt = Infinity;
late.sort((a, b) => a.ms - b.ms);
console.log(`## Asked to stop ${AskAfter} ms after the start\n`);
console.log(`${late.length} searches stopped (${finished} finished before): from the question to the answer`);
console.log(`median ${median(late.map((l) => l.ms)).toFixed(1)} ms, ` +
            `90th ${late[Math.floor(late.length * 0.9)].ms.toFixed(1)} ms; the slowest:\n`);
for (const { ms, what } of late.slice(-3).reverse()) console.log(`- ${ms.toFixed(0)} ms: ${what}`);
console.log('');

const flag = new Int32Array(new SharedArrayBuffer(4));
const plain = await createKvarzon({ timeLimit: 0 });
const reading = await createKvarzon({ timeLimit: 0, shouldStop: () => Atomics.load(flag, 0) !== 0 });
const best = { plain: new Map(), reading: new Map() };
for (let round = 0; round < 3; ++round) {
    for (const hull of Hulls) {
        for (const request of Table) {
            for (const [name, session] of round % 2 ? [['reading', reading], ['plain', plain]]
                                                    : [['plain', plain], ['reading', reading]]) {
                session.run(hull);
                const started = performance.now();
                session.run(request);
                const ms = performance.now() - started;
                const key = `${hull} / ${request}`;
                best[name].set(key, Math.min(best[name].get(key) ?? Infinity, ms));
            }
        }
    }
}
const total = (map) => [...map.values()].reduce((a, b) => a + b, 0);
const ratios = [...best.plain.keys()].map((key) => best.reading.get(key) / best.plain.get(key));
console.log('## The benchmark table with and without the question\n');
console.log(`${best.plain.size} searches: ${total(best.plain).toFixed(0)} ms without, ` +
            `${total(best.reading).toFixed(0)} ms asked (${(total(best.reading) / total(best.plain)).toFixed(3)}×); ` +
            `each search's ratio: median ${median(ratios).toFixed(3)}×`);

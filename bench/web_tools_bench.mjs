// The auto-fitter and the charts in a real browser, beside the native program:
//
//   node bench/web_tools_bench.mjs [--native NATIVE.json] [--filter TEXT] OPTIMIZER-BENCH PAGE-FOLDER
//
// 1. The auto-fitter's benchmark table (build/bench/optimizer_bench: every request on the highest
//    level of every hull class for every race at КБ 8, one search per row on one thread), each row
//    run again in the page's own search worker (autofit-worker.js over its WebAssembly core) in
//    headless Chromium, timed in the page from the request posted to the answer back. The table
//    gives each request's median and slowest row of both and the ratio of their totals.
// 2. One update of a chart of 1000 points: the comparison's chart given two curves of 1000 cargo
//    steps (the core's `curve 0 1000`), and the front's scatter chart given 1000 points, each
//    timed from the new data to the chart drawn on its canvas; the median and the slowest of 30.
// --native takes the native table from a JSON file optimizer_bench wrote before
// (--benchmark_format=json) instead of running it; --filter keeps the requests holding TEXT.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..', 'web');
const { chromium } = await import(join(web, 'node_modules/playwright-core/index.mjs'));
const { serve } = await import(join(web, 'tools/serve.mjs'));

const args = process.argv.slice(2);
const option = (name) => {
    const at = args.indexOf(name);
    return at < 0 ? null : args.splice(at, 2)[1];
};
const nativeFile = option('--native');
const filter = option('--filter');
const [bench, page] = args.map((path) => resolve(path));
if (!bench || !page || !existsSync(join(page, 'index.html'))) {
    console.error('usage: web_tools_bench.mjs [--native FILE] [--filter TEXT] OPTIMIZER-BENCH PAGE-FOLDER');
    process.exit(2);
}

const nativeText = nativeFile ? readFileSync(nativeFile, 'utf8')
    : execFileSync(bench, ['--benchmark_format=json'], { encoding: 'utf8', maxBuffer: 1 << 26 });
const rows = JSON.parse(nativeText).benchmarks
    .filter((b) => b.run_type !== 'aggregate' && (!filter || b.label.includes(filter)))
    .map((b) => {
        const [, kind, request, hull, race] = b.name.match(/BM_(\w+)\/request:(\d+)\/hull:(\d+)\/race:(\d+)/);
        const ms = b.time_unit === 'ms' ? b.cpu_time : b.cpu_time / 1e6;
        return { line: `${kind === 'Pareto' ? 'pareto' : 'optimize'} ${b.label}`, request: Number(request),
                 hull: Number(hull), race: Number(race), native: ms };
    });

const server = await serve(page);
const browser = await chromium.launch({
    executablePath: process.env.KVARZON_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu'],
});
const tab = await browser.newPage({ viewport: { width: 1366, height: 768 } });
await tab.goto(`http://127.0.0.1:${server.address().port}/`);
await tab.waitForSelector('#designer[aria-busy="false"]');

// Each row in the worker: the hull first (not timed), then the search.
const timed = await tab.evaluate(async (table) => {
    const worker = new Worker('./autofit-worker.js', { type: 'module' });
    let id = 0;
    const ask = (lines) => new Promise((done) => {
        const mine = ++id;
        worker.onmessage = ({ data }) => {
            if (data.id === mine && !('progress' in data)) done(data.answer);
        };
        worker.postMessage({ id: mine, lines });
    });
    const out = [];
    for (const row of table) {
        const state = JSON.parse(await ask([`hull ${row.race} 8 ${row.hull} 1`, 'state']));
        await ask([`hull ${row.race} 8 ${row.hull} ${state.ship.hull_max_level}`]);
        const start = performance.now();
        await ask([row.line]);
        out.push(performance.now() - start);
    }
    worker.terminate();
    return out;
}, rows);
rows.forEach((row, i) => { row.browser = timed[i]; });

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => (value >= 100 ? value.toFixed(0) : value.toFixed(1));
console.log('| Request | native median | browser median | native slowest | browser slowest | browser / native (total) |');
console.log('|---|---|---|---|---|---|');
let nativeTotal = 0;
let browserTotal = 0;
for (const line of [...new Set(rows.map((row) => row.line))]) {
    const these = rows.filter((row) => row.line === line);
    const n = these.reduce((sum, row) => sum + row.native, 0);
    const b = these.reduce((sum, row) => sum + row.browser, 0);
    nativeTotal += n;
    browserTotal += b;
    console.log(`| \`${line}\` | ${ms(median(these.map((r) => r.native)))} ms | ` +
        `${ms(median(these.map((r) => r.browser)))} ms | ${ms(Math.max(...these.map((r) => r.native)))} ms | ` +
        `${ms(Math.max(...these.map((r) => r.browser)))} ms | ${(b / n).toFixed(2)} |`);
}
console.log(`| whole table | ${ms(nativeTotal)} ms | ${ms(browserTotal)} ms | | | ${(browserTotal / nativeTotal).toFixed(2)} |`);

// The charts: the page's own regions, given new data again and again.
const charts = await tab.evaluate(async () => {
    const tools = globalThis.kvarzonTools;
    const core = globalThis.kvarzon.core;
    core.ask('fit 11 1');
    const a = core.ask('curve 0 1000');
    core.ask('fit 11 1');
    const b = core.ask('curve 0 1000');
    document.getElementById('tools').scrollIntoView();
    const drawn = () => new Promise((done) => queueMicrotask(done));
    const times = { cargo: [], front: [] };
    const view = { names: ['A', 'B'], mode: 'системная', curves: [a, b],
                   marks: [{ cargo: 0, speed: a.speed[0], fuel: a.fuel[0] },
                           { cargo: 0, speed: b.speed[0], fuel: b.fuel[0] }] };
    tools.compare.chart.show(view);
    await drawn();
    for (let i = 0; i < 30; ++i) {
        const shifted = { ...view, curves: view.curves.map((c) => ({ ...c, speed: c.speed.map((v) => v * (1 + i / 100)) })) };
        const start = performance.now();
        tools.compare.chart.show(shifted);
        await drawn();
        times.cargo.push(performance.now() - start);
    }
    document.getElementById('tabAutofit').click();
    const front = Array.from({ length: 1000 }, (_, k) => ({ values: [k, 1000 - k * k / 1000], fit: [] }));
    tools.autofit.frontChart.show(front, ['Атака', 'Скорость межзвёздная']);
    await drawn();
    for (let i = 0; i < 30; ++i) {
        const moved = front.map((p) => ({ ...p, values: [p.values[0], p.values[1] + i] }));
        const start = performance.now();
        tools.autofit.frontChart.show(moved, ['Атака', 'Скорость межзвёздная']);
        await drawn();
        times.front.push(performance.now() - start);
    }
    return times;
});
console.log('');
console.log('| Chart update, 1000 points | median | slowest |');
console.log('|---|---|---|');
console.log(`| comparison: two curves of 1000 steps | ${charts.cargo.length ? median(charts.cargo).toFixed(2) : '-'} ms | ${Math.max(...charts.cargo).toFixed(2)} ms |`);
console.log(`| front: 1000 points | ${median(charts.front).toFixed(2)} ms | ${Math.max(...charts.front).toFixed(2)} ms |`);

await browser.close();
server.close();

// The web page's speed and size in the real browser (Debian's Chromium, headless), over the built
// page folder served on this machine:
//
//   node bench/web_page_bench.mjs [PAGE-FOLDER]      (build-web/page when none is given)
//
// - start: from navigation to a designer the player can use (the page's "kvarzon-usable" mark),
//   the median of 10 loads after one that fills the browser's cache;
// - actions: each action from its input event to the page drawn again ("action:" measures) and
//   to the next frame ("frame:"), driven by real clicks and keys on a large design, 40 of each;
// - size: every file shipped but the pictures, each compressed with gzip -9.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = resolve(fileURLToPath(import.meta.url), '../..');
const { chromium } = createRequire(join(root, 'web/package.json'))('playwright-core');
const { serve } = await import(join(root, 'web/tools/serve.mjs'));
const folder = resolve(process.argv[2] ?? join(root, 'build-web/page'));

// A planetary destroyer at КБ 8 with 19 parts (twelve proton emitters), for heavy redraws.
const Big = 'KVZ1JNsijAAA1QKBQwaRpGkaRpGkaRpGkaRpGkQJBIgBGUBqBJGO';

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(2)} ms`;

function files(dir) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? files(path) : [path];
    });
}

const server = await serve(folder);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
    const page = await context.newPage();
    const starts = [];
    for (let i = 0; i <= 10; ++i) {
        await page.goto(`${url}?run=${i}`);
        await page.waitForSelector('#designer[aria-busy="false"]');
        const usable = await page.evaluate(() => performance.getEntriesByName('kvarzon-usable')[0].startTime);
        if (i > 0) starts.push(usable);
    }
    console.log(`start: navigation to a usable designer, median of ${starts.length}: ${ms(median(starts))}` +
        ` (fastest ${ms(Math.min(...starts))}, slowest ${ms(Math.max(...starts))})`);

    // The large design, opened from its link.
    await page.goto(`${url}#${Big}`);
    await page.waitForSelector('html[data-pictures="kept"]');
    const tree = page.getByRole('tree', { name: 'Комплектующие' });
    const entry = page.locator('#Edit2');
    await page.evaluate(() => performance.clearMeasures());
    const rounds = 40;
    const dialog = page.getByRole('dialog');
    const dismiss = async () => {
        if (await dialog.isVisible()) await dialog.getByRole('button', { name: 'OK' }).click();
    };
    const engines = tree.getByRole('treeitem', { name: 'Двигатели', exact: true });
    for (let i = 0; i < rounds; ++i) {
        if (await engines.getAttribute('aria-expanded') === 'false') await engines.locator('.node').first().click();
        // A greyed kind is still shown when chosen: the click goes through.
        await tree.getByRole('treeitem', { name: i % 2 ? 'Ионный двигатель' : 'Реактивный двигатель', exact: true })
            .click({ force: true });
        await entry.fill(String(7 + (i % 3)));
        await entry.press('Enter');
        await dismiss();
        const list = page.locator('#ListBox3');
        await list.selectOption({ index: 0 });
        await list.press('Delete');
        await dismiss();
        await page.locator('body').press('Control+z');
        await page.locator('body').press('Control+y');
        await page.locator('body').press('Control+z');
        await page.locator('#speedBar').focus();
        await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
        await page.getByRole('tab', { name: 'Динамика' }).click();
        await page.locator('#cargoBar').focus();
        await page.keyboard.press(i % 2 ? 'PageDown' : 'PageUp');
        await page.getByRole('tab', { name: 'Статика' }).click();
    }
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50))));
    const measures = await page.evaluate(() => performance.getEntriesByType('measure')
        .map(({ name, duration }) => ({ name, duration })));
    const byName = new Map();
    for (const { name, duration } of measures) {
        if (!byName.has(name)) byName.set(name, []);
        byName.get(name).push(duration);
    }
    console.log('actions: input to the page drawn (action) and to the next frame (frame)');
    console.log('| action | count | median | worst | frame median | frame worst |');
    console.log('|---|---|---|---|---|---|');
    const all = [];
    const allFrames = [];
    for (const [name, durations] of [...byName].filter(([name]) => name.startsWith('action:')).sort()) {
        const action = name.slice('action:'.length);
        const frames = byName.get(`frame:${action}`) ?? [];
        all.push(...durations);
        allFrames.push(...frames);
        console.log(`| ${action} | ${durations.length} | ${ms(median(durations))} | ${ms(Math.max(...durations))} |` +
            ` ${frames.length ? ms(median(frames)) : '-'} | ${frames.length ? ms(Math.max(...frames)) : '-'} |`);
    }
    console.log(`| every action | ${all.length} | ${ms(median(all))} | ${ms(Math.max(...all))} |` +
        ` ${ms(median(allFrames))} | ${ms(Math.max(...allFrames))} |`);
    await context.close();
} finally {
    await browser.close();
    server.close();
}

let raw = 0;
let zipped = 0;
for (const path of files(folder).filter((path) => !path.startsWith(join(folder, 'pictures')))) {
    const bytes = readFileSync(path);
    raw += bytes.length;
    zipped += gzipSync(bytes, { level: 9 }).length;
}
console.log(`size: everything shipped but the pictures: ${(raw / 1024).toFixed(1)} KiB, ` +
    `${(zipped / 1024).toFixed(1)} KiB with gzip -9`);

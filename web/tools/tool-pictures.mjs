// The pictures of the page's comparison and auto-fitter in docs/, at a phone's and a laptop's
// size, taken in headless Chromium from the built page:
//
//   node web/tools/tool-pictures.mjs PAGE-FOLDER KVARZON-CLI [DOCS-FOLDER]
//
// The comparison is the library of scripts/compare.kvs (written by kvarzon-cli) opened on the
// page, its second project against its first, the pointer on the chart; the auto-fitter searches
// a level-6 battleship for the most attack at an interstar speed of at least 5 with 3000 in the
// hold, then the front of attack and interstar speed, the pointer on one of its points.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const [page, cli, docs = join(root, 'docs')] = process.argv.slice(2).map((path) => resolve(path));
if (!page || !cli) {
    console.error('usage: tool-pictures.mjs PAGE-FOLDER KVARZON-CLI [DOCS-FOLDER]');
    process.exit(2);
}

const work = mkdtempSync(join(tmpdir(), 'kvarzon-pictures-'));
execFileSync(cli, [join(root, 'scripts/compare.kvs')], { cwd: work });
const code = JSON.parse(execFileSync(cli, { input: 'hull 0 8 4 6\ncode\n', encoding: 'utf8' })
    .trim().split('\n').at(-1)).code;

const server = await serve(page);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
    executablePath: process.env.KVARZON_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu'],
});
const sizes = { phone: { width: 390, height: 844 }, laptop: { width: 1366, height: 768 } };

// A laptop's picture holds the whole region; a phone's is its screen, scrolled to what matters.
async function shoot(tab, size, focus, name) {
    if (size.width > 600) {
        await tab.locator('#tools').screenshot({ path: join(docs, name) });
        return;
    }
    await tab.locator(focus).evaluate((node) => node.scrollIntoView({ block: 'start' }));
    await tab.screenshot({ path: join(docs, name) });
}

async function comparison(size, name) {
    const tab = await browser.newPage({ viewport: size, locale: 'ru-RU' });
    await tab.goto(url);
    await tab.waitForSelector('#designer[aria-busy="false"]');
    const chooser = tab.waitForEvent('filechooser');
    await tab.getByRole('button', { name: 'Загрузить проекты' }).click();
    await (await chooser).setFiles(join(work, 'default.kvz'));
    await tab.locator('#tools').scrollIntoViewIfNeeded();
    await tab.getByRole('combobox', { name: 'Проект A:' }).selectOption('1');
    await tab.getByRole('combobox', { name: 'Проект B:' }).selectOption('2');
    await tab.getByRole('combobox', { name: 'Режим полёта:' }).selectOption('1');
    const chart = tab.locator('#compareRegion .u-over');
    await chart.scrollIntoViewIfNeeded();
    const box = await chart.boundingBox();
    await tab.mouse.move(box.x + box.width * 0.35, box.y + box.height * 0.5);
    await shoot(tab, size, '#compareRegion .chart-box', name);
    await tab.close();
}

async function autofit(size, name) {
    const tab = await browser.newPage({ viewport: size, locale: 'ru-RU' });
    await tab.goto(`${url}#${code}`);
    await tab.waitForSelector('#designer[aria-busy="false"]');
    await tab.getByRole('tab', { name: 'Автоподбор' }).click();
    const region = tab.locator('#autofitRegion');
    await region.getByRole('button', { name: 'Добавить условие' }).click();
    await region.getByRole('combobox', { name: 'Величина' }).selectOption('speed.int');
    await region.getByRole('textbox', { name: 'Значение' }).fill('5');
    await region.locator('#autofit-cargo').fill('3000');
    await region.getByRole('button', { name: 'Фронт' }).click();
    await region.locator('.autofit-status', { hasText: 'Точек фронта' }).waitFor({ timeout: 120000 });
    await region.getByRole('button', { name: 'Найти' }).click();
    await region.locator('.autofit-status', { hasText: 'Найден' }).waitFor({ timeout: 60000 });
    const chart = region.locator('.front-chart .u-over');
    await chart.scrollIntoViewIfNeeded();
    const box = await chart.boundingBox();
    await tab.mouse.move(box.x + box.width * 0.6, box.y + box.height * 0.3);
    await shoot(tab, size, '#autofitRegion .autofit-actions', name);
    await tab.close();
}

try {
    for (const [kind, size] of Object.entries(sizes)) {
        await comparison(size, `web-compare-${kind}.png`);
        await autofit(size, `web-autofit-${kind}.png`);
    }
} finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
}

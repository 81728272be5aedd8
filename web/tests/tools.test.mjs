// The comparison, the curves and the auto-fitter on the page show what kvarzon-cli answers for
// the same designs and requests; a search runs off the page's thread, and "Стоп" hands back what
// it found so far (or, on a page that cannot share memory with its worker, ends it at once); a
// search whose core gives up says so and leaves the next one a fresh core; a front point applies
// its design; and after one visit the page works with its server stopped.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { addServiceWorker } from '../tools/offline.mjs';
import { serve } from '../tools/serve.mjs';
import { cliAnswers, openDesigner, Sizes, startPage } from './harness.mjs';

let site;
before(async () => { site = await startPage(); });
after(async () => { await site?.close(); });

// Two projects on the same hull (project 0 has a commander) and a third on another hull.
const LibraryLines = [
    'fit 11 1', 'fit 12 1', 'fit 51 1', 'add Б',
    'hull 0 0 0 1', 'fit 11 1', 'fit 11 1', 'fit 41 2', 'cargo 1000', 'speed 20', 'add+ С командиром',
    'hull 0 1 0 2', 'fit 13 1', 'add Другой корпус',
];

function libraryFile() {
    return cliAnswers([...LibraryLines, 'save lib.kvz'], { files: ['lib.kvz'] }).files['lib.kvz'];
}

// kvarzon-cli's answers in a fresh session that opened the library first, as the page's did.
function answersWithLibrary(bytes, lines) {
    const folder = mkdtempSync(join(tmpdir(), 'kvarzon-tools-'));
    try {
        writeFileSync(join(folder, 'lib.kvz'), bytes);
        writeFileSync(join(folder, 'script.kvs'), ['open lib.kvz', ...lines].join('\n') + '\n');
        const out = execFileSync(process.env.KVARZON_CLI, ['script.kvs'], { cwd: folder, encoding: 'utf8' });
        return out.split('\n').filter(Boolean).map((line) => JSON.parse(line));
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

async function openLibrary(page, bytes) {
    const folder = mkdtempSync(join(tmpdir(), 'kvarzon-tools-'));
    try {
        const path = join(folder, 'lib.kvz');
        writeFileSync(path, bytes);
        const chooser = page.waitForEvent('filechooser');
        await page.getByRole('button', { name: 'Загрузить проекты' }).click();
        await (await chooser).setFiles(path);
        // The comparison is drawn once it is in view.
        await page.locator('#tools').scrollIntoViewIfNeeded();
        await page.getByRole('combobox', { name: 'Проект B:' }).locator('option').nth(3).waitFor({ state: 'attached' });
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// What the comparison region shows, in compare-view's shape.
async function shownComparison(page) {
    return page.evaluate(() => {
        const region = document.getElementById('compareRegion');
        const texts = (selector) => [...region.querySelectorAll(selector)].map((n) => n.textContent);
        return {
            rows: [...region.querySelectorAll('.compare-table tbody tr')].map((tr) => {
                const [a, b, difference] = [...tr.querySelectorAll('td')].map((td) => td.textContent);
                return { caption: tr.querySelector('th').textContent, a, b, difference,
                         verdict: tr.className.replace('verdict-', '') };
            }),
            parts: ['.parts-a', '.parts-b'].map((list) =>
                [...region.querySelectorAll(`${list} li:not(.heading)`)].map((li) => ({
                    text: li.textContent, only_here: li.classList.contains('only-here') }))),
            toRemove: texts('.swap-remove'),
            toFit: texts('.swap-fit'),
        };
    });
}

async function pickCompared(page, a, b, mode = 0) {
    await page.getByRole('tab', { name: 'Сравнение' }).click();
    await page.getByRole('combobox', { name: 'Режим полёта:' }).selectOption(String(mode));
    await page.getByRole('combobox', { name: 'Проект A:' }).selectOption(String(a));
    await page.getByRole('combobox', { name: 'Проект B:' }).selectOption(String(b));
}

describe('the comparison', () => {
    test('of two library projects shows compare\'s verdicts, parts and swap', async () => {
        const { page, context, errors } = await openDesigner(site);
        const library = libraryFile();
        await openLibrary(page, library);
        for (const [rowA, rowB] of [[1, 0], [0, 2]]) {
            await pickCompared(page, rowA + 1, rowB + 1);
            const answers = answersWithLibrary(library, [`compare ${rowA} ${rowB}`,
                                                         `compare-view 0 ${rowA + 1} ${rowB + 1}`]);
            const [swap, view] = answers.slice(-2);
            const shown = await shownComparison(page);
            assert.deepEqual(shown.rows, view.rows);
            assert.deepEqual(shown.parts, view.parts.map((side) =>
                side.map(({ text, only_here }) => ({ text, only_here }))));
            // The swap is compare's own: as many parts to remove and to fit, by name.
            assert.equal(swap.same_hull, view.same_hull);
            if (swap.same_hull) {
                assert.deepEqual(shown.toRemove, view.to_remove);
                assert.deepEqual(shown.toFit, view.to_fit);
                assert.equal(shown.toRemove.length, swap.to_remove.length);
                assert.equal(shown.toFit.length, swap.to_fit.length);
                assert.ok(shown.toRemove.length + shown.toFit.length > 0);
            } else {
                assert.deepEqual([shown.toRemove, shown.toFit], [[], []]);
            }
        }
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('reads out every curve at the pointer\'s cargo as curve gives it', async () => {
        const { page, context, errors } = await openDesigner(site);
        const library = libraryFile();
        await openLibrary(page, library);
        await pickCompared(page, 1, 2, 1);
        const chart = page.locator('#compareRegion .u-over');
        await chart.scrollIntoViewIfNeeded();
        const box = await chart.boundingBox();
        const legend = await page.locator('#compareRegion .chart-legend li').allTextContents();
        assert.equal(new Set(legend).size, 4, legend.join(' | '));
        for (const share of [0.1, 0.45, 0.8]) {
            await page.mouse.move(box.x + box.width * share, box.y + box.height / 2);
            const shown = await page.locator('#compareRegion .readout-side').evaluateAll((lines) =>
                lines.map((line) => ({ ...line.dataset })));
            assert.equal(shown.length, 2);
            for (const [side, row] of [[0, 0], [1, 1]]) {
                const curve = answersWithLibrary(library, [`load ${row}`, 'curve 1 400']).at(-1);
                const k = curve.cargo.indexOf(Number(shown[side].cargo));
                assert.ok(k >= 0, `side ${side}: cargo ${shown[side].cargo} is no point of the curve`);
                assert.deepEqual(
                    [shown[side].speed, shown[side].fuel, shown[side].combat].map(Number),
                    [curve.speed[k], curve.fuel[k], curve.combat[k]]);
            }
        }
        // The picture is named after both designs and the travel mode.
        const download = page.waitForEvent('download');
        await page.getByRole('button', { name: 'Сохранить как PNG' }).click();
        const file = await download;
        assert.equal(file.suggestedFilename(), 'Б — С командиром (межзвёздная).png');
        const bytes = readFileSync(await file.path());
        assert.deepEqual([...bytes.subarray(1, 4)], [...Buffer.from('PNG')]);
        assert.deepEqual(errors, []);
        await context.close();
    });
});

// The hull of a level-6 battleship of the first race at КБ 8, as a link opens it.
function designLink(lines) {
    return `#${cliAnswers([...lines, 'code']).answers.at(-1).code}`;
}

async function autofitTab(page) {
    await page.getByRole('tab', { name: 'Автоподбор' }).click();
    return page.locator('#autofitRegion');
}

async function request(page, { goal, second, limits = [], cargo = 0, kinds = null }) {
    const region = await autofitTab(page);
    await region.locator('#autofit-goal').selectOption(goal[1]);
    await region.locator('#autofit-goal-direction').selectOption(goal[0]);
    if (second) {
        await region.locator('#autofit-second').selectOption(second[1]);
        await region.locator('#autofit-second-direction').selectOption(second[0]);
    }
    for (const line of await region.locator('.condition').all()) {
        await line.getByRole('button', { name: 'Убрать условие' }).click();
    }
    for (const [quantity, side, value] of limits) {
        await region.getByRole('button', { name: 'Добавить условие' }).click();
        const line = region.locator('.condition').last();
        await line.getByRole('combobox', { name: 'Величина' }).selectOption(quantity);
        await line.getByRole('combobox', { name: 'Условие' }).selectOption(side);
        await line.getByRole('textbox', { name: 'Значение' }).fill(value);
    }
    await region.locator('#autofit-cargo').fill(String(cargo));
    if (kinds) {
        for (const box of await region.locator('.kinds input').all()) {
            await box.setChecked(kinds.includes(Number(await box.getAttribute('value'))));
        }
    }
    return region;
}

describe('the auto-fitter', () => {
    test('finds optimize\'s value and design, and applies it as one step', async () => {
        const hull = ['hull 0 8 4 6', 'fit 11 1'];
        const { page, context, errors } = await openDesigner(site, { hash: designLink(hull) });
        const region = await request(page, { goal: ['max', 'attack'],
                                             limits: [['speed.int', '>=', '5']], cargo: 3000 });
        await region.getByRole('button', { name: 'Найти' }).click();
        await region.locator('.autofit-status', { hasText: 'Найден лучший проект' }).waitFor();
        const { answers } = cliAnswers([...hull, 'optimize max attack speed.int>=5 cargo=3000']);
        const found = answers.at(-1);
        const fit = found.fit.flat().join(' ');
        const view = cliAnswers([...hull, `autofit-view 3000 ${fit}`]).answers.at(-1);
        assert.deepEqual(await region.locator('.found-parts li').allTextContents(), view.parts);
        const rows = await region.locator('.autofit-values tbody tr').evaluateAll((trs) =>
            trs.map((tr) => [...tr.children].map((cell) => cell.textContent)));
        assert.deepEqual(rows, view.rows.map((r) => [r.caption, r.found, r.difference]));
        assert.equal(rows[0][1], String(found.value));

        await region.getByRole('button', { name: 'Применить' }).click();
        const applied = cliAnswers([...hull, `apply ${fit}`, 'lists']).answers.at(-1);
        const shownLists = () => page.evaluate(() => Object.fromEntries(
            ['ListBox1', 'ListBox2', 'ListBox3', 'ListBox4'].map((id) =>
                [id, [...document.getElementById(id).options].map((o) => o.text)])));
        assert.deepEqual(await shownLists(), applied);
        await page.getByRole('button', { name: 'Отменить' }).click();
        const before = cliAnswers([...hull, 'lists']).answers.at(-1);
        assert.deepEqual(await shownLists(), before);
        // The request is remembered for the next visit.
        await page.reload();
        await page.waitForSelector('#designer[aria-busy="false"]');
        const again = await autofitTab(page);
        assert.equal(await again.locator('#autofit-cargo').inputValue(), '3000');
        assert.equal(await again.locator('.condition input').inputValue(), '5');
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('"Стоп" hands back the front found so far, and a search deaf to it is ended', async () => {
        const { page, context, errors } = await openDesigner(site, { hash: designLink(['hull 0 8 6 8']) });
        assert.equal(await page.evaluate(() => globalThis.crossOriginIsolated), true);
        // Minutes of search on the carrier, with thousands of points found within a second.
        const region = await request(page, { goal: ['min', 'speed.sys'], second: ['max', 'speed.int'] });
        await region.getByRole('button', { name: 'Фронт' }).click();
        await region.locator('.autofit-status', { hasText: 'Поиск…' }).waitFor();
        await page.waitForTimeout(2500);
        await region.getByRole('button', { name: 'Стоп' }).click();
        await region.locator('.autofit-status', { hasText: 'Остановлено. Точек фронта: ' }).waitFor();
        const shown = await page.evaluate(() => globalThis.kvarzonTools.autofit.front.length);
        assert.ok(shown > 0);
        assert.equal(await region.locator('.autofit-status').textContent(), `Остановлено. Точек фронта: ${shown}`);
        assert.ok(await region.getByRole('button', { name: 'Фронт' }).isEnabled());
        assert.ok(await region.getByRole('button', { name: 'Стоп' }).isDisabled());

        // A worker that never sees the flag (here: the page's flag is swapped for one it does not
        // share) is ended after its wait, and the next search runs on a fresh one.
        await region.getByRole('button', { name: 'Фронт' }).click();
        await region.locator('.autofit-status', { hasText: 'Поиск…' }).waitFor();
        await page.evaluate(() => {
            globalThis.kvarzonTools.autofit.worker.flag = new Int32Array(new SharedArrayBuffer(4));
        });
        await region.getByRole('button', { name: 'Стоп' }).click();
        await region.locator('.autofit-status', { hasText: /^Остановлено$/ }).waitFor({ timeout: 10000 });
        await request(page, { goal: ['max', 'capacity'] });
        await region.getByRole('button', { name: 'Найти' }).click();
        await region.locator('.autofit-status', { hasText: 'Найден лучший проект' }).waitFor();
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('"Стоп" on a page that is not cross-origin isolated ends the search at once', async () => {
        const server = await serve(process.env.KVARZON_PAGE, 0, '127.0.0.1', { isolate: false });
        const plain = { browser: site.browser, url: `http://127.0.0.1:${server.address().port}/` };
        try {
            const { page, context, errors } = await openDesigner(plain, { hash: designLink(['hull 0 8 6 8']) });
            assert.equal(await page.evaluate(() => globalThis.crossOriginIsolated), false);
            const region = await request(page, { goal: ['min', 'speed.sys'], second: ['max', 'speed.int'] });
            await region.getByRole('button', { name: 'Фронт' }).click();
            await region.locator('.autofit-status', { hasText: 'Поиск…' }).waitFor();
            // The page answers while the search runs.
            const started = Date.now();
            await page.getByRole('tab', { name: 'Сравнение' }).click();
            await page.getByRole('tab', { name: 'Автоподбор' }).click();
            assert.ok(Date.now() - started < 2000);
            await region.getByRole('button', { name: 'Стоп' }).click();
            await region.locator('.autofit-status', { hasText: /^Остановлено$/ }).waitFor();
            assert.ok(await region.getByRole('button', { name: 'Найти' }).isEnabled());
            assert.ok(await region.getByRole('button', { name: 'Стоп' }).isDisabled());
            // The next search runs on a fresh worker and answers.
            await request(page, { goal: ['max', 'capacity'] });
            await region.getByRole('button', { name: 'Найти' }).click();
            await region.locator('.autofit-status', { hasText: 'Найден лучший проект' }).waitFor();
            assert.deepEqual(errors, []);
            await context.close();
        } finally {
            await new Promise((done) => server.close(done));
        }
    });

    test('a search whose core gives up says so, and the next search runs on a fresh one', async () => {
        // Without the page's service worker, which would hand the worker the core it kept.
        const context = await site.browser.newContext({ viewport: Sizes.laptop, serviceWorkers: 'block' });
        const { page } = await openDesigner(site, { hash: designLink(['hull 0 8 4 6']), context });
        // The worker's core, loaded now, cannot be compiled: its search fails as one that runs
        // out of memory does.
        await context.route('**/kvarzon-core.wasm', (route) => route.fulfill({
            contentType: 'application/wasm', body: Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00]),
        }));
        const region = await request(page, { goal: ['max', 'capacity'] });
        await region.getByRole('button', { name: 'Найти' }).click();
        await region.locator('.autofit-status', { hasText: /^Поиск прерван: браузеру не хватило памяти/ }).waitFor();
        assert.ok(await region.getByRole('button', { name: 'Найти' }).isEnabled());
        await context.unroute('**/kvarzon-core.wasm');
        await region.getByRole('button', { name: 'Найти' }).click();
        await region.locator('.autofit-status', { hasText: 'Найден лучший проект' }).waitFor();
        await context.close();
    });

    test('a click on a front point applies its design', async () => {
        const hull = ['hull 1 0 2 10'];
        const { page, context, errors } = await openDesigner(site, { hash: designLink(hull) });
        const region = await request(page, { goal: ['max', 'attack'], second: ['max', 'speed.int'],
                                             cargo: 100, kinds: [11, 12, 16, 22, 25, 51] });
        await region.getByRole('button', { name: 'Фронт' }).click();
        await region.locator('.autofit-status', { hasText: 'Точек фронта' }).waitFor();
        const front = cliAnswers([...hull,
            'pareto max attack max speed.int cargo=100 use=11,12,16,22,25,51']).answers.at(-1).front;
        assert.equal(await region.locator('.autofit-status').textContent(), `Точек фронта: ${front.length}`);
        const index = Math.floor(front.length / 2);
        const chart = region.locator('.front-chart .u-over');
        await chart.scrollIntoViewIfNeeded();
        const box = await chart.boundingBox();
        const at = await page.evaluate((i) => {
            const u = globalThis.kvarzonTools.autofit.frontChart.plot;
            const [x, y] = globalThis.kvarzonTools.autofit.front[i].values;
            return { left: u.valToPos(x, 'x'), top: u.valToPos(y, 'y') };
        }, index);
        await page.mouse.move(box.x + at.left, box.y + at.top);
        const fit = front[index].fit.flat().join(' ');
        const view = cliAnswers([...hull, `autofit-view 100 ${fit}`]).answers.at(-1);
        const tip = await region.locator('.front-tip div').allTextContents();
        assert.deepEqual(tip.slice(2), view.parts);
        await page.mouse.click(box.x + at.left, box.y + at.top);
        const shownLists = () => page.evaluate(() => Object.fromEntries(
            ['ListBox1', 'ListBox2', 'ListBox3', 'ListBox4'].map((id) =>
                [id, [...document.getElementById(id).options].map((o) => o.text)])));
        assert.deepEqual(await shownLists(), cliAnswers([...hull, `apply ${fit}`, 'lists']).answers.at(-1));
        // By keys: Home steps to the front's first point, Enter applies it.
        await page.getByRole('slider', { name: /^Фронт:/ }).focus();
        await page.keyboard.press('Home');
        await page.keyboard.press('Enter');
        const first = front[0].fit.flat().join(' ');
        assert.deepEqual(await shownLists(), cliAnswers([...hull, `apply ${first}`, 'lists']).answers.at(-1));
        assert.deepEqual(errors, []);
        await context.close();
    });
});

describe('installed and offline', () => {
    test('after one visit the page loads and designs with its server stopped', async () => {
        const server = await serve(process.env.KVARZON_PAGE);
        const url = `http://127.0.0.1:${server.address().port}/`;
        const context = await site.browser.newContext({ viewport: Sizes.phone });
        const page = await context.newPage();
        await page.goto(url);
        await page.waitForSelector('#designer[aria-busy="false"]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const manifest = JSON.parse(readFileSync(join(process.env.KVARZON_PAGE, 'manifest.webmanifest'), 'utf8'));
        assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
        await new Promise((done) => server.close(done));
        server.closeAllConnections?.();

        await page.reload();
        await page.waitForSelector('#designer[aria-busy="false"]');
        // The kept files keep their isolating headers, so "Стоп" still hands back a search's best.
        assert.equal(await page.evaluate(() => globalThis.crossOriginIsolated), true);
        await page.getByRole('tree', { name: 'Комплектующие' }).getByRole('treeitem', { name: 'Двигатели', exact: true })
            .locator('.node').first().click();
        await page.getByRole('treeitem', { name: 'Реактивный двигатель', exact: true }).click();
        const entry = page.getByRole('textbox', { name: 'Уровень добавляемого комплектующего' });
        await entry.fill('1');
        await entry.press('Enter');
        const native = cliAnswers(['fit 11 1', 'lists']).answers.at(-1);
        assert.deepEqual(await page.evaluate(() => [...document.getElementById('ListBox1').options].map((o) => o.text)),
                         native.ListBox1);
        await context.close();
    });

    test('an update of the page replaces the kept files on the next visit', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'kvarzon-page-'));
        const server = await serve(folder);
        try {
            cpSync(process.env.KVARZON_PAGE, folder, { recursive: true });
            const url = `http://127.0.0.1:${server.address().port}/`;
            const context = await site.browser.newContext();
            const page = await context.newPage();
            await page.goto(url);
            await page.evaluate(() => navigator.serviceWorker.ready);
            const kept = () => page.evaluate(async () => {
                const names = (await caches.keys()).filter((name) => name.startsWith('kvarzon-'));
                const style = await (await caches.open(names[0])).match('./app.css');
                return { names, style: await style.text() };
            });
            const first = await kept();
            assert.equal(first.names.length, 1);

            appendFileSync(join(folder, 'app.css'), '\n/* updated */\n');
            addServiceWorker(join(import.meta.dirname, '..'), folder);
            await page.reload();
            // The new worker fetches every file afresh, then drops the previous version's cache.
            for (let tries = 0; tries < 150; ++tries) {
                const names = await page.evaluate(() => caches.keys());
                if (names.length === 1 && names[0] !== first.names[0]) break;
                await new Promise((done) => setTimeout(done, 100));
            }
            const second = await kept();
            assert.notEqual(second.names[0], first.names[0]);
            assert.ok(second.style.endsWith('/* updated */\n'));
            await context.close();
        } finally {
            await new Promise((done) => server.close(done));
            rmSync(folder, { recursive: true, force: true });
        }
    });
});

// The page's layout on a phone and its quiet after load: no horizontal scroll at 390 × 844 in
// either scheme, whichever tab is open, and no request leaves the page once it is loaded; a
// browser that cannot compile the core is told so.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { cliAnswers, openDesigner, Sizes, startPage } from './harness.mjs';

const Scout = 'KVZ1HOPNlGRIgEgQhIEBhAFOhwc_Fy8nv0dQ3mNKYg';

let site;
before(async () => { site = await startPage(); });
after(async () => { await site?.close(); });

const overflow = (page) => page.evaluate(() =>
    document.documentElement.scrollWidth - document.documentElement.clientWidth);

describe('the phone layout', () => {
    for (const scheme of ['light', 'dark']) {
        test(`has no horizontal scroll (${scheme})`, async () => {
            const { page, context } = await openDesigner(site, { size: Sizes.phone, scheme, hash: `#${Scout}` });
            assert.equal(await overflow(page), 0);
            for (const tab of ['Все  проекты', 'Динамика']) {
                await page.getByRole('tab', { name: tab }).click();
                assert.equal(await overflow(page), 0, `with "${tab}" open`);
            }
            await page.keyboard.press('Control+f');
            await page.keyboard.type('двигатель');
            assert.equal(await overflow(page), 0, 'with the search\'s branches open');
            await context.close();
        });
    }
});

// The lowest contrast of the preview's marks and the refusal against what lies behind them.
const lowestContrast = (page) => page.evaluate(() => {
    const rgb = (text) => text.match(/[\d.]+/g).map(Number);
    const luminance = ([r, g, b]) => {
        const [R, G, B] = [r, g, b].map((v) => {
            const c = v / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * R + 0.7152 * G + 0.0722 * B;
    };
    const background = (element) => {
        for (let at = element; at; at = at.parentElement) {
            const colour = rgb(getComputedStyle(at).backgroundColor);
            if (colour.length < 4 || colour[3] > 0) return colour;
        }
        return [255, 255, 255];
    };
    const shown = [...document.querySelectorAll('.mark, #refusal:not([hidden])')];
    return Math.min(...shown.map((element) => {
        const [a, b] = [luminance(rgb(getComputedStyle(element).color)), luminance(background(element))];
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    }));
});

describe('the preview\'s tones', () => {
    for (const scheme of ['light', 'dark']) {
        test(`reach a contrast of 4.5 (${scheme})`, async () => {
            const { page, context } = await openDesigner(site, { scheme, hash: `#${Scout}` });
            const tree = page.getByRole('tree', { name: 'Комплектующие' });
            await tree.getByRole('treeitem', { name: 'Оружие', exact: true }).locator('.node').first().click();
            await tree.getByRole('treeitem', { name: 'Тяжелый лазер', exact: true }).click();
            const entry = page.getByRole('textbox', { name: 'Уровень добавляемого комплектующего' });
            await entry.fill('5');
            // Better and worse both show: the attack rises, the speeds fall.
            assert.ok(await page.locator('.mark.better').count() > 0);
            assert.ok(await page.locator('.mark.worse').count() > 0);
            assert.ok(await lowestContrast(page) >= 4.5);
            await entry.fill('12');
            assert.equal(await page.locator('#refusal').isVisible(), true);
            assert.ok(await lowestContrast(page) >= 4.5);
            await context.close();
        });
    }
});

describe('the regions\' fixed texts', () => {
    test('are the core\'s, every mark naming one it has', async () => {
        const texts = cliAnswers(['texts']).answers[0];
        const { page, context } = await openDesigner(site);
        const marks = await page.evaluate(() => [...document.querySelectorAll(
            '[data-text], [data-name], [data-tip], [data-alt], [data-placeholder]')].flatMap((element) =>
            Object.entries(element.dataset).filter(([place]) =>
                ['text', 'name', 'tip', 'alt', 'placeholder'].includes(place)).map(([place, path]) => ({ place, path,
                shown: { text: element.textContent, name: element.getAttribute('aria-label'),
                    tip: element.title, alt: element.alt, placeholder: element.placeholder }[place] }))));
        assert.ok(marks.length > 50);
        for (const { place, path, shown } of marks) {
            const text = path.split('+').map((part) => {
                const [region, key] = part.split('.');
                // A menu item's mnemonic mark "&" stays off the page.
                return texts[region]?.[key]?.replace(/&(?=\S)/, '');
            });
            assert.ok(text.every((part) => typeof part === 'string'), `${path} is no text of the core`);
            assert.equal(shown, text.join(''), `${place} of ${path}`);
        }
        await context.close();
    });
});

describe('for a screen reader', () => {
    test('every control has a name, on every tab', async () => {
        const { page, context } = await openDesigner(site, { hash: `#${Scout}` });
        const unnamed = /^\s*- (button|combobox|listbox|slider|textbox|searchbox|checkbox|tree|treeitem|tab|img|status)( \[[^\]]*\])?(:.*)?$/;
        const nameless = async () => (await page.locator('body').ariaSnapshot()).split('\n')
            .filter((line) => unnamed.test(line));
        assert.deepEqual(await nameless(), []);
        for (const tab of ['Все  проекты', 'Динамика']) {
            await page.getByRole('tab', { name: tab }).click();
            assert.deepEqual(await nameless(), [], `with "${tab}" open`);
        }
        await page.getByRole('button', { name: 'Вставить код проекта' }).click();
        assert.deepEqual(await nameless(), [], 'with the paste box open');
        await context.close();
    });
});

describe('after load', () => {
    test('no request leaves the page, whatever the player does', async () => {
        const { page, context } = await openDesigner(site, { hash: `#${Scout}` });
        await page.waitForSelector('html[data-pictures="kept"]');
        const requests = [];
        page.on('request', (request) => {
            if (!/^(blob|data):/.test(request.url())) requests.push(request.url());
        });
        await page.getByRole('listbox', { name: 'Двигательный отсек' }).selectOption({ index: 0 });
        await page.getByRole('listbox', { name: 'Двигательный отсек' }).press('Delete');
        await page.getByRole('button', { name: 'Отменить' }).click();
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.getByRole('button', { name: 'Добавить текущий проект' }).click();
        await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Сохранить проекты' }).click()]);
        await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Выгрузить текущий' }).click()]);
        await page.getByRole('tab', { name: 'Текущ. проект' }).click();
        await page.getByRole('combobox', { name: 'Класс корпуса' }).selectOption({ index: 4 });
        await page.getByRole('dialog').getByRole('button', { name: 'OK' }).click();
        const tree = page.getByRole('tree', { name: 'Комплектующие' });
        await tree.getByRole('treeitem', { name: 'Броня', exact: true }).locator('.node').first().click();
        await tree.getByRole('treeitem', { name: 'Кремнесталь', exact: true }).click();
        await page.getByRole('button', { name: 'Добавить в проект' }).click();
        await page.waitForTimeout(200);
        assert.deepEqual(requests, []);
        await context.close();
    });
});

describe('a browser that cannot compile the core', () => {
    test('is told so in Russian, with the versions that can', async () => {
        const context = await site.browser.newContext({ viewport: Sizes.laptop });
        const page = await context.newPage();
        page.on('pageerror', () => {});
        // What a browser without WebAssembly's vector instructions makes of the module: bytes it
        // cannot compile.
        await page.route('**/kvarzon-core.wasm', (route) => route.fulfill({
            contentType: 'application/wasm',
            body: Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0xff]),
        }));
        await page.goto(site.url);
        await page.waitForFunction(() => document.getElementById('status').textContent !== '');
        const status = await page.locator('#status').textContent();
        assert.match(status, /^Этот браузер не может запустить Кварзон/);
        assert.match(status, /Safari 16\.4/);
        await context.close();
    });
});

// The page's layout on a phone and its quiet after load: no horizontal scroll at 390 × 844 in
// either scheme, whichever tab is open, and no request leaves the page once it is loaded.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openDesigner, Sizes, startPage } from './harness.mjs';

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

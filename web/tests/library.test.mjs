// The library on the page: a .kvz file opened and saved again byte for byte, the report in the
// desktop's bytes, and the library kept in the browser's storage across a reload.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { cliAnswers, openDesigner, startPage } from './harness.mjs';

const Scout = 'KVZ1HOPNlGRIgEgQhIEBhAFOhwc_Fy8nv0dQ3mNKYg';

let site;
before(async () => { site = await startPage(); });
after(async () => { await site?.close(); });

async function downloadOf(page, button) {
    const [download] = await Promise.all([page.waitForEvent('download'), button.click()]);
    return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

async function projectNames(page) {
    return page.locator('#ListBox5 option').allTextContents();
}

describe('the library', () => {
    test('a .kvz file opens and saves again byte for byte', async () => {
        // Two projects, one with the commander's settings, written by the native program.
        const { files } = cliAnswers([`paste ${Scout}`, 'speed 25', 'economy 9', 'add+ Разведчик',
            'hull 2 8 4 12', 'fit 24 10', 'add Линкор', 'save lib.kvz'], { files: ['lib.kvz'] });
        const { page, context } = await openDesigner(site);
        const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
            page.getByRole('button', { name: 'Загрузить проекты' }).click()]);
        await chooser.setFiles({ name: 'lib.kvz', mimeType: 'application/octet-stream', buffer: files['lib.kvz'] });
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.locator('#ListBox5 option').nth(1).waitFor({ state: 'attached' });
        assert.deepEqual(await projectNames(page), ['Разведчик', 'Линкор']);

        const saved = await downloadOf(page, page.getByRole('button', { name: 'Сохранить проекты' }));
        assert.equal(saved.name, 'default.kvz');
        assert.ok(saved.bytes.equals(files['lib.kvz']), 'the saved file differs from the opened one');
        await context.close();
    });

    test('the report is the desktop\'s Windows-1251 file', async () => {
        const { files } = cliAnswers([`paste ${Scout}`, 'report report.txt'], { files: ['report.txt'] });
        const { page, context } = await openDesigner(site, { hash: `#${Scout}` });
        const report = await downloadOf(page, page.getByRole('button', { name: 'Выгрузить текущий' }));
        assert.ok(report.bytes.equals(files['report.txt']), 'the report differs from kvarzon-cli\'s');
        // One byte a Cyrillic letter, as the desktop writes it.
        assert.match(new TextDecoder('windows-1251').decode(report.bytes), /Корпус крейсера/);
        await context.close();
    });

    test('a reload keeps every change of the library', async () => {
        const { page, context } = await openDesigner(site, { hash: `#${Scout}` });
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.getByRole('button', { name: 'Добавить текущий проект' }).click();
        await page.getByRole('textbox', { name: 'Название проекта' }).fill('Второй');
        await page.getByRole('button', { name: 'Добавить текущий проект' }).click();
        await page.getByRole('listbox', { name: 'Проекты библиотеки' }).selectOption({ index: 0 });
        await page.getByRole('textbox', { name: 'Название проекта' }).fill('Первый');
        await page.getByRole('button', { name: 'Изменить название' }).click();
        assert.deepEqual(await projectNames(page), ['Первый', 'Второй']);

        await page.goto(site.url);
        await page.waitForSelector('#designer[aria-busy="false"]');
        assert.deepEqual(await projectNames(page), ['Первый', 'Второй']);
        // Read back as the window reads its library at start: no undo takes it away.
        assert.equal(await page.getByRole('button', { name: 'Отменить' }).isDisabled(), true);
        // What was kept is the library itself: its projects load.
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.getByRole('listbox', { name: 'Проекты библиотеки' }).selectOption({ index: 1 });
        await page.getByRole('button', { name: 'Загрузить проект', exact: true }).click();
        const lists = cliAnswers([`paste ${Scout}`, 'compartments']).answers[1].compartments;
        await page.getByRole('tab', { name: 'Текущ. проект' }).click();
        assert.deepEqual(await page.locator('#ListBox1 option').allTextContents(), lists[0].rows);

        // A deletion is kept too.
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.getByRole('listbox', { name: 'Проекты библиотеки' }).selectOption({ index: 0 });
        await page.getByRole('button', { name: 'Удалить проект из списка' }).click();
        await page.reload();
        await page.waitForSelector('#designer[aria-busy="false"]');
        assert.deepEqual(await projectNames(page), ['Второй']);
        await context.close();
    });
});

describe('a kept library the core cannot read whole', () => {
    test('is named in the core\'s message and set aside before anything is written over it', async () => {
        const context = await site.browser.newContext();
        const junk = Buffer.from('not a library of projects, cut short').toString('base64');
        await context.addInitScript((bytes) => {
            if (!sessionStorage.getItem('seeded')) {
                localStorage.setItem('kvarzon.library.kvz', bytes);
                sessionStorage.setItem('seeded', '1');
            }
        }, junk);
        const { page } = await openDesigner(site, { context });
        const box = page.getByRole('dialog');
        await box.getByText('прочитан не полностью').waitFor();
        await box.getByRole('button', { name: 'OK' }).click();
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.getByRole('textbox', { name: 'Название проекта' }).fill('Новый');
        await page.getByRole('button', { name: 'Добавить текущий проект' }).click();
        await page.waitForFunction(() => localStorage.getItem('kvarzon.library.kvz') !== null &&
            atob(localStorage.getItem('kvarzon.library.kvz')).length > 100);
        assert.equal(await page.evaluate(() => localStorage.getItem('kvarzon.library.kvz.bak')), junk);
        await context.close();
    });
});

describe('two tabs of the page', () => {
    test('each take in the other\'s change of the library, so neither writes over it', async () => {
        const first = await openDesigner(site, { hash: `#${Scout}` });
        const second = await openDesigner(site, { context: first.context });
        const add = async (page, name) => {
            await page.getByRole('tab', { name: 'Все  проекты' }).click();
            await page.getByRole('textbox', { name: 'Название проекта' }).fill(name);
            await page.getByRole('button', { name: 'Добавить текущий проект' }).click();
        };
        await add(first.page, 'Первый');
        await second.page.locator('#ListBox5 option').first().waitFor({ state: 'attached' });
        await add(second.page, 'Второй');
        await first.page.locator('#ListBox5 option').nth(1).waitFor({ state: 'attached' });
        assert.deepEqual(await projectNames(first.page), ['Первый', 'Второй']);
        await first.page.reload();
        await first.page.waitForSelector('#designer[aria-busy="false"]');
        assert.deepEqual(await projectNames(first.page), ['Первый', 'Второй']);
        await first.context.close();
    });
});

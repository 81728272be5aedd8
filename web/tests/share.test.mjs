// A design as a link: the page opens the code in its fragment as a paste does, refuses a bad
// one with the core's message, and copies links to the current design and to a project.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { cliAnswers, openDesigner, shownPanel, startPage } from './harness.mjs';

// A level-5 cruiser of the Insectoids at КБ 3, named "Разведчик": a jet engine boosted by a
// sail, a light laser, silicon steel and a loading module.
const Scout = 'KVZ1HOPNlGRIgEgQhIEBhAFOhwc_Fy8nv0dQ3mNKYg';

let site;
before(async () => { site = await startPage(); });
after(async () => { await site?.close(); });

async function expectPanel(page, lines) {
    const native = cliAnswers([...lines, 'panel']).answers.at(-1);
    const shown = await shownPanel(page);
    for (const [control, text] of Object.entries(native)) {
        if (control in shown) assert.equal(shown[control], text, control);
    }
}

async function copiedLink(page, button) {
    await button.click();
    return page.evaluate(() => navigator.clipboard.readText());
}

async function newContext(permissions = ['clipboard-read', 'clipboard-write']) {
    const context = await site.browser.newContext({ viewport: { width: 1366, height: 768 } });
    await context.grantPermissions(permissions, { origin: site.url });
    return context;
}

describe('a share link', () => {
    test('opens its design, and the copied link of the design and of its project round-trip', async () => {
        const { page, context } = await openDesigner(site, { hash: `#${Scout}`, context: await newContext() });
        await expectPanel(page, [`paste ${Scout}`]);
        assert.equal(await page.locator('#Edit23').inputValue(), 'Разведчик');

        const link = await copiedLink(page, page.getByRole('button', { name: 'Скопировать ссылку' }).first());
        const code = cliAnswers([`paste ${Scout}`, 'code']).answers[1].code;
        assert.equal(link, `${site.url}#${code}`);

        // The project's own link carries its name.
        await page.getByRole('tab', { name: 'Все  проекты' }).click();
        await page.getByRole('button', { name: 'Добавить текущий проект' }).click();
        await page.getByRole('listbox', { name: 'Проекты библиотеки' }).selectOption({ index: 0 });
        const projectLink = await copiedLink(page, page.locator('#projectLink'));
        assert.equal(projectLink, `${site.url}#${Scout}`);

        const other = await openDesigner(site, { hash: `#${code}`, context: await newContext() });
        await expectPanel(other.page, [`paste ${code}`]);
        await other.context.close();
        await context.close();
    });

    test('refuses a bad code with the core\'s message and changes nothing', async () => {
        const broken = Scout.slice(0, 20) + (Scout[20] === 'A' ? 'B' : 'A') + Scout.slice(21);
        const { page, context } = await openDesigner(site, { hash: `#${broken}` });
        const box = page.getByRole('dialog');
        const message = cliAnswers([`paste ${broken}`]).answers[0].error;
        await box.getByText(message).waitFor();
        await box.getByRole('button', { name: 'OK' }).click();
        await expectPanel(page, []);
        await context.close();
    });

    test('refuses a fragment that is no code, broken escapes and all, with the core\'s message', async () => {
        const { page, context, errors } = await openDesigner(site, { hash: '#%E0%A4%A' });
        const box = page.getByRole('dialog');
        await box.getByText(cliAnswers(['paste %E0%A4%A']).answers[0].error).waitFor();
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('a chat message pasted onto the page opens the code it holds', async () => {
        const { page, context } = await openDesigner(site);
        const text = `Лови:\n${Scout}\nудачи`;
        await page.evaluate((pasted) => {
            const data = new DataTransfer();
            data.setData('text/plain', pasted);
            document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
        }, text);
        await expectPanel(page, [`paste ${text.replace(/\n/g, ' ')}`]);
        await context.close();
    });
});

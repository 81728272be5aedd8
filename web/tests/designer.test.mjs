// A design built on the page by clicks and keys shows what kvarzon-cli answers for the same
// commands: every value of the ship panel, the compartment lists and the free places.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { cliAnswers, openDesigner, shownPanel, startPage } from './harness.mjs';

let site;
before(async () => { site = await startPage(); });
after(async () => { await site?.close(); });

// The compartments as the page shows them, in the core's answer's shape.
async function shownCompartments(page) {
    return page.evaluate(() => [...document.querySelectorAll('.compartment')].map((box) => {
        const list = box.querySelector('select');
        return {
            list: list.id,
            caption: box.querySelector('h3 span').textContent,
            free: box.querySelector('h3 output').textContent,
            rows: [...list.options].map((option) => option.text),
        };
    }));
}

// What the native program answers after the lines: its panel and compartments.
function nativeDesign(lines) {
    const { answers } = cliAnswers([...lines, 'panel', 'compartments']);
    return { panel: answers.at(-2), compartments: answers.at(-1).compartments };
}

// The free places show in the compartments' headings, not in the ship panel.
const Counters = new Set(['StaticText22', 'StaticText23', 'StaticText24', 'StaticText25']);

async function expectSame(page, lines) {
    const native = nativeDesign(lines);
    const panel = await shownPanel(page);
    for (const [control, text] of Object.entries(native.panel)) {
        if (!Counters.has(control)) assert.equal(panel[control], text, `${control} after: ${lines.join(' | ')}`);
    }
    assert.deepEqual(await shownCompartments(page),
        native.compartments.map(({ list, caption, free, rows }) => ({ list, caption, free, rows })));
}

async function fitFromTree(page, branch, kind, level) {
    const tree = page.getByRole('tree', { name: 'Комплектующие' });
    const branchItem = tree.getByRole('treeitem', { name: branch, exact: true });
    if (await branchItem.getAttribute('aria-expanded') === 'false') {
        await branchItem.locator('.node').first().click();
    }
    await tree.getByRole('treeitem', { name: kind, exact: true }).click();
    const entry = page.getByRole('textbox', { name: 'Уровень добавляемого комплектующего' });
    await entry.fill(String(level));
    await entry.press('Enter');
}

describe('a design built by clicks and keys', () => {
    test('shows kvarzon-cli\'s values at every step', async () => {
        const { page, context, errors } = await openDesigner(site);
        const lines = [];
        await expectSame(page, lines);

        await page.getByRole('combobox', { name: 'Раса' }).selectOption({ index: 3 });
        lines.push('race 3');
        for (let i = 0; i < 3; ++i) await page.getByRole('button', { name: 'Уровень КБ выше' }).click();
        lines.push('kb up', 'kb up', 'kb up');
        await page.getByRole('combobox', { name: 'Класс корпуса' }).selectOption({ index: 3 });
        lines.push('hull-class 3');
        await page.getByRole('button', { name: 'Уровень корпуса выше' }).click();
        await page.getByRole('button', { name: 'Уровень корпуса выше' }).click();
        lines.push('hull-level up', 'hull-level up');
        await expectSame(page, lines);

        await fitFromTree(page, 'Двигатели', 'Реактивный двигатель', 2);
        lines.push('browse 10', 'browse 11', 'browse-level 2', 'browse-add');
        await expectSame(page, lines);
        // The info panel shows the browser's rows and level as the core has them.
        const browser = cliAnswers([...lines, 'browser']).answers.at(-1);
        assert.deepEqual(await page.locator('#infoRows > *').allTextContents(), browser.rows.flat());
        assert.equal(await page.locator('#Label3').textContent(), browser.level);
        assert.equal((await shownCompartments(page))[0].rows.length, 1);

        // The search field by its key, Down into the tree (its first branch, then its first
        // kind found), Enter adds at the level shown.
        await page.keyboard.press('Control+f');
        await page.keyboard.type('ЛАЗЕР');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.locator('[role="treeitem"][aria-selected="true"]').getAttribute('aria-label'),
            'Легкий лазер');
        await page.keyboard.press('Enter');
        lines.push('browse 20', 'browse 22', 'browse-add');
        await expectSame(page, lines);

        // The commander's settings and the cargo, by keys on the bars.
        await page.getByRole('slider', { name: 'Скорость', exact: true }).focus();
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        lines.push('speed 5', 'speed 10');
        await page.getByRole('tab', { name: 'Динамика' }).click();
        const cargo = page.getByRole('slider', { name: 'Груз' });
        await cargo.focus();
        await page.keyboard.press('End');
        const full = await cargo.evaluate((bar) => bar.value);
        lines.push(`cargo ${full}`);
        await expectSame(page, lines);

        // A removal by the Delete key, then undo and redo by their keys.
        await page.getByRole('listbox', { name: 'Двигательный отсек' }).selectOption({ index: 0 });
        await page.getByRole('listbox', { name: 'Двигательный отсек' }).press('Delete');
        lines.push('remove 1 0');
        await expectSame(page, lines);
        await page.locator('body').press('Control+z');
        await page.locator('body').press('Control+z');
        lines.push('undo', 'undo');
        await expectSame(page, lines);
        await page.locator('body').press('Control+y');
        lines.push('redo');
        await expectSame(page, lines);
        assert.deepEqual(errors, []);
        await context.close();
    });
});

// The marks beside the values, as the page shows them: {control: {mark, tone}}.
async function shownMarks(page) {
    return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.mark')].map((span) =>
        [span.id.replace(/Change$/, ''), { mark: span.textContent, tone: span.classList[1] }])));
}

describe('the preview', () => {
    test('of a fit, a refused fit and a removal shows the core\'s marks and reason', async () => {
        const { page, context } = await openDesigner(site);
        const tree = page.getByRole('tree', { name: 'Комплектующие' });
        await tree.getByRole('treeitem', { name: 'Двигатели', exact: true }).locator('.node').first().click();
        await tree.getByRole('treeitem', { name: 'Ионный двигатель', exact: true }).click();
        const entry = page.getByRole('textbox', { name: 'Уровень добавляемого комплектующего' });
        await entry.fill('3');
        const fit = cliAnswers(['marks 12 3']).answers[0];
        assert.notDeepEqual(fit.marks, {});
        assert.deepEqual(await shownMarks(page), fit.marks);
        assert.equal(await page.locator('#refusal').isHidden(), true);

        // Too far above the hull: the reason under the stats and no marks; the add's box says it.
        await entry.fill('9');
        const refused = cliAnswers(['marks 12 9']).answers[0];
        assert.notEqual(refused.refusal, '');
        assert.deepEqual(await shownMarks(page), {});
        assert.equal(await page.locator('#refusal').textContent(), refused.refusal);
        await entry.press('Enter');
        const box = page.getByRole('dialog');
        await box.getByText('Добавить невозможно.').waitFor();
        await box.getByRole('button', { name: 'OK' }).click();

        await entry.fill('3');
        await entry.press('Enter');
        await page.getByRole('listbox', { name: 'Двигательный отсек' }).selectOption({ index: 0 });
        const removal = cliAnswers(['fit 12 3', 'marks-remove 1 0']).answers[1];
        assert.deepEqual(await shownMarks(page), removal.marks);

        // Back to the browser, the preview is the browser's fit again.
        await entry.fill('2');
        assert.deepEqual(await shownMarks(page), cliAnswers(['fit 12 3', 'marks 12 2']).answers[1].marks);
        await context.close();
    });
});

// Takes the README's pictures of the page: a design opened from its link, a weapon previewed in
// the browser, at a phone's, a laptop's and a large screen's size, light and dark.
//
//   node web/tools/screenshots.mjs PAGE-FOLDER DOCS-FOLDER
//
// writes DOCS-FOLDER/web-{phone,laptop,desktop}-{light,dark}.png (the phone's whole page, the
// others the first screen).
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [page, docs] = process.argv.slice(2).map((path) => resolve(path));
const Scout = 'KVZ1HOPNlGRIgEgQhIEBhAFOhwc_Fy8nv0dQ3mNKYg';
const sizes = { phone: [390, 844], laptop: [1366, 768], desktop: [1920, 1080] };

const server = await serve(page);
const url = `http://127.0.0.1:${server.address().port}/#${Scout}`;
const executablePath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(existsSync);
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
try {
    for (const [name, [width, height]] of Object.entries(sizes)) {
        for (const scheme of ['light', 'dark']) {
            const context = await browser.newContext({ viewport: { width, height }, colorScheme: scheme,
                deviceScaleFactor: 1 });
            const tab = await context.newPage();
            await tab.goto(url);
            await tab.waitForSelector('html[data-pictures="kept"]');
            const tree = tab.getByRole('tree', { name: 'Комплектующие' });
            await tree.getByRole('treeitem', { name: 'Оружие', exact: true }).locator('.node').first().click();
            await tree.getByRole('treeitem', { name: 'Тяжелый лазер', exact: true }).click();
            await tab.getByRole('textbox', { name: 'Уровень добавляемого комплектующего' }).fill('5');
            await tab.locator('#Edit2').blur();
            await tab.evaluate(() => document.fonts.ready);
            await tab.evaluate(() => window.scrollTo(0, 0));
            const file = join(docs, `web-${name}-${scheme}.png`);
            await tab.screenshot({ path: file, fullPage: name === 'phone' });
            console.log(file);
            await context.close();
        }
    }
} finally {
    await browser.close();
    server.close();
}

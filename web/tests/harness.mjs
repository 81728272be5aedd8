// What every browser test shares: the built page served on this machine, Debian's Chromium
// driven headless by playwright-core (which never downloads a browser of its own), and the
// native kvarzon-cli to compare the page's values with.
//
// run.mjs sets KVARZON_PAGE (the built page folder), KVARZON_CLI (the native program) and
// KVARZON_CHROMIUM (the browser) before it starts the tests.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../tools/serve.mjs';

export const Sizes = {
    phone: { width: 390, height: 844 },
    laptop: { width: 1366, height: 768 },
    desktop: { width: 1920, height: 1080 },
};

// The served page and a browser over it, for one test file.
export async function startPage() {
    const server = await serve(process.env.KVARZON_PAGE);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await chromium.launch({
        executablePath: process.env.KVARZON_CHROMIUM,
        args: ['--no-sandbox', '--disable-gpu'],
    });
    return {
        url,
        browser,
        async close() {
            await browser.close();
            await new Promise((done) => server.close(done));
        },
    };
}

// A fresh browser context (its own storage) with the page loaded and the designer usable.
export async function openDesigner(site, { size = Sizes.laptop, scheme = 'light', hash = '',
    context } = {}) {
    const ctx = context ?? await site.browser.newContext({
        viewport: size,
        colorScheme: scheme,
        acceptDownloads: true,
        locale: 'ru-RU',
    });
    const page = await ctx.newPage();
    page.setDefaultTimeout(5000);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    await page.goto(site.url + hash);
    await page.waitForSelector('#designer[aria-busy="false"]');
    return { page, context: ctx, errors };
}

// The native program's answers to the lines, in a folder of their own; files it writes come
// back by name.
export function cliAnswers(lines, { files = [] } = {}) {
    const folder = mkdtempSync(join(tmpdir(), 'kvarzon-web-'));
    try {
        const script = join(folder, 'script.kvs');
        writeFileSync(script, lines.join('\n') + '\n');
        let out;
        try {
            out = execFileSync(process.env.KVARZON_CLI, [script], { cwd: folder, encoding: 'utf8' });
        } catch (error) {
            out = error.stdout;
        }
        const answers = out.split('\n').filter(Boolean).map((line) => JSON.parse(line));
        const written = Object.fromEntries(files.map((name) => [name, readFileSync(join(folder, name))]));
        return { answers, files: written };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// The texts the page shows in the ship panel's value elements, by control name.
export async function shownPanel(page) {
    return page.evaluate(() => {
        const texts = {};
        for (const output of document.querySelectorAll('output[id]')) {
            if (/^(StaticText|Edit)\d+$/.test(output.id)) texts[output.id] = output.textContent;
        }
        return texts;
    });
}

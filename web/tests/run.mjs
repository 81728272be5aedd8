// Runs the browser tests (every *.test.mjs beside this file) with Node's test runner:
//
//   node web/tests/run.mjs PAGE-FOLDER KVARZON-CLI
//
// Without Chromium on this machine the tests are skipped with a message (exit 77, which ctest
// counts as skipped); without the built page they fail and say how to build it.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [page, cli] = process.argv.slice(2).map((path) => resolve(path));
if (!page || !cli) {
    console.error('usage: run.mjs PAGE-FOLDER KVARZON-CLI');
    process.exit(2);
}

const candidates = [process.env.KVARZON_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
const browser = candidates.find((path) => path && existsSync(path));
if (!browser) {
    console.log('Chromium is not installed (apt-get install chromium): the browser tests are skipped');
    process.exit(77);
}
if (!existsSync(join(page, 'index.html'))) {
    console.error(`No built page in ${page}: build it with "bash scripts/web.sh --build-only"`);
    process.exit(1);
}

const files = readdirSync(here).filter((name) => name.endsWith('.test.mjs')).sort()
    .map((name) => join(here, name));
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=2', ...files], {
    stdio: 'inherit',
    env: { ...process.env, KVARZON_PAGE: page, KVARZON_CLI: cli, KVARZON_CHROMIUM: browser },
});
process.exit(run.status ?? 1);

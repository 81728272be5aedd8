// node session_test.mjs CORE CLI FOLDER: every script of FOLDER whose files lie in its working
// folder, run line by line through a session of the module as a page holds it (CORE, the built
// web/core/kvarzon.mjs, its files in memory), answers as kvarzon-cli (CLI) answers the whole
// script, flags a malformed line exactly when kvarzon-cli exits with 2, and leaves the same files
// with the same bytes. Reports every mismatch, then fails if there was any.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [core, cli, folder] = process.argv.slice(2).map((p) => resolve(p));
const { createKvarzon } = await import(pathToFileURL(core).href);

const failures = [];
let checked = 0;
for (const file of readdirSync(folder).filter((f) => f.endsWith('.kvs')).sort()) {
    const name = basename(file, '.kvs');
    const script = readFileSync(join(folder, file));
    const lines = script.toString('latin1').split('\n');
    if (lines.at(-1) === '') {
        lines.pop();
    }
    // Paths outside the working folder name the host's devices and /proc, which a page has not.
    if (lines.some((line) => /^\s*(open|save|report)\s+\//.test(line))) {
        continue;
    }
    const args = (lines.find((line) => line.startsWith('# args ')) ?? '# args').slice(7).split(' ').filter(Boolean);
    // The options as a page gives them. How the command line spells a number is the runner's to
    // check (compare_native.sh): a script whose option is no plain number is left to it.
    const options = {};
    let spelled = true;
    for (let i = 0; i < args.length; i += 2) {
        const [option, value] = [args[i], args[i + 1] ?? ''];
        if (option === '--decimal-point') {
            options.decimalPoint = value;
        } else if (option === '--jobs' && /^[0-9]+$/.test(value)) {
            options.jobs = Number(value);
        } else if (option === '--time-limit' && /^[0-9]+(\.[0-9]+)?$/.test(value)) {
            options.timeLimit = Number(value);
        } else {
            spelled = false;
        }
    }
    if (!spelled) {
        continue;
    }

    const work = mkdtempSync(join(tmpdir(), 'kvarzon-session-'));
    let status = 0;
    let expected;
    try {
        expected = execFileSync(cli, [...args, join(folder, file)],
                                { cwd: work, stdio: ['ignore', 'pipe', 'ignore'] });
    } catch (error) {
        status = error.status;
        expected = error.stdout;
    }

    let session;
    try {
        session = await createKvarzon(options);
    } catch {
        // kvarzon-cli refuses the option before any line, and so does the module.
        if (status !== 2 || expected.length !== 0) {
            failures.push(`${name}: the module refuses ${args.join(' ')}, kvarzon-cli does not`);
        }
        rmSync(work, { recursive: true });
        continue;
    }
    const answers = [];
    let malformed = false;
    for (const line of lines) {
        // The script's bytes as the line's text: the same bytes reach the interpreter, since
        // malformed UTF-8 comes back from the encoder as U+FFFD, as kvarzon-cli answers it.
        const answer = session.run(Buffer.from(line, 'latin1').toString('utf8'));
        malformed ||= session.malformed;
        if (answer !== null) {
            answers.push(answer + '\n');
        }
    }
    const actual = Buffer.from(answers.join(''));
    if (!actual.equals(expected)) {
        const want = expected.toString().split('\n');
        const got = actual.toString().split('\n');
        const at = want.findIndex((line, i) => line !== got[i]);
        failures.push(`${name}: answer ${at + 1} differs:\n  kvarzon-cli: ${want[at]}\n  module:      ${got[at]}`);
    }
    if (malformed !== (status === 2)) {
        failures.push(`${name}: malformed ${malformed}, kvarzon-cli exits with ${status}`);
    }
    for (const written of readdirSync(work)) {
        const bytes = session.readFile(written);
        if (!bytes || !Buffer.from(bytes).equals(readFileSync(join(work, written)))) {
            failures.push(`${name}: the module's ${written} differs from kvarzon-cli's`);
        }
        // Bytes in: what kvarzon-cli wrote, opened by a fresh session, reads as kvarzon-cli
        // reads it.
        const reader = await createKvarzon();
        reader.writeFile('given', readFileSync(join(work, written)));
        const read = [reader.run('open given'), reader.run('projects'), reader.run('lists')].join('\n') + '\n';
        const native = execFileSync(cli, { cwd: work, input: `open ${written}\nprojects\nlists\n` }).toString();
        if (read !== native.replaceAll(JSON.stringify(written).slice(1, -1), 'given')) {
            failures.push(`${name}: ${written} opened in the module reads otherwise than in kvarzon-cli`);
        }
        reader.close();
    }
    if (session.readFile('no such file') !== null) {
        failures.push(`${name}: a missing file reads as something`);
    }
    session.close();
    rmSync(work, { recursive: true });
    checked += 1;
}
// Options kvarzon-cli refuses are refused, and a closed session runs nothing.
for (const options of [{ decimalPoint: 'ab' }, { jobs: 0 }, { jobs: 257 }, { timeLimit: -1 },
                       { timeLimit: '30' }, { timeLimit: 4e7 }]) {
    if (await createKvarzon(options).then(() => true, () => false)) {
        failures.push(`createKvarzon(${JSON.stringify(options)}) is not refused`);
    }
}
const closed = await createKvarzon();
closed.close();
try {
    closed.run('panel');
    failures.push('a closed session answers');
} catch {
    // As it should.
}
for (const failure of failures) {
    console.log(failure);
}
if (checked === 0) {
    console.log(`no scripts checked in ${folder}`);
}
process.exit(failures.length === 0 && checked > 0 ? 0 : 1);

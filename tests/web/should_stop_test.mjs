// node should_stop_test.mjs CORE: a search asked to stop through the module's shouldStop answers
// the best it had reached, not proven best, whether it runs without a time limit or with one far
// off (the session's question and the limit's clock are then both asked), and the next search of
// the same session runs to its end. A search that never hears the question runs for minutes on
// these hulls, until ctest's timeout fails this test.
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const { createKvarzon } = await import(pathToFileURL(resolve(process.argv[2])).href);

const failures = [];
const check = (what, ok, answer) => {
    if (!ok) failures.push(`${what}: ${String(answer).slice(0, 200)}`);
};

for (const timeLimit of [0, 3600]) {
    let stopAt = Infinity;
    const session = await createKvarzon({ timeLimit, shouldStop: () => performance.now() >= stopAt });
    for (const [hull, request, shape] of [
        ['hull 0 8 6 8', 'pareto min speed.sys max speed.int', (a) => Array.isArray(a.front)],
        ['hull 0 8 4 6', 'optimize max fuel.sys speed.int<=40 capacity<=10', (a) => typeof a.found === 'boolean'],
        ['hull 3 8 5 3', 'pareto max cabins max mass', (a) => Array.isArray(a.front)],
    ]) {
        session.run(hull);
        stopAt = performance.now() + 300;
        const text = session.run(request);
        const answer = JSON.parse(text);
        check(`${timeLimit} s / ${hull} / ${request}`, answer.proven === false && shape(answer), text);
    }
    // The stop was for that line only.
    stopAt = Infinity;
    session.run('hull 0 0 0 1');
    const text = session.run('optimize max attack');
    check(`${timeLimit} s / the next search`, JSON.parse(text).proven === true, text);
    session.close();
}

// A shouldStop that throws counts as no: the search keeps to its time limit and the session goes on.
const session = await createKvarzon({ timeLimit: 0.3, shouldStop: () => { throw new Error('broken'); } });
session.run('hull 0 8 6 8');
let text = session.run('pareto min speed.sys max speed.int');
check('a throwing shouldStop', JSON.parse(text).proven === false, text);
session.run('hull 0 0 0 1');
text = session.run('optimize max attack');
check('a throwing shouldStop / the next search', JSON.parse(text).proven === true, text);
session.close();

for (const failure of failures) {
    console.log(failure);
}
process.exit(failures.length === 0 ? 0 : 1);

// node time_limit_test.mjs CORE: searches that grow for minutes on the largest hulls answer once
// the session's time limit is up, in the module as natively. Without threads nothing watches the
// clock beside the search, so it is the search's own readings of its stop flag that must see the
// deadline; a search that misses it runs on until ctest's timeout fails this test.
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const { createKvarzon } = await import(pathToFileURL(resolve(process.argv[2])).href);
const session = await createKvarzon({ timeLimit: 0.3 });

const failures = [];
for (const [hull, request] of [
    ['hull 0 8 6 8', 'pareto min speed.sys max speed.int'],
    ['hull 0 8 4 6', 'optimize max fuel.sys speed.int<=40 capacity<=10'],
    ['hull 3 8 5 3', 'pareto max cabins max mass'],
]) {
    session.run(hull);
    const answer = JSON.parse(session.run(request));
    if (typeof answer.proven !== 'boolean') {
        failures.push(`${hull} / ${request}: ${JSON.stringify(answer).slice(0, 200)}`);
    }
}
session.close();
for (const failure of failures) {
    console.log(failure);
}
process.exit(failures.length === 0 ? 0 : 1);

// node time_limit_test.mjs CORE: searches that grow for minutes on the largest hulls answer once
// the session's time limit is up, in the module as natively. Without threads nothing watches the
// clock beside the search, so it is the search's own readings of its stop flag that must see the
// deadline. A search that misses it runs for seconds or minutes: each must answer within a budget
// many times its limit, which no loaded machine comes near.
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const { createKvarzon } = await import(pathToFileURL(resolve(process.argv[2])).href);
const Limit = 0.3;
const BudgetMs = 60 * Limit * 1000;
const session = await createKvarzon({ timeLimit: Limit });

const failures = [];
for (const [hull, request] of [
    ['hull 0 8 6 8', 'pareto min speed.sys max speed.int'],
    ['hull 0 8 4 6', 'optimize max fuel.sys speed.int<=40 capacity<=10'],
    ['hull 3 8 5 3', 'pareto max cabins max mass'],
    // The front found directly, pairing the engines with the other compartments' masses.
    ['hull 0 8 4 6', 'pareto min capacity max speed.int'],
    ['hull 3 8 5 3', 'pareto min capacity max speed.int'],
    ['hull 3 8 5 3', 'pareto min speed.sys max speed.int'],
]) {
    session.run(hull);
    const start = performance.now();
    const answer = JSON.parse(session.run(request));
    const took = performance.now() - start;
    if (typeof answer.proven !== 'boolean') {
        failures.push(`${hull} / ${request}: ${JSON.stringify(answer).slice(0, 200)}`);
    } else if (took > BudgetMs) {
        failures.push(`${hull} / ${request}: answered after ${Math.round(took)} ms, limit ${Limit} s`);
    }
}
session.close();

// Given all the time it wants, the planetary destroyer's front of the two speeds would grow its
// engine contents past what the module's memory holds: the search gives up on being exact before
// that and answers the best front it found, unproven, instead of aborting the module.
const patient = await createKvarzon({ timeLimit: 0 });
patient.run('hull 3 8 5 3');
const capped = JSON.parse(patient.run('pareto min speed.sys max speed.int'));
if (capped.proven !== false || !(capped.front?.length > 0)) {
    failures.push(`past the memory cap: ${JSON.stringify(capped).slice(0, 200)}`);
}
patient.close();

for (const failure of failures) {
    console.log(failure);
}
process.exit(failures.length === 0 ? 0 : 1);

// The auto-fitter's searches, off the page's thread, on an instance of the core of their own. A
// request is the command lines to run in turn (the hull to search, then the search); the answer
// of the last one comes back, and while the search runs, the share of it done. A request may
// bring a flag shared with the page: once the page stores the request's id in it, the search
// ends with the best it reached and answers that, not proven best. Without one, stopping a
// search is ending this worker, and the page starts another for the next request.
import { createKvarzon } from './core/kvarzon.mjs';

let session = null;
let current = null; // the request being answered, for the progress it hears and its stop
let flag = null;

async function core() {
    session ??= await createKvarzon({
        onProgress: (share) => {
            if (current !== null) self.postMessage({ id: current, progress: share });
        },
        shouldStop: () => flag !== null && current !== null && Atomics.load(flag, 0) === current,
    });
    return session;
}

self.onmessage = async ({ data }) => {
    const { id, lines } = data;
    flag = data.flag instanceof Int32Array ? data.flag : null;
    try {
        const kvarzon = await core();
        current = id;
        let answer = null;
        for (const line of lines) answer = kvarzon.run(line);
        current = null;
        self.postMessage({ id, answer });
    } catch (error) {
        current = null;
        self.postMessage({ id, failure: String(error?.message ?? error) });
    }
};

// The auto-fitter's searches, off the page's thread, on an instance of the core of their own. A
// request is the command lines to run in turn (the hull to search, then the search); the answer
// of the last one comes back, and while the search runs, the share of it done. Stopping a search
// is ending this worker: the page starts another for the next request.
import { createKvarzon } from './core/kvarzon.mjs';

let session = null;
let current = null; // the request being answered, for the progress it hears

async function core() {
    session ??= await createKvarzon({
        onProgress: (share) => {
            if (current !== null) self.postMessage({ id: current, progress: share });
        },
    });
    return session;
}

self.onmessage = async ({ data }) => {
    const { id, lines } = data;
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

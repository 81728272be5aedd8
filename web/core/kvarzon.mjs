// The WebAssembly core of Кварзон for JavaScript: one session of kvarzon-cli's command
// interpreter, answering each line exactly as kvarzon-cli does, with its files in the module's
// in-memory file system. No rule lives here: this file only carries lines, answers and bytes.
// The typed interface is in kvarzon.d.ts beside it.
import createKvarzonCore from './kvarzon-core.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();
const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';

/**
 * Starts the module and a fresh session: the default ship, an empty library, settings as
 * kvarzon-cli starts with.
 * @param {import('./kvarzon.d.ts').KvarzonOptions} [options]
 * @returns {Promise<import('./kvarzon.d.ts').KvarzonSession>}
 */
export async function createKvarzon(options = {}) {
    const { decimalPoint = ',', jobs = 1 } = options;
    let { wasmBinary } = options;
    if (!wasmBinary && isNode) {
        // The loader fetches its .wasm beside this file; Node's fetch does not read files.
        const { readFile } = await import('node:fs/promises');
        wasmBinary = await readFile(new URL('./kvarzon-core.wasm', import.meta.url));
    }
    const core = await createKvarzonCore({
        ...(wasmBinary ? { wasmBinary } : {}),
        ...(options.locateFile ? { locateFile: options.locateFile } : {}),
        print: () => {},
        printErr: () => {},
    });

    // Copies bytes into the module's memory for the length of call(pointer, size).
    const withBytes = (bytes, call) => {
        const pointer = core._malloc(Math.max(bytes.length, 1));
        try {
            core.HEAPU8.set(bytes, pointer);
            return call(pointer, bytes.length);
        } finally {
            core._free(pointer);
        }
    };

    // Heard while a search of optimize or pareto runs, on the thread that runs it.
    if (typeof options.onProgress === 'function') core.onProgress = options.onProgress;
    // Asked every few milliseconds while such a search runs: true ends it with the best it reached.
    if (typeof options.shouldStop === 'function') core.shouldStop = options.shouldStop;

    const handle = withBytes(encoder.encode(String(decimalPoint)), (p, n) =>
        core._kvz_session_new(p, n));
    if (!handle) {
        throw new RangeError(`kvarzon: the decimal point is one printable ASCII character, not ${JSON.stringify(decimalPoint)}`);
    }
    if (!Number.isInteger(jobs) || !core._kvz_session_set_jobs(handle, jobs)) {
        core._kvz_session_delete(handle);
        throw new RangeError(`kvarzon: jobs is a count kvarzon-cli's --jobs takes, not ${JSON.stringify(jobs)}`);
    }
    if (options.timeLimit !== undefined &&
        (typeof options.timeLimit !== 'number' || !core._kvz_session_set_time_limit(handle, options.timeLimit))) {
        core._kvz_session_delete(handle);
        throw new RangeError(`kvarzon: timeLimit is seconds kvarzon-cli's --time-limit takes, not ${JSON.stringify(options.timeLimit)}`);
    }

    let closed = false;
    const open = () => {
        if (closed) {
            throw new Error('kvarzon: the session is closed');
        }
    };

    return {
        malformed: false,

        run(line) {
            open();
            const result = withBytes(encoder.encode(line), (p, n) => core._kvz_session_run(handle, p, n));
            this.malformed = (result & 2) !== 0;
            if ((result & 1) === 0) {
                return null;
            }
            const at = core._kvz_session_answer(handle);
            const size = core._kvz_session_answer_size(handle);
            return decoder.decode(core.HEAPU8.subarray(at, at + size));
        },

        writeFile(name, bytes) {
            open();
            core.FS.writeFile(name, bytes);
        },

        readFile(name) {
            open();
            try {
                return core.FS.readFile(name);
            } catch {
                return null;
            }
        },

        removeFile(name) {
            open();
            try {
                core.FS.unlink(name);
            } catch {
                // Already gone.
            }
        },

        close() {
            if (!closed) {
                closed = true;
                core._kvz_session_delete(handle);
            }
        },
    };
}

export default createKvarzon;

// The WebAssembly core of Кварзон: kvarzon-cli's command interpreter in one session.
//
//   import { createKvarzon } from './kvarzon.mjs';   // beside kvarzon-core.mjs and .wasm
//   const k = await createKvarzon();                 // { decimalPoint: '.' } for another separator
//   k.run('fit 11 1');        // '{"fit": "FitOk"}', byte for byte kvarzon-cli's answer
//   k.run('save lib.kvz');    // files live in the module's memory ...
//   k.readFile('lib.kvz');    // ... and come out (and go in) as bytes
//   k.writeFile('other.kvz', bytes); k.run('open other.kvz');
//
// Every command, answer and refusal is kvarzon-cli's (README, "The command line"); the auto-fitter
// searches on the calling thread, so a long search blocks it: run the session in a Worker to keep
// a page responsive, and stop its search through shouldStop.

export interface KvarzonOptions {
    /** The separator of shown numbers, as kvarzon-cli's --decimal-point; ',' when left out. */
    decimalPoint?: string;
    /** As kvarzon-cli's --jobs (1 to 256); the module searches on one thread, with the same answers. */
    jobs?: number;
    /** As kvarzon-cli's --time-limit: each search's seconds, 0 for none (30 when left out). */
    timeLimit?: number;
    /** The bytes of kvarzon-core.wasm, when they are not to be fetched beside the module. */
    wasmBinary?: ArrayBuffer | Uint8Array;
    /**
     * Hears the share done (0..1, in whole percents) of each search of optimize and pareto while
     * it runs; it is called on the thread the search holds, so a Worker can post it on.
     */
    onProgress?: (share: number) => void;
    /**
     * Asked again and again while a search of optimize or pareto runs (within milliseconds of each
     * other), on the thread the search holds: once it answers true, the search ends there and
     * answers the best it had reached, with "proven": false, as when its time limit passes. A
     * Worker can read a flag the page sets in a SharedArrayBuffer (Atomics.load). One that throws
     * counts as false.
     */
    shouldStop?: () => boolean;
    /** Where to fetch kvarzon-core.wasm from (path is its file name). */
    locateFile?: (path: string, prefix: string) => string;
}

export interface KvarzonSession {
    /**
     * Runs one command line (without its line break) and answers kvarzon-cli's JSON line, or null
     * for a blank line or a comment.
     */
    run(line: string): string | null;
    /** Whether the last line run was malformed: kvarzon-cli would exit with status 2. */
    malformed: boolean;
    /** Puts a file into the module's file system (relative names: its working folder). */
    writeFile(name: string, bytes: Uint8Array): void;
    /** A file of the module's file system, or null when there is none. */
    readFile(name: string): Uint8Array | null;
    /** Removes a file of the module's file system, if it is there. */
    removeFile(name: string): void;
    /** Ends the session; its module is left to the garbage collector. */
    close(): void;
}

/**
 * Starts the module and a fresh session: the default ship and an empty library. Rejects with a
 * RangeError a decimal point, a jobs count or a time limit that kvarzon-cli would refuse.
 */
export function createKvarzon(options?: KvarzonOptions): Promise<KvarzonSession>;
export default createKvarzon;

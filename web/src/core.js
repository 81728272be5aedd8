// The page's one session of the WebAssembly core. Every value, text, refusal and message the page
// shows is an answer of this session to a line of the command contract (the same lines
// kvarzon-cli reads); the page itself only lays the answers out and sends the lines. The core
// keeps the undo history, so an action the player takes is one line here and one step there.

const encoder = new TextEncoder();

// The core's own files live in its memory; the page passes the library and the report through
// these names only.
export const LibraryFile = 'library.kvz';
export const ReportFile = 'report.txt';

export class Core {
    constructor(session) {
        this.session = session;
    }

    // Sends one command line and answers its JSON answer as an object (null for a line that
    // gets none). A line never holds a line break: the rest of a pasted text is one argument.
    ask(line) {
        const text = this.session.run(line.replace(/[\r\n]+/g, ' '));
        return text ? JSON.parse(text) : null;
    }

    putFile(name, bytes) {
        this.session.writeFile(name, bytes instanceof Uint8Array ? bytes : encoder.encode(bytes));
    }

    takeFile(name) {
        return this.session.readFile(name);
    }
}

export async function openCore(url = './core/kvarzon.mjs') {
    const { createKvarzon } = await import(url);
    return new Core(await createKvarzon());
}

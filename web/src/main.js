// The page's entry: opens the core, builds the regions and wires them (each region takes plain
// values and reports what the player did; the designer turns that into command lines and redraws
// from the answers).
import { openCore } from './core.js';
import { Designer } from './designer.js';
import { mountTools } from './tools.js';

async function start() {
    performance.mark('kvarzon-start');
    const core = await openCore();
    const designer = new Designer(core, document);
    designer.start(location.hash);
    addEventListener('hashchange', () => designer.openLink(location.hash));
    document.getElementById('designer').setAttribute('aria-busy', 'false');
    performance.mark('kvarzon-usable');
    designer.picturesReady.then(() => { document.documentElement.dataset.pictures = 'kept'; });
    globalThis.kvarzon = designer;
    globalThis.kvarzonTools = mountTools(designer, document);
    // Kept in the browser after this visit, the page works without a network; a page opened from
    // a file has no service worker.
    if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
        navigator.serviceWorker.register('./sw.js').catch(() => {});
    }
}

// The core uses WebAssembly's vector instructions; a browser without them cannot compile it, and
// only the page itself can say so: the core's texts come from the core.
const CannotCompile = 'Этот браузер не может запустить Кварзон: нужна более новая версия ' +
    '(Chrome или Edge 91, Firefox 89, Safari 16.4 или новее).';

function cannotCompile(error) {
    if (typeof WebAssembly !== 'object') return true;
    // The module's loader gives up on a failed compilation with an abort that names it.
    return error instanceof WebAssembly.CompileError || /CompileError/.test(String(error?.message));
}

start().catch((error) => {
    document.getElementById('status').textContent =
        cannotCompile(error) ? CannotCompile : String(error?.message ?? error);
    throw error;
});

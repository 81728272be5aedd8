// What makes the built page a program a player can install and use without a network: the web
// app manifest with the program's icons, and the service worker with the list of every file the
// page is made of and a version drawn from their contents.
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

// The sizes an installed page asks for; the program's icon build paints them.
export const IconSides = [192, 512];

function filesUnder(folder, root = folder) {
    return readdirSync(folder).sort().flatMap((name) => {
        const path = join(folder, name);
        return statSync(path).isDirectory() ? filesUnder(path, root) : [relative(root, path)];
    });
}

// icons: the icon build's theme folder (hicolor/NxN/apps/kvarzon.png inside); the manifest
// itself is one of the page's files.
export function addIcons(icons, out) {
    mkdirSync(join(out, 'icons'), { recursive: true });
    for (const side of IconSides) {
        const icon = join(icons, 'hicolor', `${side}x${side}`, 'apps', 'kvarzon.png');
        if (!existsSync(icon)) throw new Error(`build.mjs: no icon at ${icon}`);
        cpSync(icon, join(out, 'icons', `kvarzon-${side}.png`));
    }
}

// Writes sw.js last, over every file already in out.
export function addServiceWorker(web, out) {
    const files = filesUnder(out).filter((file) => file !== 'sw.js');
    const hash = createHash('sha256');
    for (const file of files) {
        hash.update(file);
        hash.update(readFileSync(join(out, file)));
    }
    const urls = ['./', ...files.map((file) => `./${file.split(sep).join('/')}`)];
    const version = hash.digest('hex').slice(0, 16);
    const head = `self.KVARZON_VERSION = ${JSON.stringify(version)};\n` +
        `self.KVARZON_FILES = ${JSON.stringify(urls)};\n`;
    writeFileSync(join(out, 'sw.js'), head + readFileSync(join(web, 'src/sw.js'), 'utf8'));
    return version;
}

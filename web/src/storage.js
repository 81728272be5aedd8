// The library kept in the browser's storage between visits: the core's own library file, byte
// for byte, rewritten after every change of the library, so that a reload or a closed tab loses
// nothing.
const Key = 'kvarzon.library.kvz';
// A kept library the core could not read whole, set aside before anything is written over it,
// as the desktop keeps such a library file beside the new one.
const AsideKey = 'kvarzon.library.kvz.bak';

function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
}

function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
}

export class LibraryStore {
    constructor(storage = globalThis.localStorage) {
        this.storage = storage;
    }

    // The stored library file, or null when none is stored or the storage can't be read.
    load() {
        try {
            const text = this.storage?.getItem(Key);
            return text ? fromBase64(text) : null;
        } catch {
            return null;
        }
    }

    // False when the browser refused (storage full or switched off).
    save(bytes, key = Key) {
        try {
            this.storage.setItem(key, toBase64(bytes));
            return true;
        } catch {
            return false;
        }
    }

    // Calls back with the library another tab of the page kept.
    onChange(callback, target = globalThis) {
        target.addEventListener('storage', (event) => {
            if (event.key !== Key || !event.newValue) return;
            try {
                callback(fromBase64(event.newValue));
            } catch {
                // Not a library this page wrote; the next change here writes over it.
            }
        });
    }

    setAside(bytes) {
        return this.save(bytes, AsideKey);
    }
}

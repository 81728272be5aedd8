// Files on the player's side: a download of bytes as they are, and the file picker.

export function download(bytes, name, type = 'application/octet-stream') {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Resolves the chosen file's name and bytes, or null when the picker was closed without one.
export function pickFile(input) {
    return new Promise((done) => {
        input.value = '';
        const chosen = async () => {
            input.removeEventListener('cancel', cancelled);
            const file = input.files?.[0];
            done(file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) } : null);
        };
        const cancelled = () => {
            input.removeEventListener('change', chosen);
            done(null);
        };
        input.addEventListener('change', chosen, { once: true });
        input.addEventListener('cancel', cancelled, { once: true });
        input.click();
    });
}

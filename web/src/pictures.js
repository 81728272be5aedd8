// The hull and component pictures, by the core's file names ("nk9_1.bmp"), served as the
// build's PNG files. Once the designer is usable every picture is fetched once and kept in
// memory, so that nothing is asked of the network afterwards.
export class Pictures {
    constructor(base = 'pictures/') {
        this.base = base;
        this.kept = new Map(); // PNG file name → object URL
    }

    url(name) {
        if (!name) return null;
        const png = name.replace(/\.bmp$/i, '.png');
        return this.kept.get(png) ?? `${this.base}${png}`;
    }

    async fetchAll() {
        const names = await (await fetch(`${this.base}index.json`)).json();
        await Promise.all(names.map(async (name) => {
            const response = await fetch(`${this.base}${name}`);
            if (response.ok) this.kept.set(name, URL.createObjectURL(await response.blob()));
        }));
    }
}

// The regions' fixed texts (captions, button texts, tooltips and the names a screen reader
// reads) from the core's "texts" answer, put where the page's HTML marks them: data-text for an
// element's text, data-name for its name, data-tip for its tooltip, data-alt and
// data-placeholder likewise. A mark "a.b+c.d" joins two texts, as a speed table's field is
// named by its row and its travel mode. A menu item's mnemonic mark "&" stays out: the page's
// buttons have none.
const Places = [
    ['text', (element, text) => { element.textContent = text; }],
    ['name', (element, text) => element.setAttribute('aria-label', text)],
    ['tip', (element, text) => { element.title = text; }],
    ['alt', (element, text) => { element.alt = text; }],
    ['placeholder', (element, text) => { element.placeholder = text; }],
];

export function applyTexts(root, texts) {
    const look = (path) => path.split('+').map((part) => {
        const [region, key] = part.split('.');
        return (texts[region]?.[key] ?? '').replace(/&(?=\S)/, '');
    }).join('');
    for (const [place, put] of Places) {
        for (const element of root.querySelectorAll(`[data-${place}]`)) {
            const text = look(element.dataset[place]);
            if (text) put(element, text);
        }
    }
}

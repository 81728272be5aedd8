// Small builders of plain elements for the regions that make their own.

export function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
}

export function button(caption, className) {
    const node = element('button', className, caption);
    node.type = 'button';
    return node;
}

export function option(value, caption) {
    const node = element('option', '', caption);
    node.value = value;
    return node;
}

// A table's head of column captions.
export function tableHead(captions) {
    const head = element('thead');
    const row = element('tr');
    for (const caption of captions) {
        const cell = element('th', '', caption);
        cell.scope = 'col';
        row.append(cell);
    }
    head.append(row);
    return head;
}

// A colour of the style's custom properties, as the element sees it, for drawing on a canvas.
export function styleColour(node, name) {
    return getComputedStyle(node).getPropertyValue(name).trim() || '#808080';
}

// A text of the core with %1, %2... standing for the values, in their order.
export function filled(text, ...values) {
    return text.replace(/%(\d)/g, (mark, n) => String(values[Number(n) - 1] ?? mark));
}

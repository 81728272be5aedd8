// The component's picture, the level entry with "Информация -->" and "Добавить в проект ", and
// the info panel: the level on display with its arrows, "Макс" and "Мин", and the stats' rows,
// all as the core's browser state says. A fit the rules would refuse says why under the stats.
export class InfoPanel {
    constructor(root, { onLevelText, onInfo, onAdd, onStep, onMax, onMin }) {
        this.picture = root.querySelector('#Image2');
        this.levelEntry = root.querySelector('#Edit2');
        this.info = root.querySelector('#Button3');
        this.add = root.querySelector('#Button4');
        this.hint = root.querySelector('#browserHint');
        this.level = root.querySelector('#Label3');
        this.arrows = [...root.querySelectorAll('#UpDown1 button')];
        this.max = root.querySelector('#Button1');
        this.min = root.querySelector('#Button2');
        this.rows = root.querySelector('#infoRows');
        this.refusal = root.querySelector('#refusal');
        this.levelEntry.addEventListener('input', () => onLevelText(this.levelEntry.value));
        this.levelEntry.addEventListener('keydown', (event) => {
            if (event.key === 'Enter') {
                event.preventDefault();
                onAdd();
            }
        });
        this.info.addEventListener('click', () => onInfo());
        this.add.addEventListener('click', () => onAdd());
        for (const arrow of this.arrows) {
            arrow.addEventListener('click', () => onStep(arrow.dataset.press));
        }
        this.level.parentElement.addEventListener('keydown', (event) => {
            const keys = { ArrowUp: () => onStep('up'), ArrowDown: () => onStep('down'),
                PageUp: () => onStep('up'), PageDown: () => onStep('down'), Home: onMin, End: onMax };
            if (keys[event.key] && event.target.closest('#UpDown1, #Button1, #Button2')) {
                event.preventDefault();
                keys[event.key]();
            }
        });
        this.max.addEventListener('click', () => onMax());
        this.min.addEventListener('click', () => onMin());
    }

    // browser: the core's "browser" answer.
    show(browser, pictureUrl) {
        if (this.levelEntry.value !== browser.level_entry) this.levelEntry.value = browser.level_entry;
        this.level.textContent = browser.level;
        this.info.disabled = !browser.info_enabled;
        this.add.disabled = !browser.add_enabled;
        for (const control of [...this.arrows, this.max, this.min]) control.disabled = !browser.steps_enabled;
        this.rows.replaceChildren(...browser.rows.flatMap(([caption, value]) => {
            const term = document.createElement('dt');
            term.textContent = caption;
            const detail = document.createElement('dd');
            detail.textContent = value;
            return [term, detail];
        }));
        this.hint.hidden = browser.node >= 0;
        setPicture(this.picture, pictureUrl(browser.picture));
    }

    showRefusal(text) {
        this.refusal.textContent = text ?? '';
        this.refusal.hidden = !text;
    }
}

export function setPicture(image, url) {
    if (!url) {
        image.hidden = true;
        image.removeAttribute('src');
        return;
    }
    if (image.getAttribute('src') !== url) image.src = url;
    image.hidden = false;
}

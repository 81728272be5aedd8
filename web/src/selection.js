// The selection column: race and hull class (combo boxes), the КБ and hull levels with their
// arrows and "Макс", and the hull picture. Items, values and what is selectable come from the
// core; the column reports what the player did.
import { setPicture } from './info.js';

export class SelectionColumn {
    constructor(root, { onRace, onHullClass, onKb, onKbMax, onLevel, onLevelMax }) {
        this.race = root.querySelector('#ComboBox1');
        this.hullClass = root.querySelector('#ComboBox2');
        this.kb = root.querySelector('#StaticText7');
        this.level = root.querySelector('#StaticText11');
        this.picture = root.querySelector('#Image1');
        this.race.addEventListener('change', () => onRace(this.race.selectedIndex));
        this.hullClass.addEventListener('change', () => onHullClass(this.hullClass.selectedIndex));
        const arrows = (selector, handler) => {
            const group = root.querySelector(selector);
            for (const button of group.querySelectorAll('button')) {
                button.addEventListener('click', () => handler(button.dataset.press));
            }
            group.addEventListener('keydown', (event) => {
                const press = { ArrowUp: 'up', PageUp: 'up', ArrowDown: 'down', PageDown: 'down' }[event.key];
                if (press) {
                    event.preventDefault();
                    handler(press);
                }
            });
        };
        arrows('#UpDown2', onKb);
        arrows('#UpDown3', onLevel);
        root.querySelector('#Button6').addEventListener('click', () => onKbMax());
        root.querySelector('#Button5').addEventListener('click', () => onLevelMax());
        for (const [selector, onMax] of [['#UpDown2', onKbMax], ['#UpDown3', onLevelMax]]) {
            root.querySelector(selector).addEventListener('keydown', (event) => {
                if (event.key === 'End') {
                    event.preventDefault();
                    onMax();
                }
            });
        }
    }

    setChoices(box, items) {
        if (box.options.length === items.length && items.every((item, i) => box.options[i].text === item)) {
            return;
        }
        box.replaceChildren(...items.map((item) => new Option(item)));
    }

    // selection: {races, hull_classes, race, hull_class, kb_level, hull_level, picture}
    show(selection, pictureUrl) {
        this.setChoices(this.race, selection.races);
        this.setChoices(this.hullClass, selection.hull_classes);
        this.race.selectedIndex = selection.race;
        this.hullClass.selectedIndex = selection.hull_class;
        this.kb.textContent = String(selection.kb_level);
        this.level.textContent = String(selection.hull_level);
        setPicture(this.picture, pictureUrl(selection.picture));
    }
}

// The designer: the one owner of the core session. Every action of the player is one command
// line (one undo step in the core when it changes something); after it the regions are drawn
// again from the core's answers. Nothing here decides a value, a limit or a message: a refusal
// is the core's answer, shown as the window shows it.
import { LibraryFile, ReportFile } from './core.js';
import { CompartmentLists } from './compartments.js';
import { download, pickFile } from './files.js';
import { InfoPanel } from './info.js';
import { LibraryTab } from './library.js';
import { MessageBox } from './messages.js';
import { Pictures } from './pictures.js';
import { ShipPanel } from './panel.js';
import { SelectionColumn } from './selection.js';
import { LibraryStore } from './storage.js';
import { applyTexts } from './texts.js';
import { ComponentTree } from './tree.js';

const isQuestion = (answer) =>
    answer !== null && Object.keys(answer).length === 2 && 'question' in answer && 'caption' in answer;

export class Designer {
    constructor(core, doc, store = new LibraryStore()) {
        this.core = core;
        this.doc = doc;
        this.store = store;
        this.status = doc.getElementById('status');
        this.messages = new MessageBox(doc.getElementById('messageBox'));
        this.actionCount = 0;
        // Regions outside the designer that draw from the same session after every action.
        this.afterRefresh = [];
        this.pictures = new Pictures();
        this.pictureUrl = (name) => this.pictures.url(name);
        const act = (name, handler) => (...args) => this.act(name, () => handler(...args));

        this.selection = new SelectionColumn(doc.getElementById('selectionColumn'), {
            onRace: act('race', (race) => this.perform(`race ${race}`)),
            onHullClass: act('hull-class', (hullClass) => this.perform(`hull-class ${hullClass}`)),
            onKb: act('kb', (press) => this.perform(`kb ${press}`)),
            onKbMax: act('kb', () => this.perform('kb max')),
            onLevel: act('hull-level', (press) => this.perform(`hull-level ${press}`)),
            onLevelMax: act('hull-level', () => this.perform('hull-level max')),
        });
        this.compartments = new CompartmentLists(doc.getElementById('TabSheet3'), {
            onSelect: act('preview-remove', (compartment, row) => {
                this.chosenRow = row >= 0 ? { compartment, row } : null;
            }),
            onRemove: act('remove', (compartment, row) => {
                this.chosenRow = null;
                this.perform(`remove ${compartment} ${row}`);
            }),
        });
        const outputs = [...doc.querySelectorAll('#summaryLines output[id], #speedsRow output[id]')];
        this.panel = new ShipPanel(outputs, {
            cargo: doc.getElementById('cargoBar'),
            speed: doc.getElementById('speedBar'),
            economy: doc.getElementById('economyBar'),
        }, {
            onCargoDrag: (cargo) => this.dragCargo(cargo),
            onCargo: act('cargo', (cargo) => this.perform(`cargo ${cargo}`)),
            onSpeed: act('speed', (speed) => this.perform(`speed ${speed}`)),
            onEconomy: act('economy', (economy) => this.perform(`economy ${economy}`)),
        });
        this.tree = new ComponentTree(doc.getElementById('TreeView1'), doc.getElementById('treeSearch'), {
            onSelect: act('browse', (id) => this.browse(`browse ${id}`)),
            onActivate: act('fit', () => this.perform('browse-add')),
            onSearch: (text) => this.search(text),
        });
        this.info = new InfoPanel(doc.getElementById('componentBrowser'), {
            onLevelText: act('level-text', (text) => this.browse(`browse-level ${text}`)),
            onInfo: act('info', () => this.browse('browse-info')),
            onAdd: act('fit', () => this.perform('browse-add')),
            onStep: act('level-step', (press) => this.browse(`browse-step ${press}`)),
            onMax: act('level-max', () => this.browse('browse-max')),
            onMin: act('level-min', () => this.browse('browse-min')),
        });
        this.library = new LibraryTab(doc.getElementById('TabSheet4'), {
            onSelect: act('project', (row) => this.perform(`select-project ${row}`)),
            onAdd: act('add', (name, commander) => this.perform(`${commander ? 'add+' : 'add'} ${name}`)),
            onReplace: act('replace', (row, commander) =>
                this.perform(`${commander ? 'replace+' : 'replace'} ${row}`)),
            onRename: act('rename', (row, name) => this.perform(`rename ${row} ${name}`)),
            onLoad: act('load', (row) => this.perform(`load ${row}`)),
            onDelete: act('delete', (row) => this.perform(`delete ${row}`)),
            onCopyLink: (row) => this.copyLink(row),
        });
        this.wireTabs(doc.querySelector('#projectPages [role="tablist"]'));
        this.wireTabs(doc.querySelector('#speedsRow [role="tablist"]'));

        const click = (id, handler) => doc.getElementById(id).addEventListener('click', handler);
        click('undo', act('undo', () => this.perform('undo')));
        click('redo', act('redo', () => this.perform('redo')));
        click('copyLink', () => this.copyLink());
        click('pasteCode', () => this.askPaste());
        click('openFile', () => this.openFile());
        click('saveFile', () => this.saveFile());
        click('exportReport', () => this.exportReport());
        doc.addEventListener('keydown', (event) => this.key(event));
        // When the player's input came, for the actions' timings.
        for (const type of ['keydown', 'click', 'input', 'change', 'dblclick']) {
            doc.addEventListener(type, (event) => { this.inputTime = event.timeStamp; }, { capture: true });
        }
        doc.addEventListener('paste', (event) => this.pasted(event));
        addEventListener('pagehide', () => this.keepLibrary());
        // Another tab's change of the library is taken in here too, so that neither tab writes
        // over what the other kept.
        store.onChange((bytes) => this.act('library-elsewhere', () => {
            this.core.putFile(LibraryFile, bytes);
            this.perform(`start ${LibraryFile}`);
        }));
    }

    // The first drawing: the regions' texts, the library kept in the browser, then the design in
    // the link.
    start(hash) {
        const texts = this.core.ask('texts');
        applyTexts(this.doc, texts);
        this.compartments.texts = texts.compartments;
        const kept = this.store.load();
        if (kept) {
            this.core.putFile(LibraryFile, kept);
            const read = this.perform(`start ${LibraryFile}`);
            if (!read || read.error || read.warning) this.store.setAside(kept);
        }
        this.tree.build(this.core.ask('tree').branches);
        this.chosenRow = null;
        this.lastLibrary = null;
        this.refresh();
        if (hash) this.openLink(hash);
        // The pictures come after the first drawing; those on show are drawn again from memory.
        this.picturesReady = this.pictures.fetchAll().then(() => this.refresh(), () => {});
    }

    // Runs an action of the player and draws the page again. Timed for the benchmarks from the
    // input event that started it to the page drawn ("action:NAME"), and to the next frame
    // ("frame:NAME").
    act(name, handler) {
        const start = this.inputTime ?? performance.now();
        this.inputTime = undefined;
        try {
            handler();
        } finally {
            this.refresh();
            performance.measure(`action:${name}`, { start, end: performance.now() });
            requestAnimationFrame(() => performance.measure(`frame:${name}`, { start, end: performance.now() }));
        }
    }

    // One command of the player as the window runs it: the question it asks first, if any, then
    // the message box it shows, if any, both as the core words them. A declined question changes
    // nothing.
    perform(line) {
        const answer = this.core.ask(`ask ${line}`);
        if (isQuestion(answer)) {
            this.messages.show(answer.caption, answer.question, { question: true }).then((yes) => {
                if (yes) {
                    this.act(line.split(' ')[0], () => {
                        this.showMessage(this.core.ask(line));
                    });
                }
            });
            return null;
        }
        this.showMessage(answer);
        return answer;
    }

    // The browser's actions: the preview follows the browser again, as it does in the window
    // once the player turns from a compartment list to the browser.
    browse(line) {
        this.chosenRow = null;
        this.perform(line);
    }

    showMessage(answer) {
        const shown = this.core.ask('message');
        if (shown.message) this.messages.show(shown.caption, shown.message);
        else if (answer?.error) this.say(answer.error);
    }

    say(text) {
        this.status.textContent = text;
    }

    search(text) {
        const found = text.trim() === '' ? null : this.core.ask(`search ${text}`).kinds;
        this.tree.filter(found);
    }

    // The library's file after every change of it, in the browser's storage.
    keepLibrary() {
        if (this.core.ask(`save ${LibraryFile}`)?.written) {
            if (!this.store.save(this.core.takeFile(LibraryFile))) {
                this.say('Браузер не дал сохранить библиотеку в своём хранилище');
            }
        }
    }

    // Only the cargo's two texts follow the dragged thumb; nothing changes until it is let go.
    dragCargo(cargo) {
        const start = performance.now();
        this.panel.showBars(this.core.ask(`cargo-drag ${cargo}`));
        performance.measure('action:cargo-drag', { start, end: performance.now() });
    }

    refresh() {
        const core = this.core;
        this.selection.show(core.ask('selection'), this.pictureUrl);
        this.compartments.show(core.ask('compartments').compartments);
        this.panel.show(core.ask('panel'));
        this.panel.showBars(core.ask('sliders'));
        this.tree.showFits(core.ask('tree').branches.flatMap((branch) => branch.kinds));
        const browser = core.ask('browser');
        this.tree.select(browser.node, { report: false });
        this.info.show(browser, this.pictureUrl);
        this.showPreview();
        const library = core.ask('library');
        this.library.show(library);
        const kept = JSON.stringify(library);
        if (kept !== this.lastLibrary) {
            this.lastLibrary = kept;
            // Written once the page is drawn, so the action's frame never waits for storage.
            setTimeout(() => this.keepLibrary(), 0);
        }
        const history = core.ask('history');
        this.setUndo('undo', history.undo, history.can_undo);
        this.setUndo('redo', history.redo, history.can_redo);
        for (const draw of this.afterRefresh) draw();
    }

    // The buttons keep their short captions; the step they take back or bring back is their
    // description, as the window's menu items name it.
    setUndo(id, label, enabled) {
        const button = this.doc.getElementById(id);
        button.disabled = !enabled;
        button.title = label;
        button.setAttribute('aria-description', label);
    }

    // The preview of the chosen row's removal, else of the browser's fit: the change marks
    // beside the values and, for a fit the rules refuse, the reason under the stats.
    showPreview() {
        const marks = this.chosenRow
            ? this.core.ask(`marks-remove ${this.chosenRow.compartment} ${this.chosenRow.row}`)
            : this.core.ask('marks-browser');
        this.panel.showChanges(Object.entries(marks.marks).map(([control, { mark, tone }]) =>
            ({ control, mark, tone })));
        this.info.showRefusal(marks.refusal);
    }

    // The design in a link's fragment ("#KVZ1…"), rebuilt by the rules as a paste is.
    openLink(hash) {
        const raw = hash.replace(/^#/, '');
        let code = raw;
        try {
            code = decodeURIComponent(raw);
        } catch {
            // A broken escape is the core's to refuse as it stands.
        }
        if (!code) return;
        this.act('link', () => this.paste(code));
    }

    paste(text) {
        this.perform(`paste ${text}`);
    }

    askPaste() {
        const dialog = this.doc.getElementById('pasteBox');
        const field = this.doc.getElementById('pasteText');
        field.value = '';
        dialog.returnValue = '';
        dialog.showModal();
        dialog.addEventListener('close', () => {
            if (dialog.returnValue === 'ok' && field.value.trim() !== '') {
                this.act('paste', () => this.paste(field.value));
            }
        }, { once: true });
    }

    // A chat message pasted anywhere but a text field is a design code's paste.
    pasted(event) {
        const target = event.target;
        if (target.closest?.('input, textarea, [contenteditable]')) return;
        const text = event.clipboardData?.getData('text/plain');
        if (text) {
            event.preventDefault();
            this.act('paste', () => this.paste(text));
        }
    }

    link(code) {
        return `${location.origin}${location.pathname}#${code}`;
    }

    async copyLink(row) {
        const answer = this.perform(row === undefined ? 'code' : `code ${row}`);
        if (!answer?.code) return;
        const link = this.link(answer.code);
        try {
            await navigator.clipboard.writeText(link);
        } catch {
            // Without the clipboard the link is still shown to copy by hand.
        }
        this.say(link);
    }

    async openFile() {
        const file = await pickFile(this.doc.getElementById('fileInput'));
        if (!file) return;
        this.act('open', () => {
            this.core.putFile(LibraryFile, file.bytes);
            this.perform(`open ${LibraryFile}`);
        });
    }

    saveFile() {
        const answer = this.perform(`save ${LibraryFile}`);
        if (answer?.written) download(this.core.takeFile(LibraryFile), 'default.kvz');
    }

    exportReport() {
        const answer = this.perform(`report ${ReportFile}`);
        if (answer?.written) {
            download(this.core.takeFile(ReportFile), 'report.txt', 'text/plain; charset=windows-1251');
        }
    }

    wireTabs(list) {
        const tabs = [...list.querySelectorAll('[role="tab"]')];
        const choose = (tab) => {
            for (const other of tabs) {
                const chosen = other === tab;
                other.setAttribute('aria-selected', String(chosen));
                other.tabIndex = chosen ? 0 : -1;
                this.doc.getElementById(other.getAttribute('aria-controls')).hidden = !chosen;
            }
        };
        list.addEventListener('click', (event) => {
            const tab = event.target.closest('[role="tab"]');
            if (tab) choose(tab);
        });
        list.addEventListener('keydown', (event) => {
            const at = tabs.indexOf(event.target);
            const next = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1 }[event.key];
            if (at < 0 || next === undefined) return;
            event.preventDefault();
            const tab = tabs[(next + tabs.length) % tabs.length];
            choose(tab);
            tab.focus();
        });
    }

    key(event) {
        if (this.doc.querySelector('dialog[open]')) return;
        const inField = event.target.closest?.('input[type="text"], input[type="search"], textarea');
        const ctrl = event.ctrlKey || event.metaKey;
        const key = event.key.toLowerCase();
        let handled = true;
        if (ctrl && !event.shiftKey && (key === 'z' || key === 'я') && !inField) {
            this.act('undo', () => this.perform('undo'));
        } else if (ctrl && (((key === 'y' || key === 'н') && !event.shiftKey) ||
            ((key === 'z' || key === 'я') && event.shiftKey)) && !inField) {
            this.act('redo', () => this.perform('redo'));
        } else if (ctrl && !event.shiftKey && (key === 'f' || key === 'а')) {
            this.doc.getElementById('treeSearch').focus();
        } else if (ctrl && !event.shiftKey && (key === 's' || key === 'ы')) {
            this.saveFile();
        } else if (ctrl && !event.shiftKey && (key === 'o' || key === 'щ')) {
            this.openFile();
        } else if (ctrl && !event.shiftKey && (key === 'e' || key === 'у')) {
            this.exportReport();
        } else if (ctrl && event.shiftKey && (key === 'c' || key === 'с') && !inField) {
            this.copyLink();
        } else {
            handled = false;
        }
        if (handled) event.preventDefault();
    }
}

// The window's modal message boxes as a <dialog>: a caption, a text, OK (and Cancel for a
// question). Resolves true for OK.
export class MessageBox {
    constructor(dialog) {
        this.dialog = dialog;
        this.caption = dialog.querySelector('#messageCaption');
        this.text = dialog.querySelector('#messageText');
        this.cancel = dialog.querySelector('#messageCancel');
    }

    show(caption, text, { question = false } = {}) {
        this.caption.textContent = caption ?? '';
        this.text.textContent = text ?? '';
        this.cancel.hidden = !question;
        // A box still open (a second refusal before the first was read) gives way to the new one.
        if (this.dialog.open) this.dialog.close();
        this.dialog.returnValue = '';
        this.dialog.showModal();
        return new Promise((done) => {
            this.dialog.addEventListener('close', () => done(this.dialog.returnValue === 'ok'),
                { once: true });
        });
    }
}

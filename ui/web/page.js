// The page's script: a press of Start runs the draw library's press sequence
// in WebAssembly (through the module's loader, press.js, the script before
// this one), and the page shows what it wrote on each board and list. The
// words come from the program's catalogues (words.js), in the browser's
// first language among those shipped.
"use strict";

// The first of the browser's languages that the catalogues have, or none.
const pageLanguage = (() => {
    for (const tag of navigator.languages || [navigator.language]) {
        for (const code of [tag.replace("-", "_"), tag.split("-")[0]]) {
            if (self.pageWords && code in self.pageWords)
                return code;
        }
    }
    return null;
})();

function qsTranslate(context, source) {
    const words = pageLanguage && self.pageWords[pageLanguage][context];
    return (words && words[source]) || source;
}

(function () {
    if (pageLanguage)
        document.documentElement.lang = pageLanguage.replace("_", "-");
    // The controls' names and descriptions, which the stored layout gives in English.
    for (const control of document.querySelectorAll("[aria-label]"))
        control.setAttribute("aria-label", qsTranslate("TForm1", control.getAttribute("aria-label")));
    for (const text of document.querySelectorAll(".description"))
        text.textContent = qsTranslate("TForm1", text.textContent);

    const message = document.getElementById("message");
    const say = (text) => {
        message.textContent = text;
        message.hidden = false;
    };
    if (typeof WebAssembly !== "object") {
        //: Shown on the web page instead of the program in a browser that cannot run it.
        say(qsTranslate("WebPage", "This browser cannot run this page: it has no WebAssembly."));
        return;
    }
    // The module's bytes from their base64. A browser's own decoder is many
    // times quicker than a loop in a script that has only just been read.
    const decoded = (text) => {
        if (Uint8Array.fromBase64)
            return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; i++)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    };
    //: Shown on the web page when the program could not be downloaded or started.
    const failed = () => say(qsTranslate("WebPage", "The page could not be loaded. Reload it to try again."));
    // The module's bytes come inside the page, which so opens in one answer
    // from the server. It is compiled and started once the page has shown and
    // is idle, and a press that comes first starts it: the first paint does
    // not wait for it (WebKit spent 2 to 3 ms on it before painting). A module
    // this small is ready sooner compiled at once than in the background; the
    // background is the fallback for a browser that refuses.
    let loaded = null;
    const load = () => {
        if (!loaded) {
            loaded = createPress({
                instantiateWasm(imports, receive) {
                    const bytes = decoded(document.getElementById("press-module").textContent);
                    let module, instance;
                    try {
                        module = new WebAssembly.Module(bytes);
                        instance = new WebAssembly.Instance(module, imports);
                    } catch (error) { // (named: lupdate reads no catch without a binding)
                        WebAssembly.instantiate(bytes, imports).then((made) => receive(made.instance, made.module),
                            failed);
                        return {};
                    }
                    receive(instance, module);
                    return instance.exports;
                },
            });
            loaded.catch(failed);
        }
        return loaded;
    };

    // Each ticket: its board's rows and its list, in the page's order.
    const tickets = [...document.querySelectorAll(".board table")].map((board, i) => ({
        body: board.tBodies[0],
        list: document.querySelectorAll(".list")[i],
        numbers: [],
    }));
    const announcement = document.getElementById("announcement");

    // Each board and list is made anew aside and put in place whole: a cell
    // at a time, a press would send a screen reader hundreds of changes, and
    // Orca drops all of them, the announcement too, as a flood. A rehearsed
    // press makes them aside and puts nothing in place.
    function show(press, text, rehearsed = false) {
        const lines = text.split("\n");
        tickets.forEach((ticket, i) => {
            const cells = lines[2 * i].split(" ");
            const body = ticket.body.cloneNode(true);
            [...body.rows].forEach((row, r) => [...row.cells].forEach((cell, c) => {
                const shown = cells[r * row.cells.length + c];
                // A drawn cell is spoken as its number, drawn; never as its mark.
                const number = String(press._CellNumber(c, r));
                if (shown === number) {
                    cell.textContent = number;
                    return;
                }
                const mark = document.createElement("span");
                mark.textContent = shown;
                mark.setAttribute("aria-hidden", "true");
                const spoken = document.createElement("span");
                spoken.className = "unseen";
                spoken.textContent = qsTranslate("TForm1", "%1, drawn").replace("%1", number);
                cell.replaceChildren(mark, spoken);
            }));
            const numbers = lines[2 * i + 1].split(" ");
            const list = ticket.list.cloneNode(false);
            list.append(...numbers.map((n) => {
                const item = document.createElement("li");
                item.textContent = n;
                return item;
            }));
            if (rehearsed)
                return;
            ticket.body.replaceWith(body);
            ticket.body = body;
            ticket.numbers = numbers;
            ticket.list.replaceWith(list);
            ticket.list = list;
        });
        if (rehearsed)
            return;
        announcement.textContent = qsTranslate("TForm1", "Ticket 1: %1. Ticket 2: %2.")
            .replace("%1", tickets[0].numbers.join(", ")).replace("%2", tickets[1].numbers.join(", "));
    }

    document.getElementById("Button1").addEventListener("click", () => load().then((press) => {
        show(press, press.UTF8ToString(press._Button1Click()));
    }));
    // From here a press draws.
    performance.mark("ready");

    // Once the page has shown and is idle, the module is started and a press
    // is rehearsed unseen, on the module's tickets of its own, a few times:
    // the browser then has the press's code ready, and a visitor's first
    // press is as quick as the next (WebKit readied it during that press and
    // the next, several times over a later one's time).
    const idle = () => load().then((press) => {
        for (let i = 0; i < 3 && !tickets[0].numbers.length; i++)
            show(press, press.UTF8ToString(press._RehearsePress()), true);
        performance.mark("rehearsed");
    });
    if ("requestIdleCallback" in self)
        requestIdleCallback(idle);
    else
        requestAnimationFrame(() => setTimeout(idle));

    // Ctrl+C copies what a user has selected as the browser does; with nothing
    // selected, both tickets, a line each, as Start does on the desktop, and
    // before the first press nothing: the clipboard is left be (WebKit's own
    // copy of an empty selection would empty it).
    document.addEventListener("copy", (event) => {
        if (!document.getSelection().isCollapsed)
            return;
        event.preventDefault();
        if (tickets[0].numbers.length)
            event.clipboardData.setData("text/plain", tickets.map((t) => t.numbers.join(" ")).join("\n"));
    });

    // Kept in the browser by its service worker, the page opens offline too.
    // The worker fetches the whole site: only once the page itself is loaded.
    if ("serviceWorker" in navigator && location.protocol !== "file:")
        addEventListener("load", () => navigator.serviceWorker.register("sw.js"));
})();

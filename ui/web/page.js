// The page around the program: says that it loads, or why it cannot, in the
// browser's first language among those the program speaks (the catalogues'
// translations, which the build puts in words.js as pageWords).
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
    const status = document.getElementById("status");
    const screen = document.getElementById("screen");
    const say = (text) => {
        status.textContent = text;
        status.style.display = "";
        screen.style.display = "none";
    };
    if (pageLanguage)
        document.documentElement.lang = pageLanguage.replace("_", "-");
    //: Shown on the web page while the program is downloaded and started.
    say(qsTranslate("WebPage", "Loading…"));
    if (typeof WebAssembly !== "object") {
        //: Shown on the web page instead of the program in a browser that cannot run it.
        say(qsTranslate("WebPage", "This browser cannot run this page: it has no WebAssembly."));
        return;
    }
    //: Shown on the web page when the program could not be downloaded or started.
    const failed = () => say(qsTranslate("WebPage", "The page could not be loaded. Reload it to try again."));
    //: Shown on the web page when the program has ended.
    const ended = () => say(qsTranslate("WebPage", "The program has ended. Reload the page to start it again."));
    const shown = () => {
        status.style.display = "none";
        screen.style.display = "block";
    };
    const program = document.documentElement.dataset.program;
    if (typeof qtLoad === "function") {
        // Qt 6.5 and later: the program's script defines its entry function,
        // and Qt fills the screen element with what it draws on.
        const script = document.createElement("script");
        script.src = program + ".js";
        script.onerror = failed;
        script.onload = () => qtLoad({
            qt: {
                containerElements: [screen],
                entryFunction: window[program.replace(/^(?=[0-9])/, "_").replace(/[^a-zA-Z0-9_]/g, "_") + "_entry"],
                onLoaded: shown,
                onExit: ended,
            },
        }).catch(failed);
        document.body.appendChild(script);
        return;
    }
    // Qt 6.4: its loader fetches the program and draws on a canvas it is given.
    const canvas = document.createElement("canvas");
    canvas.id = "qtcanvas"; // Qt 6.4 finds it by its id
    canvas.style.cssText = "display: block; width: 100%; height: 100%";
    screen.appendChild(canvas);
    QtLoader({
        canvasElements: [canvas],
        showLoader: () => say(qsTranslate("WebPage", "Loading…")),
        showError: failed,
        showExit: ended,
        showCanvas: shown,
    }).loadEmscriptenModule(program);
})();

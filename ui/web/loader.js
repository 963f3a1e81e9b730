// The module's loader: starts the draw's WebAssembly module from the bytes
// the page carries (as text, in the element #press-module) and gives the
// page's script its calls. createPress() promises them: the module's own
// functions, and text() to read the text one returned. It throws, or its
// promise rejects, where the module cannot start.
"use strict";

self.createPress = () => {
    // One character a byte: its low eight bits (make_page.py writes it).
    const text = document.getElementById("press-module").textContent;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++)
        bytes[i] = text.charCodeAt(i);
    const imports = {
        // The clock each press is seeded from: milliseconds, with a fraction.
        page: {now: () => performance.timeOrigin + performance.now()},
        // The C++ library's abort(), which no press reaches.
        wasi_snapshot_preview1: {proc_exit: (status) => {
            throw new WebAssembly.RuntimeError("the draw ended with status " + status);
        }},
    };
    const started = (instance) => {
        const calls = instance.exports;
        calls._initialize();
        const decoder = new TextDecoder();
        return {
            Button1Click: calls.Button1Click,
            RehearsePress: calls.RehearsePress,
            CellNumber: calls.CellNumber,
            // The text a call returned, up to its closing zero.
            text: (at) => {
                const memory = new Uint8Array(calls.memory.buffer);
                return decoder.decode(memory.subarray(at, memory.indexOf(0, at)));
            },
        };
    };
    // A module this small is ready sooner compiled at once than in the
    // background; the background is the fallback for a browser that refuses.
    let instance;
    try {
        instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), imports);
    } catch (refused) { // (named: lupdate reads no catch without a binding)
        return WebAssembly.instantiate(bytes, imports).then((made) => started(made.instance));
    }
    return new Promise((resolve) => resolve(started(instance)));
};

// The page's scripts and styles against the oldest browsers it supports,
// the browserslist query in this folder's package.json: every API and CSS
// feature they use must be there in each, by MDN's and caniuse's data.
// Usage: node browser_floor.mjs SCRIPT|STYLESHEET...
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { ESLint } from "eslint";
import compat from "eslint-plugin-compat";
import stylelint from "stylelint";

const here = path.dirname(fileURLToPath(import.meta.url));
const browsers = JSON.parse(readFileSync(path.join(here, "package.json"), "utf8")).browserslist;
const files = process.argv.slice(2).map((file) => path.resolve(file));
const scripts = files.filter((file) => file.endsWith(".js"));
const styles = files.filter((file) => file.endsWith(".css"));
let problems = 0;

const eslint = new ESLint({
    cwd: path.parse(here).root,
    overrideConfigFile: true,
    overrideConfig: [{
        files: ["**/*.js"],
        plugins: { compat },
        languageOptions: { ecmaVersion: "latest", sourceType: "script" },
        settings: { browsers },
        rules: { "compat/compat": "error" },
    }],
});
for (const result of scripts.length === 0 ? [] : await eslint.lintFiles(scripts)) {
    for (const message of result.messages) {
        problems++;
        console.log(`${result.filePath}:${message.line}:${message.column}: ${message.message}`);
    }
}

const linted = styles.length === 0 ? { results: [] } : await stylelint.lint({
    files: styles,
    configBasedir: here,
    config: {
        plugins: ["stylelint-no-unsupported-browser-features"],
        rules: { "plugin/no-unsupported-browser-features": [true, { browsers, ignorePartialSupport: true }] },
    },
});
for (const result of linted.results) {
    for (const warning of result.warnings) {
        problems++;
        console.log(`${result.source}:${warning.line}:${warning.column}: ${warning.text}`);
    }
}

console.log(`${scripts.length} scripts and ${styles.length} stylesheets against ${browsers.join(", ")}: `
    + `${problems} problems`);
process.exitCode = problems ? 1 : 0;

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TApplication</name>
    <message>
        <source>no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop session, or under xvfb-run.</source>
        <extracomment>Printed on the terminal when the program is started outside a desktop session.</extracomment>
        <translation>kein Bildschirm: DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt. Starten Sie das Programm in einer Desktop-Sitzung oder mit xvfb-run.</translation>
    </message>
    <message>
        <source>cannot open the display; it needs a desktop session (or xvfb-run).</source>
        <extracomment>Printed on the terminal when the desktop session&apos;s display does not answer.</extracomment>
        <translation>der Bildschirm lässt sich nicht öffnen; das Programm braucht eine Desktop-Sitzung (oder xvfb-run).</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ticket 1 board</source>
        <translation>Schein 1, Spielfeld</translation>
    </message>
    <message>
        <source>The numbers 1 to 49, the seven drawn ones marked</source>
        <translation>Die Zahlen 1 bis 49, die sieben gezogenen sind markiert</translation>
    </message>
    <message>
        <source>Ticket 1 numbers</source>
        <translation>Schein 1, gezogene Zahlen</translation>
    </message>
    <message>
        <source>The seven numbers drawn, in ascending order</source>
        <translation>Die sieben gezogenen Zahlen, aufsteigend sortiert</translation>
    </message>
    <message>
        <source>Ticket 2 board</source>
        <translation>Schein 2, Spielfeld</translation>
    </message>
    <message>
        <source>Ticket 2 numbers</source>
        <translation>Schein 2, gezogene Zahlen</translation>
    </message>
    <message>
        <source>%1, drawn</source>
        <extracomment>Spoken for a board cell whose number was drawn; %1 is the number.</extracomment>
        <translation>%1, gezogen</translation>
    </message>
    <message>
        <source>Ticket 1 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Schein 1 kopiert.</translation>
    </message>
    <message>
        <source>Ticket 2 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Schein 2 kopiert.</translation>
    </message>
    <message>
        <source>Both tickets copied.</source>
        <extracomment>Spoken after Ctrl+C on Start has copied both tickets&apos; numbers.</extracomment>
        <translation>Beide Scheine kopiert.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The context menu entry of a board or a list: copies that ticket&apos;s numbers.</extracomment>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Ticket 1: %1. Ticket 2: %2.</source>
        <extracomment>Spoken after each press; %1 and %2 are each ticket&apos;s numbers, such as &quot;3, 17, 49&quot;.</extracomment>
        <translation>Schein 1: %1. Schein 2: %2.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>This browser cannot run this page: it has no WebAssembly.</source>
        <extracomment>Shown on the web page instead of the program in a browser that cannot run it.</extracomment>
        <translation>Dieser Browser kann diese Seite nicht ausführen: Ihm fehlt WebAssembly.</translation>
    </message>
    <message>
        <source>The page could not be loaded. Reload it to try again.</source>
        <extracomment>Shown on the web page when the program could not be downloaded or started.</extracomment>
        <translation>Die Seite konnte nicht geladen werden. Laden Sie sie neu, um es noch einmal zu versuchen.</translation>
    </message>
</context>
</TS>

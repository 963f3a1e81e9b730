<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TApplication</name>
    <message>
        <source>no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop session, or under xvfb-run.</source>
        <extracomment>Printed on the terminal when the program is started outside a desktop session.</extracomment>
        <translation>aucun écran&#xa0;: DISPLAY et WAYLAND_DISPLAY ne sont pas définies. Lancez le programme depuis une session de bureau, ou avec xvfb-run.</translation>
    </message>
    <message>
        <source>cannot open the display; it needs a desktop session (or xvfb-run).</source>
        <extracomment>Printed on the terminal when the desktop session&apos;s display does not answer.</extracomment>
        <translation>impossible d’ouvrir l’écran&#xa0;; le programme a besoin d’une session de bureau (ou de xvfb-run).</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ticket 1 board</source>
        <translation>Bulletin 1, grille</translation>
    </message>
    <message>
        <source>The numbers 1 to 49, the seven drawn ones marked</source>
        <translation>Les numéros de 1 à 49, les sept numéros tirés sont marqués</translation>
    </message>
    <message>
        <source>Ticket 1 numbers</source>
        <translation>Bulletin 1, numéros tirés</translation>
    </message>
    <message>
        <source>The seven numbers drawn, in ascending order</source>
        <translation>Les sept numéros tirés, par ordre croissant</translation>
    </message>
    <message>
        <source>Ticket 2 board</source>
        <translation>Bulletin 2, grille</translation>
    </message>
    <message>
        <source>Ticket 2 numbers</source>
        <translation>Bulletin 2, numéros tirés</translation>
    </message>
    <message>
        <source>%1, drawn</source>
        <extracomment>Spoken for a board cell whose number was drawn; %1 is the number.</extracomment>
        <translation>%1, tiré</translation>
    </message>
    <message>
        <source>Ticket 1 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Bulletin 1 copié.</translation>
    </message>
    <message>
        <source>Ticket 2 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Bulletin 2 copié.</translation>
    </message>
    <message>
        <source>Both tickets copied.</source>
        <extracomment>Spoken after Ctrl+C on Start has copied both tickets&apos; numbers.</extracomment>
        <translation>Les deux bulletins sont copiés.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The context menu entry of a board or a list: copies that ticket&apos;s numbers.</extracomment>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Ticket 1: %1. Ticket 2: %2.</source>
        <extracomment>Spoken after each press; %1 and %2 are each ticket&apos;s numbers, such as &quot;3, 17, 49&quot;.</extracomment>
        <translation>Bulletin 1&#xa0;: %1. Bulletin 2&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>This browser cannot run this page: it has no WebAssembly.</source>
        <extracomment>Shown on the web page instead of the program in a browser that cannot run it.</extracomment>
        <translation>Ce navigateur ne peut pas exécuter cette page&#xa0;: il ne prend pas en charge WebAssembly.</translation>
    </message>
    <message>
        <source>The page could not be loaded. Reload it to try again.</source>
        <extracomment>Shown on the web page when the program could not be downloaded or started.</extracomment>
        <translation>La page n’a pas pu être chargée. Rechargez-la pour réessayer.</translation>
    </message>
</context>
</TS>

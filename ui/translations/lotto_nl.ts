<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>TApplication</name>
    <message>
        <source>no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop session, or under xvfb-run.</source>
        <extracomment>Printed on the terminal when the program is started outside a desktop session.</extracomment>
        <translation>geen beeldscherm: DISPLAY en WAYLAND_DISPLAY zijn niet ingesteld. Start het programma vanuit een bureaubladsessie of met xvfb-run.</translation>
    </message>
    <message>
        <source>cannot open the display; it needs a desktop session (or xvfb-run).</source>
        <extracomment>Printed on the terminal when the desktop session&apos;s display does not answer.</extracomment>
        <translation>kan het beeldscherm niet openen; het programma heeft een bureaubladsessie nodig (of xvfb-run).</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ticket 1 board</source>
        <translation>Lottobriefje 1, speelveld</translation>
    </message>
    <message>
        <source>The numbers 1 to 49, the seven drawn ones marked</source>
        <translation>De getallen 1 tot en met 49, de zeven getrokken getallen gemarkeerd</translation>
    </message>
    <message>
        <source>Ticket 1 numbers</source>
        <translation>Lottobriefje 1, getrokken getallen</translation>
    </message>
    <message>
        <source>The seven numbers drawn, in ascending order</source>
        <translation>De zeven getrokken getallen, van laag naar hoog</translation>
    </message>
    <message>
        <source>Ticket 2 board</source>
        <translation>Lottobriefje 2, speelveld</translation>
    </message>
    <message>
        <source>Ticket 2 numbers</source>
        <translation>Lottobriefje 2, getrokken getallen</translation>
    </message>
    <message>
        <source>%1, drawn</source>
        <extracomment>Spoken for a board cell whose number was drawn; %1 is the number.</extracomment>
        <translation>%1, getrokken</translation>
    </message>
    <message>
        <source>Ticket 1 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Lottobriefje 1 gekopieerd.</translation>
    </message>
    <message>
        <source>Ticket 2 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Lottobriefje 2 gekopieerd.</translation>
    </message>
    <message>
        <source>Both tickets copied.</source>
        <extracomment>Spoken after Ctrl+C on Start has copied both tickets&apos; numbers.</extracomment>
        <translation>Beide lottobriefjes gekopieerd.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The context menu entry of a board or a list: copies that ticket&apos;s numbers.</extracomment>
        <translation>&amp;Kopiëren</translation>
    </message>
    <message>
        <source>Ticket 1: %1. Ticket 2: %2.</source>
        <extracomment>Spoken after each press; %1 and %2 are each ticket&apos;s numbers, such as &quot;3, 17, 49&quot;.</extracomment>
        <translation>Lottobriefje 1: %1. Lottobriefje 2: %2.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>This browser cannot run this page: it has no WebAssembly.</source>
        <extracomment>Shown on the web page instead of the program in a browser that cannot run it.</extracomment>
        <translation>Deze browser kan deze pagina niet uitvoeren: hij heeft geen WebAssembly.</translation>
    </message>
    <message>
        <source>The page could not be loaded. Reload it to try again.</source>
        <extracomment>Shown on the web page when the program could not be downloaded or started.</extracomment>
        <translation>De pagina kon niet worden geladen. Laad haar opnieuw om het nog eens te proberen.</translation>
    </message>
</context>
</TS>

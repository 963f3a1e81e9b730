<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TApplication</name>
    <message>
        <source>no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop session, or under xvfb-run.</source>
        <extracomment>Printed on the terminal when the program is started outside a desktop session.</extracomment>
        <translation>no hay pantalla: DISPLAY y WAYLAND_DISPLAY no están definidas. Inicie el programa desde una sesión de escritorio o con xvfb-run.</translation>
    </message>
    <message>
        <source>cannot open the display; it needs a desktop session (or xvfb-run).</source>
        <extracomment>Printed on the terminal when the desktop session&apos;s display does not answer.</extracomment>
        <translation>no se puede abrir la pantalla; el programa necesita una sesión de escritorio (o xvfb-run).</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ticket 1 board</source>
        <translation>Boleto 1, tablero</translation>
    </message>
    <message>
        <source>The numbers 1 to 49, the seven drawn ones marked</source>
        <translation>Los números del 1 al 49, con los siete sorteados marcados</translation>
    </message>
    <message>
        <source>Ticket 1 numbers</source>
        <translation>Boleto 1, números sorteados</translation>
    </message>
    <message>
        <source>The seven numbers drawn, in ascending order</source>
        <translation>Los siete números sorteados, de menor a mayor</translation>
    </message>
    <message>
        <source>Ticket 2 board</source>
        <translation>Boleto 2, tablero</translation>
    </message>
    <message>
        <source>Ticket 2 numbers</source>
        <translation>Boleto 2, números sorteados</translation>
    </message>
    <message>
        <source>%1, drawn</source>
        <extracomment>Spoken for a board cell whose number was drawn; %1 is the number.</extracomment>
        <translation>%1, sorteado</translation>
    </message>
    <message>
        <source>Ticket 1 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Boleto 1 copiado.</translation>
    </message>
    <message>
        <source>Ticket 2 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Boleto 2 copiado.</translation>
    </message>
    <message>
        <source>Both tickets copied.</source>
        <extracomment>Spoken after Ctrl+C on Start has copied both tickets&apos; numbers.</extracomment>
        <translation>Ambos boletos copiados.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The context menu entry of a board or a list: copies that ticket&apos;s numbers.</extracomment>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Ticket 1: %1. Ticket 2: %2.</source>
        <extracomment>Spoken after each press; %1 and %2 are each ticket&apos;s numbers, such as &quot;3, 17, 49&quot;.</extracomment>
        <translation>Boleto 1: %1. Boleto 2: %2.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>This browser cannot run this page: it has no WebAssembly.</source>
        <extracomment>Shown on the web page instead of the program in a browser that cannot run it.</extracomment>
        <translation>Este navegador no puede ejecutar esta página: no tiene WebAssembly.</translation>
    </message>
    <message>
        <source>The page could not be loaded. Reload it to try again.</source>
        <extracomment>Shown on the web page when the program could not be downloaded or started.</extracomment>
        <translation>No se ha podido cargar la página. Vuelva a cargarla para intentarlo de nuevo.</translation>
    </message>
</context>
</TS>

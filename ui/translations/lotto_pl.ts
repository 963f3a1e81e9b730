<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>TApplication</name>
    <message>
        <source>no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it from a desktop session, or under xvfb-run.</source>
        <extracomment>Printed on the terminal when the program is started outside a desktop session.</extracomment>
        <translation>brak ekranu: zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione. Uruchom program w sesji pulpitu lub przez xvfb-run.</translation>
    </message>
    <message>
        <source>cannot open the display; it needs a desktop session (or xvfb-run).</source>
        <extracomment>Printed on the terminal when the desktop session&apos;s display does not answer.</extracomment>
        <translation>nie można otworzyć ekranu; program wymaga sesji pulpitu (lub xvfb-run).</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Ticket 1 board</source>
        <translation>Kupon 1, plansza</translation>
    </message>
    <message>
        <source>The numbers 1 to 49, the seven drawn ones marked</source>
        <translation>Liczby od 1 do 49, siedem wylosowanych jest zaznaczonych</translation>
    </message>
    <message>
        <source>Ticket 1 numbers</source>
        <translation>Kupon 1, wylosowane liczby</translation>
    </message>
    <message>
        <source>The seven numbers drawn, in ascending order</source>
        <translation>Siedem wylosowanych liczb, rosnąco</translation>
    </message>
    <message>
        <source>Ticket 2 board</source>
        <translation>Kupon 2, plansza</translation>
    </message>
    <message>
        <source>Ticket 2 numbers</source>
        <translation>Kupon 2, wylosowane liczby</translation>
    </message>
    <message>
        <source>%1, drawn</source>
        <extracomment>Spoken for a board cell whose number was drawn; %1 is the number.</extracomment>
        <translation>%1, wylosowana</translation>
    </message>
    <message>
        <source>Ticket 1 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Skopiowano kupon 1.</translation>
    </message>
    <message>
        <source>Ticket 2 copied.</source>
        <extracomment>Spoken after Ctrl+C has copied a ticket&apos;s numbers.</extracomment>
        <translation>Skopiowano kupon 2.</translation>
    </message>
    <message>
        <source>Both tickets copied.</source>
        <extracomment>Spoken after Ctrl+C on Start has copied both tickets&apos; numbers.</extracomment>
        <translation>Skopiowano oba kupony.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <extracomment>The context menu entry of a board or a list: copies that ticket&apos;s numbers.</extracomment>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message>
        <source>Ticket 1: %1. Ticket 2: %2.</source>
        <extracomment>Spoken after each press; %1 and %2 are each ticket&apos;s numbers, such as &quot;3, 17, 49&quot;.</extracomment>
        <translation>Kupon 1: %1. Kupon 2: %2.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>This browser cannot run this page: it has no WebAssembly.</source>
        <extracomment>Shown on the web page instead of the program in a browser that cannot run it.</extracomment>
        <translation>Ta przeglądarka nie może uruchomić tej strony: nie obsługuje WebAssembly.</translation>
    </message>
    <message>
        <source>The page could not be loaded. Reload it to try again.</source>
        <extracomment>Shown on the web page when the program could not be downloaded or started.</extracomment>
        <translation>Nie udało się wczytać strony. Wczytaj ją ponownie, aby spróbować jeszcze raz.</translation>
    </message>
</context>
</TS>

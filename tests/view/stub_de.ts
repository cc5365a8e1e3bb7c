<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A third language as a translator starts it: a few texts translated, the
     rest left to English. -->
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Description</name>
    <message>
        <source>No run</source>
        <translation>Kein Lauf</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, the newest: t = %1 s, x = %2 m</source>
        <translation>
            <numerusform>%n Lauf: t = %1 s, x = %2 m</numerusform>
            <numerusform>%n Läufe, der letzte: t = %1 s, x = %2 m</numerusform>
        </translation>
    </message>
    <message>
        <source>Displacement x = %1 m</source>
        <translation type="unfinished">Auslenkung x = %1 m</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Description</name>
    <message numerus="yes">
        <source>%n runs, the newest without points</source>
        <translation>
            <numerusform>%n run, without points</numerusform>
            <numerusform>%n runs, the newest without points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n runs, the newest: t = %1 s, x = %2 m</source>
        <translation>
            <numerusform>%n run: t = %1 s, x = %2 m</numerusform>
            <numerusform>%n runs, the newest: t = %1 s, x = %2 m</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message numerus="yes">
        <source>A row every %n steps</source>
        <translation>
            <numerusform>A row every %n step</numerusform>
            <numerusform>A row every %n steps</numerusform>
        </translation>
    </message>
</context>
</TS>

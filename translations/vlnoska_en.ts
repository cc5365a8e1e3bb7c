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
<context>
    <name>Values</name>
    <message numerus="yes">
        <source>Period from the run&apos;s points: %1 s (%n upward zero crossings)</source>
        <translation>
            <numerusform>Period from the run&apos;s points: %1 s (%n upward zero crossing)</numerusform>
            <numerusform>Period from the run&apos;s points: %1 s (%n upward zero crossings)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Period from the run&apos;s points: not yet (%n upward zero crossings of the two it needs)</source>
        <translation>
            <numerusform>Period from the run&apos;s points: not yet (%n upward zero crossing of the two it needs)</numerusform>
            <numerusform>Period from the run&apos;s points: not yet (%n upward zero crossings of the two it needs)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Energy E/E₀ − 1 over %n steps: from %1 (step %2) to %3 (step %4)</source>
        <translation>
            <numerusform>Energy E/E₀ − 1 over %n step: from %1 (step %2) to %3 (step %4)</numerusform>
            <numerusform>Energy E/E₀ − 1 over %n steps: from %1 (step %2) to %3 (step %4)</numerusform>
        </translation>
    </message>
</context>
</TS>

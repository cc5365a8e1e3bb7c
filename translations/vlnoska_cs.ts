<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs" sourcelanguage="en">
<context>
    <name>Command line</name>
    <message>
        <source>too many arguments</source>
        <translation>příliš mnoho argumentů</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Použití: %1</translation>
    </message>
    <message>
        <source>%1: %2. usage: %3</source>
        <translation>%1: %2. Použití: %3</translation>
    </message>
</context>
<context>
    <name>Description</name>
    <message>
        <source>No run</source>
        <translation>Žádný běh</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, the newest without points</source>
        <translation>
            <numerusform>%n běh, bez bodů</numerusform>
            <numerusform>%n běhy, poslední bez bodů</numerusform>
            <numerusform>%n běhů, poslední bez bodů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n runs, the newest: t = %1 s, x = %2 m</source>
        <translation>
            <numerusform>%n běh: t = %1 s, x = %2 m</numerusform>
            <numerusform>%n běhy, poslední: t = %1 s, x = %2 m</numerusform>
            <numerusform>%n běhů, poslední: t = %1 s, x = %2 m</numerusform>
        </translation>
    </message>
    <message>
        <source>Displacement x = %1 m</source>
        <translation>Výchylka x = %1 m</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Save data as CSV</source>
        <translation>Uložit data jako CSV</translation>
    </message>
    <message>
        <source>Kind of CSV</source>
        <translation>Druh CSV</translation>
    </message>
    <message>
        <source>CSV for a spreadsheet in this locale: fields separated by &quot;;&quot;, decimal comma (*.csv)</source>
        <translation>CSV pro tabulkový procesor: středník, desetinná čárka (*.csv)</translation>
    </message>
    <message>
        <source>Plain CSV: fields separated by &quot;,&quot;, decimal point (*.csv)</source>
        <translation>Prosté CSV: pole oddělená „,“, desetinná tečka (*.csv)</translation>
    </message>
    <message>
        <source>Save picture as PNG</source>
        <translation>Uložit obrázek jako PNG</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>Print the chart</source>
        <translation>Tisk grafu</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The data has %1 rows, more than a spreadsheet takes from the clipboard (%2 rows). Save it as a CSV file instead?</source>
        <translation>Data mají %1 řádků, víc, než tabulkový procesor vezme ze schránky (%2 řádků). Uložit je místo toho do souboru CSV?</translation>
    </message>
    <message>
        <source>The data has %1 rows, more than a spreadsheet opens (%2 rows). With a row every %3 steps of each run it has %4 rows.</source>
        <translation>Data mají %1 řádků, víc, než tabulkový procesor otevře (%2 řádků). S řádkem za každý %3. krok každého běhu jich mají %4.</translation>
    </message>
    <message numerus="yes">
        <source>A row every %n steps</source>
        <translation>
            <numerusform>Řádek za každý %n krok</numerusform>
            <numerusform>Řádek za každé %n kroky</numerusform>
            <numerusform>Řádek za každých %n kroků</numerusform>
        </translation>
    </message>
    <message>
        <source>All rows</source>
        <translation>Všechny řádky</translation>
    </message>
    <message>
        <source>Cannot print: no printer is set up on this computer. Save the printout as a PDF file instead?</source>
        <translation>Nelze tisknout: v tomto počítači není nastavená žádná tiskárna. Uložit místo toho výtisk do souboru PDF?</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Uložit jako PDF…</translation>
    </message>
    <message>
        <source>Save the printout as PDF</source>
        <translation>Uložit výtisk jako PDF</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Dokument PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>Cannot copy the data to the clipboard</source>
        <translation>Data nelze zkopírovat do schránky</translation>
    </message>
    <message>
        <source>Cannot save the data</source>
        <translation>Data nelze uložit</translation>
    </message>
    <message>
        <source>Cannot copy the picture to the clipboard</source>
        <translation>Obrázek nelze zkopírovat do schránky</translation>
    </message>
    <message>
        <source>Cannot save the picture</source>
        <translation>Obrázek nelze uložit</translation>
    </message>
    <message>
        <source>Cannot print</source>
        <translation>Nelze tisknout</translation>
    </message>
    <message>
        <source>the printer cannot be started</source>
        <translation>tiskárnu nelze spustit</translation>
    </message>
    <message>
        <source>the printer did not take the page</source>
        <translation>tiskárna stránku nepřijala</translation>
    </message>
    <message>
        <source>this page may not use the clipboard</source>
        <translation>tato stránka nesmí používat schránku</translation>
    </message>
    <message>
        <source>this page may not put pictures on the clipboard</source>
        <translation>tato stránka nesmí dávat obrázky do schránky</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>obrázek se nepodařilo zakódovat</translation>
    </message>
    <message>
        <source>unknown reason</source>
        <translation>neznámý důvod</translation>
    </message>
    <message>
        <source>the content could not be made</source>
        <translation>obsah se nepodařilo vytvořit</translation>
    </message>
    <message>
        <source>Vlnoska could not start</source>
        <translation>Vlnoska se nemohla spustit</translation>
    </message>
    <message>
        <source>its program, vlnoska-wasm.js, did not load.</source>
        <translation>její program vlnoska-wasm.js se nenačetl.</translation>
    </message>
    <message>
        <source>Cannot save the file %1: %2</source>
        <translation>Soubor %1 nelze uložit: %2</translation>
    </message>
    <message>
        <source>Cannot print to the file %1: it cannot be written</source>
        <translation>Do souboru %1 nelze tisknout: nedá se zapsat</translation>
    </message>
    <message>
        <source>The picture is empty: there is nothing to save</source>
        <translation>Obrázek je prázdný: není co uložit</translation>
    </message>
    <message>
        <source>the chart was cleared meanwhile</source>
        <translation>graf byl mezitím vymazán</translation>
    </message>
    <message>
        <source>Cannot copy the rows to the clipboard</source>
        <translation>Řádky nelze zkopírovat do schránky</translation>
    </message>
    <message>
        <source>Cannot save the rows</source>
        <translation>Řádky nelze uložit</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a step of this run (1 to %2)</source>
        <translation>&apos;%1&apos; není krok tohoto běhu (1 až %2)</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Copy data</source>
        <translation>Kopírovat data</translation>
    </message>
    <message>
        <source>Save data as CSV…</source>
        <translation>Uložit data jako CSV…</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>Kopírovat obrázek</translation>
    </message>
    <message>
        <source>Save picture as PNG…</source>
        <translation>Uložit obrázek jako PNG…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Tisk…</translation>
    </message>
    <message>
        <source>Exact solution</source>
        <translation>Přesné řešení</translation>
    </message>
    <message>
        <source>Values of every step…</source>
        <translation>Hodnoty všech kroků…</translation>
    </message>
    <message>
        <source>Read values with the arrow keys</source>
        <translation>Odečítat hodnoty šipkami</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Run</source>
        <translation>Běh</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Kroky</translation>
    </message>
    <message>
        <source>last t [s]</source>
        <translation>poslední t [s]</translation>
    </message>
    <message>
        <source>last x [m]</source>
        <translation>poslední x [m]</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Copying the data…</source>
        <translation>Kopírování dat…</translation>
    </message>
    <message>
        <source>Saving the data…</source>
        <translation>Ukládání dat…</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>No point marked</source>
        <translation>Není označen žádný bod</translation>
    </message>
    <message>
        <source>Left and Right: the step before and after; Up and Down: another run; Escape: end</source>
        <translation>Šipka vlevo a vpravo: předchozí a další krok; nahoru a dolů: jiný běh; Esc: konec</translation>
    </message>
    <message>
        <source>Run %1, step %2: t = %3 s, x = %4 m</source>
        <translation>Běh %1, krok %2: t = %3 s, x = %4 m</translation>
    </message>
</context>
<context>
    <name>Screen reader</name>
    <message>
        <source>Spring</source>
        <translation>Pružina</translation>
    </message>
    <message>
        <source>Equations</source>
        <translation>Rovnice</translation>
    </message>
    <message>
        <source>Values of every step</source>
        <translation>Hodnoty všech kroků</translation>
    </message>
    <message>
        <source>Periods and energy</source>
        <translation>Periody a energie</translation>
    </message>
    <message>
        <source>step %1: t %2 s, x %3 m, v %4 m/s, F %5 N, a %6 m/s², E %7 J, x exact %8 m, x − x exact %9 m</source>
        <translation>krok %1: t %2 s, x %3 m, v %4 m/s, F %5 N, a %6 m/s², E %7 J, x přesné %8 m, x − x přesné %9 m</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Vlnoska: values of every step</source>
        <translation>Vlnoska: hodnoty všech kroků</translation>
    </message>
    <message>
        <source>Run:</source>
        <translation>Běh:</translation>
    </message>
    <message>
        <source>the newest</source>
        <translation>nejnovější</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Go to step:</source>
        <translation>Přejít na krok:</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Přejít</translation>
    </message>
    <message>
        <source>Copy rows</source>
        <translation>Kopírovat řádky</translation>
    </message>
    <message>
        <source>Save rows as CSV…</source>
        <translation>Uložit řádky jako CSV…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Energy E/E₀ − 1</source>
        <translation>Energie E/E₀ − 1</translation>
    </message>
    <message>
        <source>No run with values yet: press Start.</source>
        <translation>Zatím žádný běh s hodnotami: stiskněte Start.</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>step</source>
        <translation>krok</translation>
    </message>
    <message>
        <source>t [s]</source>
        <translation>t [s]</translation>
    </message>
    <message>
        <source>x [m]</source>
        <translation>x [m]</translation>
    </message>
    <message>
        <source>v [m/s]</source>
        <translation>v [m/s]</translation>
    </message>
    <message>
        <source>F [N]</source>
        <translation>F [N]</translation>
    </message>
    <message>
        <source>a [m/s²]</source>
        <translation>a [m/s²]</translation>
    </message>
    <message>
        <source>E [J]</source>
        <translation>E [J]</translation>
    </message>
    <message>
        <source>x exact [m]</source>
        <translation>x přesné [m]</translation>
    </message>
    <message>
        <source>x − x exact [m]</source>
        <translation>x − x přesné [m]</translation>
    </message>
    <message>
        <source>The method&apos;s own period 2π·h / arccos(1 − ω²h²/2): %1 s</source>
        <translation>Vlastní perioda metody 2π·h / arccos(1 − ω²h²/2): %1 s</translation>
    </message>
    <message>
        <source>The method&apos;s own period: none (ω²h² is not between 0 and 4: it does not oscillate)</source>
        <translation>Vlastní perioda metody: žádná (ω²h² neleží mezi 0 a 4: metoda nekmitá)</translation>
    </message>
    <message>
        <source>Exact period 2π·√(m/k): %1 s</source>
        <translation>Přesná perioda 2π·√(m/k): %1 s</translation>
    </message>
    <message>
        <source>Exact period: none (k/m is not above 0)</source>
        <translation>Přesná perioda: žádná (k/m není větší než 0)</translation>
    </message>
    <message>
        <source>Energy E/E₀ − 1: none (E₀ = ½·k·x₀² is 0)</source>
        <translation>Energie E/E₀ − 1: žádná (E₀ = ½·k·x₀² je 0)</translation>
    </message>
    <message>
        <source>Energy E/E₀ − 1: no step yet</source>
        <translation>Energie E/E₀ − 1: zatím žádný krok</translation>
    </message>
    <message numerus="yes">
        <source>Period from the run&apos;s points: %1 s (%n upward zero crossings)</source>
        <translation>
            <numerusform>Perioda z bodů běhu: %1 s (%n průchod nulou směrem vzhůru)</numerusform>
            <numerusform>Perioda z bodů běhu: %1 s (%n průchody nulou směrem vzhůru)</numerusform>
            <numerusform>Perioda z bodů běhu: %1 s (%n průchodů nulou směrem vzhůru)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Period from the run&apos;s points: not yet (%n upward zero crossings of the two it needs)</source>
        <translation>
            <numerusform>Perioda z bodů běhu: zatím ne (%n průchod nulou směrem vzhůru ze dvou potřebných)</numerusform>
            <numerusform>Perioda z bodů běhu: zatím ne (%n průchody nulou směrem vzhůru ze dvou potřebných)</numerusform>
            <numerusform>Perioda z bodů běhu: zatím ne (%n průchodů nulou směrem vzhůru ze dvou potřebných)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Energy E/E₀ − 1 over %n steps: from %1 (step %2) to %3 (step %4)</source>
        <translation>
            <numerusform>Energie E/E₀ − 1 za %n krok: od %1 (krok %2) do %3 (krok %4)</numerusform>
            <numerusform>Energie E/E₀ − 1 za %n kroky: od %1 (krok %2) do %3 (krok %4)</numerusform>
            <numerusform>Energie E/E₀ − 1 za %n kroků: od %1 (krok %2) do %3 (krok %4)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vlnoska command line</name>
    <message>
        <source>Usage: vlnoska [Qt options]

Opens the window of the mass on a spring: type the mass m [kg], the stiffness
k [N/m] and the initial displacement x [m], press Start, and watch x over t on
the chart and the spring beside it; Stop ends the run, Clear empties the chart.

  --help     show this text
  --version  show the version

Other arguments are Qt&apos;s options (for example -platform NAME) or are ignored.
</source>
        <translation>Použití: vlnoska [volby Qt]

Otevře okno se závažím na pružině: zadejte hmotnost m [kg], tuhost k [N/m]
a počáteční výchylku x [m], stiskněte Start a sledujte x v čase t na grafu
a pružinu vedle něj; Stop běh ukončí, Clear graf vymaže.

  --help     vypíše tento text
  --version  vypíše verzi

Ostatní argumenty jsou volby Qt (například -platform NÁZEV), jiné se přehlížejí.
</translation>
    </message>
</context>
<context>
    <name>vlnoska-sim command line</name>
    <message>
        <source>--steps needs a number of steps</source>
        <translation>--steps potřebuje počet kroků</translation>
    </message>
    <message>
        <source>the number of steps must be a non-negative decimal integer, not &apos;%1&apos;</source>
        <translation>počet kroků musí být nezáporné desítkové celé číslo, ne &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected MASS, STIFFNESS and DISPLACEMENT</source>
        <translation>chybí HMOTNOST, TUHOST a VÝCHYLKA</translation>
    </message>
    <message>
        <source>vlnoska-sim: cannot write the output</source>
        <translation>vlnoska-sim: výstup nelze zapsat</translation>
    </message>
    <message>
        <source>vlnoska-sim [--steps N] [--values | --summary] MASS STIFFNESS DISPLACEMENT</source>
        <translation>vlnoska-sim [--steps N] [--values | --summary] HMOTNOST TUHOST VÝCHYLKA</translation>
    </message>
    <message>
        <source>Runs the mass on a spring without a window: MASS in kg, STIFFNESS in N/m and
DISPLACEMENT in m are read like the window&apos;s input fields, and every step of
0.05 s is written to standard output as CSV: step,t,x,v (t in s, x in m,
v in m/s), each number in its shortest form that reads back to the same double.

  --steps N  number of steps, a decimal integer of digits only (default 1000)
  --values   every step&apos;s values as the window&apos;s values view has them:
             step,t,x,v,F,a,E,x_exact,x-x_exact (F in N, a in m/s^2, E in J:
             the energy 1/2 m v^2 + 1/2 k x^2; x_exact the exact solution&apos;s x
             at that t, m; &apos;inf&apos; or &apos;-inf&apos; beyond the double range)
  --summary  what the steps measure, one name,value line each: steps,
             crossings (upward zero crossings of x), period_measured (s, the
             mean between them), period_method (s, the method&apos;s own period),
             period_exact (s, 2 pi sqrt(m/k)), energy_low and energy_high
             (the range of E/E(0) - 1) with energy_low_step and
             energy_high_step; a value is empty where there is none
  --help     show this text
  --version  show the version
  --         ends the options; any other argument, even one beginning with &apos;-&apos;,
             is a number&apos;s text (so -1 or -.5e3 need no --)

The decimal separator of the texts is the one of the regional settings of
Windows; the output always uses &apos;.&apos; and ends its lines with CR LF, as Windows
text files do. On an error of the computation its message goes to standard
error and the exit status is 1, after the lines of the steps completed before
it; bad usage exits with status 2.
</source>
        <translation>Spustí závaží na pružině bez okna: HMOTNOST v kg, TUHOST v N/m a VÝCHYLKA
v m se čtou jako vstupní pole okna a každý krok o 0,05 s se zapíše na standardní
výstup jako CSV: step,t,x,v (t v s, x v m, v v m/s), každé číslo v nejkratším
tvaru, který se přečte zpět jako tentýž double.

  --steps N  počet kroků, desítkové celé číslo ze samých číslic (výchozí 1000)
  --values   hodnoty každého kroku, jak je ukazuje okno hodnot:
             step,t,x,v,F,a,E,x_exact,x-x_exact (F v N, a v m/s^2, E v J:
             energie 1/2 m v^2 + 1/2 k x^2; x_exact výchylka přesného řešení
             v čase t, v m; &apos;inf&apos; nebo &apos;-inf&apos; mimo rozsah double)
  --summary  co kroky naměří, po řádku název,hodnota: steps, crossings
             (průchody x nulou směrem vzhůru), period_measured (s, průměr
             mezi nimi), period_method (s, vlastní perioda metody),
             period_exact (s, 2 pi sqrt(m/k)), energy_low a energy_high
             (rozsah E/E(0) - 1) s energy_low_step a energy_high_step;
             kde hodnota není, zůstane prázdná
  --help     vypíše tento text
  --version  vypíše verzi
  --         ukončí volby; každý další argument, i začínající &apos;-&apos;, je text
             čísla (-1 nebo -.5e3 tedy -- nepotřebují)

Desetinný oddělovač textů je ten z místního nastavení Windows (Oblast);
výstup vždy používá &apos;.&apos; a řádky končí CR LF jako v textových souborech
Windows. Při chybě výpočtu se její zpráva vypíše na standardní chybový výstup
a návratový kód je 1, po řádcích kroků dokončených před ní; chybné použití
skončí s kódem 2.
</translation>
    </message>
    <message>
        <source>Runs the mass on a spring without a window: MASS in kg, STIFFNESS in N/m and
DISPLACEMENT in m are read like the window&apos;s input fields, and every step of
0.05 s is written to standard output as CSV: step,t,x,v (t in s, x in m,
v in m/s), each number in its shortest form that reads back to the same double.

  --steps N  number of steps, a decimal integer of digits only (default 1000)
  --values   every step&apos;s values as the window&apos;s values view has them:
             step,t,x,v,F,a,E,x_exact,x-x_exact (F in N, a in m/s^2, E in J:
             the energy 1/2 m v^2 + 1/2 k x^2; x_exact the exact solution&apos;s x
             at that t, m; &apos;inf&apos; or &apos;-inf&apos; beyond the double range)
  --summary  what the steps measure, one name,value line each: steps,
             crossings (upward zero crossings of x), period_measured (s, the
             mean between them), period_method (s, the method&apos;s own period),
             period_exact (s, 2 pi sqrt(m/k)), energy_low and energy_high
             (the range of E/E(0) - 1) with energy_low_step and
             energy_high_step; a value is empty where there is none
  --help     show this text
  --version  show the version
  --         ends the options; any other argument, even one beginning with &apos;-&apos;,
             is a number&apos;s text (so -1 or -.5e3 need no --)

The decimal separator of the texts is the one of the locale named by LC_ALL,
LC_NUMERIC or LANG (&apos;.&apos; when that locale is not installed); the output always
uses &apos;.&apos;. On an error of the computation its message goes to standard error
and the exit status is 1, after the lines of the steps completed before it;
bad usage exits with status 2.
</source>
        <translation>Spustí závaží na pružině bez okna: HMOTNOST v kg, TUHOST v N/m a VÝCHYLKA
v m se čtou jako vstupní pole okna a každý krok o 0,05 s se zapíše na standardní
výstup jako CSV: step,t,x,v (t v s, x v m, v v m/s), každé číslo v nejkratším
tvaru, který se přečte zpět jako tentýž double.

  --steps N  počet kroků, desítkové celé číslo ze samých číslic (výchozí 1000)
  --values   hodnoty každého kroku, jak je ukazuje okno hodnot:
             step,t,x,v,F,a,E,x_exact,x-x_exact (F v N, a v m/s^2, E v J:
             energie 1/2 m v^2 + 1/2 k x^2; x_exact výchylka přesného řešení
             v čase t, v m; &apos;inf&apos; nebo &apos;-inf&apos; mimo rozsah double)
  --summary  co kroky naměří, po řádku název,hodnota: steps, crossings
             (průchody x nulou směrem vzhůru), period_measured (s, průměr
             mezi nimi), period_method (s, vlastní perioda metody),
             period_exact (s, 2 pi sqrt(m/k)), energy_low a energy_high
             (rozsah E/E(0) - 1) s energy_low_step a energy_high_step;
             kde hodnota není, zůstane prázdná
  --help     vypíše tento text
  --version  vypíše verzi
  --         ukončí volby; každý další argument, i začínající &apos;-&apos;, je text
             čísla (-1 nebo -.5e3 tedy -- nepotřebují)

Desetinný oddělovač textů je ten z národního prostředí, které určuje LC_ALL,
LC_NUMERIC nebo LANG (&apos;.&apos;, není-li toto prostředí nainstalováno); výstup vždy
používá &apos;.&apos;. Při chybě výpočtu se její zpráva vypíše na standardní chybový
výstup a návratový kód je 1, po řádcích kroků dokončených před ní; chybné
použití skončí s kódem 2.
</translation>
    </message>
    <message>
        <source>--values and --summary do not go together</source>
        <translation>--values a --summary nelze použít zároveň</translation>
    </message>
</context>
<context>
    <name>vlnoska-snapshot command line</name>
    <message>
        <source>%1 needs a number</source>
        <translation>%1 potřebuje číslo</translation>
    </message>
    <message>
        <source>%1 must be a decimal integer from 1 to %2, not &apos;%3&apos;</source>
        <translation>%1 musí být desítkové celé číslo od 1 do %2, ne &apos;%3&apos;</translation>
    </message>
    <message>
        <source>--print needs a file name</source>
        <translation>--print potřebuje název souboru</translation>
    </message>
    <message>
        <source>%1 needs a text</source>
        <translation>%1 potřebuje text</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznámá volba &apos;%1&apos;</translation>
    </message>
    <message>
        <source>expected OUT.png</source>
        <translation>chybí VÝSTUP.png</translation>
    </message>
    <message>
        <source>vlnoska-snapshot: cannot write &apos;%1&apos;</source>
        <translation>vlnoska-snapshot: nelze zapsat &apos;%1&apos;</translation>
    </message>
    <message>
        <source>vlnoska-snapshot [--steps N] [--mass T] [--stiffness T] [--displacement T] [--slow] [--runs R] [--exact] [--readout N] [--values VALUES.png [--step N] [--values-width W]] [--print OUT.pdf] OUT.png</source>
        <translation>vlnoska-snapshot [--steps N] [--mass T] [--stiffness T] [--displacement T] [--slow] [--runs R] [--exact] [--readout N] [--values HODNOTY.png [--step N] [--values-width W]] [--print VÝSTUP.pdf] VÝSTUP.png</translation>
    </message>
    <message>
        <source>Builds the Vlnoska window off screen, types the texts into the mass,
stiffness and displacement fields, ticks &quot;pomalu&quot; with --slow, and starts
R runs, each stopped after N steps. Saves the window&apos;s client area as a PNG
picture.

  --steps N         steps of each run, a decimal integer from 1 (default 200)
  --mass T          the text of the mass field, in kg (default 1)
  --stiffness T     the text of the stiffness field, in N/m (default 1)
  --displacement T  the text of the displacement field, in m (default 15)
  --slow            tick &quot;pomalu&quot;: each run at most as fast as real time
  --runs R          the number of runs, a decimal integer from 1 (default 1)
  --exact           tick &quot;Exact solution&quot; of the chart&apos;s menu first: each
                    run&apos;s exact solution as a dashed line beneath its trace
  --readout N       mark the last run&apos;s step N with the readout (as the
                    chart menu&apos;s &quot;Read values with the arrow keys&quot; does)
  --values VALUES.png  also open the values view (&quot;Values of every step...&quot;)
                    after the runs and save its window as a PNG picture
  --step N          the step the values view goes to (default: the last)
  --values-width W  the values view&apos;s width in pixels (default: its own)
  --print OUT.pdf   also print the window&apos;s printout (Print... of the chart&apos;s
                    menu) on A4 landscape into a PDF file
  -h, --help        show this text
  --version         show the version

An error of a run prints its message and exits with status 1; bad usage
exits with status 2.
</source>
        <translation>Sestaví okno Vlnosky mimo obrazovku, vepíše texty do polí hmotnosti, tuhosti
a výchylky, s --slow zaškrtne &quot;pomalu&quot; a spustí R běhů, každý zastavený po N
krocích. Klientskou oblast okna uloží jako obrázek PNG.

  --steps N           kroků každého běhu, desítkové celé číslo od 1 (výchozí 200)
  --mass T            text pole hmotnosti, v kg (výchozí 1)
  --stiffness T       text pole tuhosti, v N/m (výchozí 1)
  --displacement T    text pole výchylky, v m (výchozí 15)
  --slow              zaškrtne &quot;pomalu&quot;: každý běh nejvýš tak rychle jako skutečný čas
  --runs R            počet běhů, desítkové celé číslo od 1 (výchozí 1)
  --exact             nejprve zaškrtne &quot;Přesné řešení&quot; v nabídce grafu: přesné
                      řešení každého běhu čárkovaně pod jeho křivkou
  --readout N         označí krok N posledního běhu odečtem (jako to dělá
                      &quot;Odečítat hodnoty šipkami&quot; v nabídce grafu)
  --values HODNOTY.png  po bězích otevře také okno hodnot (&quot;Hodnoty všech
                      kroků…&quot;) a uloží ho jako obrázek PNG
  --step N            krok, na který okno hodnot přejde (výchozí: poslední)
  --values-width W    šířka okna hodnot v pixelech (výchozí: jeho vlastní)
  --print VÝSTUP.pdf  vytiskne také výtisk okna (Tisk… z nabídky grafu)
                      na A4 naležato do souboru PDF
  -h, --help          vypíše tento text
  --version           vypíše verzi

Chyba běhu vypíše svou zprávu a program skončí s kódem 1; chybné použití
skončí s kódem 2.
</translation>
    </message>
    <message>
        <source>--values needs a file name</source>
        <translation>--values potřebuje název souboru</translation>
    </message>
</context>
</TS>

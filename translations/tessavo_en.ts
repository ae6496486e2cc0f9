<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="hr_HR">
<context>
    <name>Catalogue</name>
    <message>
        <source>Ime je obavezno!</source>
        <translation>A name is required!</translation>
    </message>
    <message>
        <source>Ime ne smije sadržavati znak ;</source>
        <translation>The name must not contain the character ;</translation>
    </message>
    <message>
        <source>Dimenzije naljepnice su obavezne!</source>
        <translation>The label size is required!</translation>
    </message>
</context>
<context>
    <name>CodePainter</name>
    <message>
        <source>Okvir je premalen za kod: modul bi bio %1 mm, a pisač ispisuje najmanje %2 mm. Proširite barkod ili skratite kod.</source>
        <translation>The box is too small for the code: its module would be %1 mm, and a printer prints no less than %2 mm. Widen the barcode or shorten the code.</translation>
    </message>
    <message>
        <source>Crtice su preuske: modul je %1 mm, a blagajnički čitači traže barem %2 mm. Proširite barkod.</source>
        <translation>The bars are too narrow: the module is %1 mm, and checkout scanners need at least %2 mm. Widen the barcode.</translation>
    </message>
    <message>
        <source>Okvir je premalen za PostNet, koji ima svoju veličinu: treba barem %1 × %2 mm.</source>
        <translation>The box is too small for PostNet, which has a size of its own: it needs at least %1 × %2 mm.</translation>
    </message>
    <message>
        <source>Modul od %1 mm ne stane u okvir: stane najviše %2 mm. Proširite barkod ili smanjite modul.</source>
        <translation>A module of %1 mm does not fit the box: it holds %2 mm at most. Widen the barcode or make the module smaller.</translation>
    </message>
    <message>
        <source>Modul je %1 mm, a ITF-14 traži modul od %2 do %3 mm. Proširite barkod ili promijenite modul.</source>
        <translation>The module is %1 mm, and ITF-14 needs a module of %2 to %3 mm. Widen the barcode or change the module.</translation>
    </message>
</context>
<context>
    <name>CupsPrinting</name>
    <message>
        <source>Pisač %1 je zaustavljen: ispis čeka u redu pisača dok se pisač ponovno ne pokrene.</source>
        <translation>Printer %1 is stopped: the job waits in the printer&apos;s queue until the printer is started again.</translation>
    </message>
    <message>
        <source>Sustav ispisa kaže: %1</source>
        <translation>The printing system says: %1</translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>list „%1” je zadan, a datoteka nije radna knjiga nego tekst (CSV)</source>
        <translation>the sheet “%1” is named, and the file is no workbook but a text (CSV)</translation>
    </message>
</context>
<context>
    <name>DataMerge</name>
    <message>
        <source>Datoteka podataka %1 nema nijednog zapisa.</source>
        <translation>The data file %1 holds no records.</translation>
    </message>
    <message>
        <source>Stupca „%1” nema u datoteci podataka %2 (stupci: %3).</source>
        <translation>The data file %2 has no column “%1” (columns: %3).</translation>
    </message>
    <message>
        <source>Zapis %1 (redak %2 datoteke %3) ima %4 polja, a zaglavlje %5.</source>
        <translation>Record %1 (line %2 of %3) has %4 fields, and the header %5.</translation>
    </message>
    <message>
        <source>… i još %1.</source>
        <translation>… and %1 more.</translation>
    </message>
    <message>
        <source>Stupac „%1” dolazi više puta u datoteci podataka %2.</source>
        <translation>The column “%1” appears more than once in the data file %2.</translation>
    </message>
    <message>
        <source>Stupca „%1” (količina iz stupca) nema u datoteci podataka %2 (stupci: %3).</source>
        <translation>The data file %2 has no column “%1” (the quantity column; columns: %3).</translation>
    </message>
    <message>
        <source>Zapis %1 (%2, stupac %3): količina „%4” nije cijeli broj od 0 do %5.</source>
        <translation>Record %1 (%2, column %3): the quantity “%4” is not a whole number from 0 to %5.</translation>
    </message>
    <message>
        <source>Zapis %1 (%2, stupac %3): %4</source>
        <translation>Record %1 (%2, column %3): %4</translation>
    </message>
    <message>
        <source>slika „%1” traži mapu slika, a arak je nema.</source>
        <translation>the picture “%1” needs a picture folder, and the sheet has none.</translation>
    </message>
    <message>
        <source>„%1” nije ime datoteke u mapi slika %2.</source>
        <translation>“%1” is not the name of a file in the picture folder %2.</translation>
    </message>
</context>
<context>
    <name>DataTable</name>
    <message>
        <source>redak %1 datoteke</source>
        <translation>line %1 of the file</translation>
    </message>
    <message>
        <source>list %1, redak %2</source>
        <translation>sheet %1, row %2</translation>
    </message>
    <message>
        <source>%1: redak ima više od %2 stupaca</source>
        <translation>%1: the row has more than %2 columns</translation>
    </message>
    <message>
        <source>%1: polje je dulje od %2 KB</source>
        <translation>%1: the field is longer than %2 KB</translation>
    </message>
    <message>
        <source>redak %1, stupac %2</source>
        <translation>line %1, column %2</translation>
    </message>
</context>
<context>
    <name>DefinitionFile</name>
    <message>
        <source>objekt %1: nepoznata vrsta objekta (Type=%2)</source>
        <translation>object %1: unknown kind of object (Type=%2)</translation>
    </message>
    <message>
        <source>objekt %1: %2</source>
        <translation>object %1: %2</translation>
    </message>
    <message>
        <source>%1 sadrži ono što ova inačica programa ne poznaje, pa je izostavljeno: %2.</source>
        <translation>%1 holds what this version of the program does not know, so it was left out: %2.</translation>
    </message>
    <message>
        <source>objekt %1: broj objekta izvan raspona 1 do %2</source>
        <translation>object %1: object number outside the range 1 to %2</translation>
    </message>
    <message>
        <source>objekt %1: nema retka Text_%2, pa su izostavljeni %3</source>
        <translation>object %1: there is no line Text_%2, so %3 are left out</translation>
    </message>
    <message>
        <source>odjeljak [%1] nije objekt (objekti su odjeljci s brojem od 1), pa je izostavljen</source>
        <translation>the section [%1] is no object (objects are the sections numbered from 1), so it was left out</translation>
    </message>
    <message>
        <source>%1: izostavljeno je ono što ni izvorni program ne čita: %2.</source>
        <translation>%1: what the original program does not read either was left out: %2.</translation>
    </message>
</context>
<context>
    <name>EntrySave</name>
    <message>
        <source>Spremljeno je, ali datoteka %1 nije obrisana: disk možda ne radi ispravno.</source>
        <translation>Saved, but the file %1 could not be removed: the disk may be failing.</translation>
    </message>
    <message>
        <source>Spremanje nije dovršeno (%1); dovršit će se kad se katalog idući put učita.</source>
        <translation>The save could not be finished (%1); it will be finished the next time the catalogue is loaded.</translation>
    </message>
</context>
<context>
    <name>FieldMarks</name>
    <message>
        <source>Ispisuje se samo gdje vrijedi „Ispiši ako”: %1</source>
        <translation>Prints only where “Print if” holds: %1</translation>
    </message>
</context>
<context>
    <name>Fields</name>
    <message>
        <source>%1: izraz je prazan</source>
        <translation>%1: the expression is empty</translation>
    </message>
    <message>
        <source>%1: broj %2 je prevelik</source>
        <translation>%1: the number %2 is too large</translation>
    </message>
    <message>
        <source>%1: tekstu pod navodnicima od %2. znaka izraza nedostaje završni navodnik</source>
        <translation>%1: the quoted text from character %2 of the expression lacks its closing quote</translation>
    </message>
    <message>
        <source>%1: imenu stupca od %2. znaka izraza nedostaje završna „]”</source>
        <translation>%1: the column name from character %2 of the expression lacks its closing “]”</translation>
    </message>
    <message>
        <source>%1: zarez na %2. znaku izraza: u izrazu se decimale pišu točkom (1.25), a argumenti funkcije odvajaju s „;”</source>
        <translation>%1: a comma at character %2 of the expression: an expression writes decimals with a point (1.25) and separates a function&apos;s arguments with “;”</translation>
    </message>
    <message>
        <source>%1: znak „%2” na %3. znaku izraza nije dio izraza</source>
        <translation>%1: the character “%2” at character %3 of the expression is not part of an expression</translation>
    </message>
    <message>
        <source>%1: izraz je nepotpun</source>
        <translation>%1: the expression is incomplete</translation>
    </message>
    <message>
        <source>%1: „%2” na %3. znaku izraza nije na svom mjestu</source>
        <translation>%1: “%2” at character %3 of the expression is out of place</translation>
    </message>
    <message>
        <source>%1: izraz je previše složen</source>
        <translation>%1: the expression is too complex</translation>
    </message>
    <message>
        <source>%1: „%2” na %3. znaku izraza: uspoređuju se dvije vrijednosti odjednom (više usporedbi spaja and)</source>
        <translation>%1: “%2” at character %3 of the expression: a comparison takes two values at a time (join several with and)</translation>
    </message>
    <message>
        <source>%1: zagradi na %2. znaku izraza nedostaje „)”</source>
        <translation>%1: the parenthesis at character %2 of the expression lacks its “)”</translation>
    </message>
    <message>
        <source>%1: nepoznata funkcija „%2” (poznate su min, max, round i if)</source>
        <translation>%1: unknown function “%2” (the functions are min, max, round and if)</translation>
    </message>
    <message>
        <source>%1: round uzima broj i, ako treba, broj decimala: round(x;2)</source>
        <translation>%1: round takes a number and, if needed, a number of decimals: round(x;2)</translation>
    </message>
    <message>
        <source>%1: if uzima uvjet, vrijednost kad vrijedi i, ako treba, vrijednost kad ne vrijedi: if(uvjet;a;b)</source>
        <translation>%1: if takes a condition, a value for when it holds and, if needed, a value for when it does not: if(condition;a;b)</translation>
    </message>
    <message>
        <source>%1: %2 uzima barem jednu vrijednost: %2(a;b)</source>
        <translation>%1: %2 takes at least one value: %2(a;b)</translation>
    </message>
    <message>
        <source>%1: vrijednost %2 nije broj</source>
        <translation>%1: the value %2 is not a number</translation>
    </message>
    <message>
        <source>%1: datum %2 nije broj</source>
        <translation>%1: the date %2 is not a number</translation>
    </message>
    <message>
        <source>%1: broj „%3” u stupcu „%2” je prevelik</source>
        <translation>%1: the number “%3” in the column “%2” is too large</translation>
    </message>
    <message>
        <source>%1: u stupcu „%2” nije broj nego datum %3</source>
        <translation>%1: the column “%2” holds the date %3, not a number</translation>
    </message>
    <message>
        <source>%1: broj %2 nije datum</source>
        <translation>%1: the number %2 is not a date</translation>
    </message>
    <message>
        <source>%1: vrijednost %2 nije datum</source>
        <translation>%1: the value %2 is not a date</translation>
    </message>
    <message>
        <source>%1: „%2” nije datum</source>
        <translation>%1: “%2” is not a date</translation>
    </message>
    <message>
        <source>%1: stupac „%2” je prazan, a treba datum</source>
        <translation>%1: the column “%2” is empty where a date is needed</translation>
    </message>
    <message>
        <source>%1: u stupcu „%2” nije datum nego „%3”</source>
        <translation>%1: the column “%2” holds “%3”, not a date</translation>
    </message>
    <message>
        <source>%1: nema podataka za stupac „%2”</source>
        <translation>%1: there are no data for the column “%2”</translation>
    </message>
    <message>
        <source>%1: stupca „%2” nema u podacima</source>
        <translation>%1: the data have no column “%2”</translation>
    </message>
    <message>
        <source>%1: zapisa %2 nema u podacima</source>
        <translation>%1: the data have no record %2</translation>
    </message>
    <message>
        <source>%1: u „%2” nije jasno je li „%3” decimalni znak ili razdjelnik tisućica</source>
        <translation>%1: in “%2” it is unclear whether “%3” is the decimal mark or a thousands separator</translation>
    </message>
    <message>
        <source>%1: u stupcu „%2” nije jasno je li „%4” u „%3” decimalni znak ili razdjelnik tisućica: stupac ima brojeve i s decimalnim zarezom i s decimalnom točkom</source>
        <translation>%1: in the column “%2” it is unclear whether “%4” in “%3” is the decimal mark or a thousands separator: the column holds numbers with a decimal comma and numbers with a decimal point</translation>
    </message>
    <message>
        <source>%1: u stupcu „%2” nije jasno je li „%4” u „%3” decimalni znak ili razdjelnik tisućica, a ostale vrijednosti stupca to ne odlučuju</source>
        <translation>%1: in the column “%2” it is unclear whether “%4” in “%3” is the decimal mark or a thousands separator, and the column&apos;s other values do not decide it</translation>
    </message>
    <message>
        <source>%1: broj „%2” je prevelik</source>
        <translation>%1: the number “%2” is too large</translation>
    </message>
    <message>
        <source>%1: „%2” nije broj</source>
        <translation>%1: “%2” is not a number</translation>
    </message>
    <message>
        <source>%1: stupac „%2” je prazan, a treba broj</source>
        <translation>%1: the column “%2” is empty where a number is needed</translation>
    </message>
    <message>
        <source>%1: u stupcu „%2” nije broj nego „%3”</source>
        <translation>%1: the column “%2” holds “%3”, not a number</translation>
    </message>
    <message>
        <source>%1: datumu se dodaju cijeli dani, a ne %2</source>
        <translation>%1: a date takes whole days, not %2</translation>
    </message>
    <message>
        <source>%1: datum je izvan kalendara</source>
        <translation>%1: the date is outside the calendar</translation>
    </message>
    <message>
        <source>%1: datumi se ne zbrajaju</source>
        <translation>%1: dates cannot be added together</translation>
    </message>
    <message>
        <source>%1: od broja se ne oduzima datum</source>
        <translation>%1: a date cannot be subtracted from a number</translation>
    </message>
    <message>
        <source>%1: dijeljenje nulom: stupac „%2” je 0</source>
        <translation>%1: division by zero: the column “%2” is 0</translation>
    </message>
    <message>
        <source>%1: dijeljenje nulom</source>
        <translation>%1: division by zero</translation>
    </message>
    <message>
        <source>%1: %2 uspoređuje brojeve ili datume, ne oboje</source>
        <translation>%1: %2 compares numbers or dates, not both</translation>
    </message>
    <message>
        <source>%1: round zaokružuje na cijeli broj decimala od -28 do 28, a ne %2</source>
        <translation>%1: round rounds to a whole number of decimals from -28 to 28, not %2</translation>
    </message>
    <message>
        <source>%1: „%2” i „%3” nisu ni brojevi ni datumi, a tekstovi se uspoređuju samo s = i &lt;&gt;</source>
        <translation>%1: “%2” and “%3” are neither numbers nor dates, and texts compare only with = and &lt;&gt;</translation>
    </message>
    <message>
        <source>%1: rezultat je prevelik (10^28 ili više)</source>
        <translation>%1: the result is too large (10^28 or more)</translation>
    </message>
    <message>
        <source>%1: format „%2” nema ni znamenki (0, #) ni dijelova datuma (d, M, y)</source>
        <translation>%1: the format “%2” has neither digits (0, #) nor parts of a date (d, M, y)</translation>
    </message>
    <message>
        <source>%1: „;” se u formatu piše „\;”</source>
        <translation>%1: a format writes “;” as “\;”</translation>
    </message>
    <message>
        <source>%1: format „%2” razdvaja tisućice i točkom i zarezom</source>
        <translation>%1: the format “%2” separates thousands with both a point and a comma</translation>
    </message>
    <message>
        <source>%1: „%2” u formatu nije dio datuma (d, dd, M, MM, MMMM, yy, yyyy)</source>
        <translation>%1: “%2” in the format is not a part of a date (d, dd, M, MM, MMMM, yy, yyyy)</translation>
    </message>
    <message>
        <source>Ispiši ako „%1”</source>
        <translation>Print if “%1”</translation>
    </message>
</context>
<context>
    <name>FileForms</name>
    <message>
        <source>Katalog je u kodnoj stranici Windows-1250, u kojoj ga čita i izvorni program, a ona nema ove znakove naziva: %1. Zamijenite ih drugima.</source>
        <translation>The catalogue is in the Windows-1250 code page, which the original program reads it in, and that code page lacks these characters of the name: %1. Replace them with others.</translation>
    </message>
</context>
<context>
    <name>FileLock</name>
    <message>
        <source>Katalog upravo mijenja drugi program (%1@%2, proces %3, od %4).</source>
        <translation>Another program is changing the catalogue (%1@%2, process %3, since %4).</translation>
    </message>
</context>
<context>
    <name>Gs1</name>
    <message>
        <source>Polje (%1) je prazno.</source>
        <translation>The field (%1) is empty.</translation>
    </message>
    <message>
        <source>Znak „%1” nije dopušten u GS1 podacima (polje (%2)).</source>
        <translation>The character “%1” is not allowed in GS1 data (field (%2)).</translation>
    </message>
    <message>
        <source>Polje (%1) smije sadržavati samo znamenke.</source>
        <translation>The field (%1) may hold digits only.</translation>
    </message>
    <message>
        <source>Kontrolni broj u polju (%1) treba biti %2.</source>
        <translation>The check digit in the field (%1) should be %2.</translation>
    </message>
    <message>
        <source>Upišite kod.</source>
        <translation>Type the code.</translation>
    </message>
    <message>
        <source>GS1 podaci počinju oznakom polja u zagradama, npr. (01).</source>
        <translation>GS1 data begins with a field identifier in brackets, e.g. (01).</translation>
    </message>
    <message>
        <source>Oznaka polja nije zatvorena zagradom.</source>
        <translation>A field identifier is not closed with a bracket.</translation>
    </message>
    <message>
        <source>Oznaka polja „(%1)” treba imati 2 do 4 znamenke.</source>
        <translation>The field identifier “(%1)” needs 2 to 4 digits.</translation>
    </message>
    <message numerus="yes">
        <source>%n znamenki</source>
        <translation>
            <numerusform>%n digit</numerusform>
            <numerusform>%n digits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n znakova</source>
        <translation>
            <numerusform>%n character</numerusform>
            <numerusform>%n characters</numerusform>
        </translation>
    </message>
    <message>
        <source>Polje (%1) treba %2 (upisano: %3).</source>
        <translation>The field (%1) needs %2 (typed: %3).</translation>
    </message>
    <message>
        <source>Polje (%1) treba %2 ili %3 (upisano: %4).</source>
        <translation>The field (%1) needs %2 or %3 (typed: %4).</translation>
    </message>
    <message>
        <source>Polje (%1) smije imati najviše %2 (upisano: %3).</source>
        <translation>The field (%1) may have %2 at most (typed: %3).</translation>
    </message>
    <message>
        <source>Polje (%1) treba od %2 do %3 (upisano: %4).</source>
        <translation>The field (%1) needs %2 to %3 (typed: %4).</translation>
    </message>
    <message>
        <source>Polje (%1): %2. znak treba biti znamenka (upisano: „%3”).</source>
        <translation>The field (%1): character %2 should be a digit (typed: “%3”).</translation>
    </message>
    <message>
        <source>Znak „%1” nije dopušten u polju (%2) (dopušteno: 0–9, A–Z, # - /).</source>
        <translation>The character “%1” is not allowed in the field (%2) (allowed: 0–9, A–Z, # - /).</translation>
    </message>
    <message>
        <source>Polje (%1): mjesec %2 ne postoji (datum se piše GGMMDD).</source>
        <translation>The field (%1): there is no month %2 (a date is written YYMMDD).</translation>
    </message>
    <message>
        <source>Polje (%1): dan %2 ne postoji u %3. mjesecu (datum se piše GGMMDD).</source>
        <translation>The field (%1): month %3 has no day %2 (a date is written YYMMDD).</translation>
    </message>
    <message>
        <source>Polje (%1): vrijeme „%2” ne postoji (sati 00–23, minute i sekunde 00–59).</source>
        <translation>The field (%1): there is no time “%2” (hours 00–23, minutes and seconds 00–59).</translation>
    </message>
    <message>
        <source>Polje (%1): %2 nije brojčana oznaka države (ISO 3166).</source>
        <translation>The field (%1): %2 is not a numeric country code (ISO 3166).</translation>
    </message>
    <message>
        <source>Polje (%1): oznake država imaju po 3 znamenke (upisano: %2).</source>
        <translation>The field (%1): country codes have 3 digits each (typed: %2).</translation>
    </message>
    <message>
        <source>Polje (%1): %2 nije brojčana oznaka valute (ISO 4217).</source>
        <translation>The field (%1): %2 is not a numeric currency code (ISO 4217).</translation>
    </message>
    <message>
        <source>Polje (%1): dio „%2” ne smije biti nula.</source>
        <translation>The field (%1): the part “%2” may not be zero.</translation>
    </message>
    <message>
        <source>Polje (%1): smjer namatanja je 0, 1 ili 9 (upisano: %2).</source>
        <translation>The field (%1): the winding direction is 0, 1 or 9 (typed: %2).</translation>
    </message>
    <message>
        <source>Polje (%1) treba počinjati znamenkom 0.</source>
        <translation>The field (%1) should begin with the digit 0.</translation>
    </message>
    <message>
        <source>Polje (%1): dio %2 od ukupno %3 ne postoji.</source>
        <translation>The field (%1): there is no piece %2 of %3 in total.</translation>
    </message>
    <message>
        <source>Polje (%1): „%2” nije valjan IBAN.</source>
        <translation>The field (%1): “%2” is not a valid IBAN.</translation>
    </message>
    <message>
        <source>Kontrolni znakovi u polju (%1) trebaju biti %2.</source>
        <translation>The check characters in the field (%1) should be %2.</translation>
    </message>
    <message>
        <source>Polje (%1): oznaka uvoznika „%2” nije dopuštena (0–9, A–Z, a–z, - i _).</source>
        <translation>The field (%1): the importer index “%2” is not allowed (0–9, A–Z, a–z, - and _).</translation>
    </message>
    <message>
        <source>Polje (%1) ne smije počinjati nulom.</source>
        <translation>The field (%1) may not begin with a zero.</translation>
    </message>
    <message>
        <source>Oznaka polja (%1) nije među GS1 oznakama koje program poznaje.</source>
        <translation>The field identifier (%1) is not among the GS1 identifiers this program knows.</translation>
    </message>
    <message>
        <source>Polje (%1) treba počinjati GS1 prefiksom tvrtke (znamenkama).</source>
        <translation>The field (%1) should begin with a GS1 company prefix (digits).</translation>
    </message>
</context>
<context>
    <name>HistoryActions</name>
    <message>
        <source>Poništi</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>LabelProducts</name>
    <message>
        <source>nije datoteka proizvoda gLabelsa</source>
        <translation>not a gLabels product file</translation>
    </message>
    <message>
        <source>Na arku su naljepnice više oblika.</source>
        <translation>The sheet holds labels of several shapes.</translation>
    </message>
    <message>
        <source>Proizvod nema rasporeda naljepnica.</source>
        <translation>The product has no layout of labels.</translation>
    </message>
    <message>
        <source>Eliptične naljepnice ovaj program nema.</source>
        <translation>This program has no elliptical labels.</translation>
    </message>
    <message>
        <source>Naljepnice za CD ovaj program nema.</source>
        <translation>This program has no CD labels.</translation>
    </message>
    <message>
        <source>Oblik „%1” ovaj program nema.</source>
        <translation>This program has no shape “%1”.</translation>
    </message>
    <message>
        <source>Naljepnice su na arku u više rasporeda.</source>
        <translation>The labels lie on the sheet in several layouts.</translation>
    </message>
    <message>
        <source>Veličina papira „%1” nije poznata.</source>
        <translation>The paper size “%1” is unknown.</translation>
    </message>
    <message>
        <source>Naljepnice se na arku preklapaju.</source>
        <translation>The labels on the sheet overlap.</translation>
    </message>
    <message>
        <source>Naljepnice izlaze izvan papira.</source>
        <translation>The labels reach beyond the paper.</translation>
    </message>
</context>
<context>
    <name>MatrixCode</name>
    <message>
        <source>Kod je predug za %1.</source>
        <translation>The code is too long for %1.</translation>
    </message>
    <message>
        <source>Ovi podaci ne mogu se zapisati kao %1.</source>
        <translation>This data cannot be written as %1.</translation>
    </message>
    <message>
        <source>%1 nije 2D kod.</source>
        <translation>%1 is not a 2D code.</translation>
    </message>
    <message>
        <source>Upišite kod.</source>
        <translation>Type the code.</translation>
    </message>
    <message>
        <source>Nema dovoljno memorije za kod.</source>
        <translation>Not enough memory for the code.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Spremiti promjene?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Da: %1
Ne: odbaci ove promjene
Odustani: nastavi uređivati</source>
        <translation>Yes: %1
No: discard these changes
Cancel: go on editing</translation>
    </message>
    <message>
        <source>&amp;Da</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Ne</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Odustani</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>NumberField</name>
    <message>
        <source>Najviše %1</source>
        <translation>At most %1</translation>
    </message>
    <message>
        <source>Najmanje %1</source>
        <translation>At least %1</translation>
    </message>
</context>
<context>
    <name>OdsFile</name>
    <message>
        <source>nema nijednog lista</source>
        <translation>it has no sheet</translation>
    </message>
    <message>
        <source>datoteka nije ispravna proračunska tablica .ods: %1</source>
        <translation>the file is not a sound .ods spreadsheet: %1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>ime slike nije ime datoteke u mapi Data</source>
        <translation>the picture&apos;s name is not the name of a file in the Data folder</translation>
    </message>
    <message>
        <source>slika vodi izvan mape Data</source>
        <translation>the picture leads outside the Data folder</translation>
    </message>
    <message>
        <source>metadatoteka sustava Windows koja se ne može pročitati</source>
        <translation>a Windows metafile that cannot be read</translation>
    </message>
    <message>
        <source>slika SVG koja se ne može pročitati</source>
        <translation>an SVG picture that cannot be read</translation>
    </message>
</context>
<context>
    <name>PriceLabel</name>
    <message>
        <source>cjenovnu naljepnicu</source>
        <translation>price label</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>standardni ulaz</source>
        <translation>standard input</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Ispis nije uspio: %1</source>
        <translation>Printing failed: %1</translation>
    </message>
</context>
<context>
    <name>Quire</name>
    <message>
        <source>%1 %2 mm</source>
        <translation>%1 %2 mm</translation>
    </message>
    <message>
        <source>vodoravno %1 mm</source>
        <translation>across %1 mm</translation>
    </message>
    <message>
        <source>okomito %1 mm</source>
        <translation>down %1 mm</translation>
    </message>
    <message>
        <source>Naljepnice izlaze izvan stranice: </source>
        <translation>The labels run off the page: </translation>
    </message>
    <message>
        <source>Naljepnice se preklapaju: </source>
        <translation>The labels overlap: </translation>
    </message>
    <message>
        <source>lijevo</source>
        <translation>left</translation>
    </message>
    <message>
        <source>desno</source>
        <translation>right</translation>
    </message>
    <message>
        <source>gore</source>
        <translation>top</translation>
    </message>
    <message>
        <source>dolje</source>
        <translation>bottom</translation>
    </message>
</context>
<context>
    <name>QuireSheet</name>
    <message>
        <source>Datoteka podataka %1 ne može se pročitati: %2</source>
        <translation>The data file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Redak %1, stupac %2 (%3)</source>
        <translation>Row %1, column %2 (%3)</translation>
    </message>
    <message>
        <source>Tekst „%1” ne stane u svoj okvir.</source>
        <translation>The text “%1” does not fit its box.</translation>
    </message>
    <message>
        <source>Naljepnica izlazi izvan stranice: %1.</source>
        <translation>The label runs off the page: %1.</translation>
    </message>
    <message>
        <source>Stranica bi ostala prazna: sve su naljepnice izvan nje.</source>
        <translation>The page would stay blank: every label lies off it.</translation>
    </message>
    <message>
        <source>Zapis %1 (%2, stupac %3) u retku %4, stupcu %5 (%6)</source>
        <translation>Record %1 (%2, column %3) in row %4, column %5 (%6)</translation>
    </message>
    <message>
        <source>Odabir zapisa datoteke podataka %1: %2</source>
        <translation>The records chosen of the data file %1: %2</translation>
    </message>
    <message>
        <source>Nijedan zapis datoteke podataka %1 nije odabran.</source>
        <translation>No record of the data file %1 is chosen.</translation>
    </message>
    <message>
        <source>Naljepnicu %1 (%2) zadnja je spremila ranija inačica ovog programa ili izvorni program; ako ju je izvorni program spremio bez objekata, otvorite je i spremite ovdje.</source>
        <translation>Label %1 (%2) was last saved by an earlier version of this program or by the original program; if the original program saved it without objects, open it and save it here.</translation>
    </message>
    <message>
        <source>Datoteka %1 ne postoji: naljepnicu %2 (%3) zadnji je spremio izvorni program, koji briše datoteku naljepnice bez objekata, pa se ispisuje prazna.</source>
        <translation>The file %1 does not exist: the label %2 (%3) was last saved by the original program, which deletes the file of a label without objects, so it prints empty.</translation>
    </message>
    <message>
        <source>Naljepnica %1 (%2) ima polja (${%3}), a arku nije dodijeljena datoteka podataka.</source>
        <translation>Label %1 (%2) has fields (${%3}), but the sheet has no data file.</translation>
    </message>
    <message>
        <source>Naljepnica %1 (%2): tekst „%3” broji do %4 („Završi sa”), pa od retka %5, stupca %6 ispisuje „%x%” kakav jest.</source>
        <translation>Label %1 (%2): the text “%3” counts up to %4 (“Završi sa”), so from row %5, column %6 on it prints “%x%” as it is.</translation>
    </message>
    <message>
        <source>Naljepnica %1 (%2)</source>
        <translation>Label %1 (%2)</translation>
    </message>
    <message>
        <source>Zapis %1 (%2, stupac %3) na naljepnici %4 (%5)</source>
        <translation>Record %1 (%2, column %3) on label %4 (%5)</translation>
    </message>
</context>
<context>
    <name>RecordChoice</name>
    <message>
        <source>„%1” nije broj zapisa ni raspon (npr. 5-20, 33)</source>
        <translation>“%1” is neither a record number nor a range (such as 5-20, 33)</translation>
    </message>
    <message>
        <source>„%1” nije usporedba stupca s vrijednošću (npr. Cijena&gt;10, Akcija=da, Naziv~med)</source>
        <translation>“%1” is not a column compared with a value (such as Cijena&gt;10, Akcija=da, Naziv~med)</translation>
    </message>
    <message>
        <source>zapisa %1 nema: datoteka ima %2 zapisa</source>
        <translation>there is no record %1: the file has %2 records</translation>
    </message>
    <message>
        <source>stupca „%1” nema u datoteci podataka (stupci: %2)</source>
        <translation>the data file has no column “%1” (columns: %2)</translation>
    </message>
</context>
<context>
    <name>ScanCheck</name>
    <message>
        <source>%1 znamenki bez kontrolnog broja</source>
        <translation>%1 digits without the check digit</translation>
    </message>
    <message>
        <source>%1 znamenki s kontrolnim brojem</source>
        <translation>%1 digits with the check digit</translation>
    </message>
    <message>
        <source>%1 treba %2 (upisano: %3).</source>
        <translation>%1 needs %2 (typed: %3).</translation>
    </message>
    <message>
        <source>Kontrolni broj treba biti %1.</source>
        <translation>The check digit should be %1.</translation>
    </message>
    <message>
        <source>Upišite kod.</source>
        <translation>Type the code.</translation>
    </message>
    <message>
        <source>Kod smije sadržavati samo znamenke.</source>
        <translation>The code may hold digits only.</translation>
    </message>
    <message>
        <source>Dodatak treba 2 ili 5 znamenki (upisano: „%1”).</source>
        <translation>The add-on needs 2 or 5 digits (typed: “%1”).</translation>
    </message>
    <message>
        <source>Znak „%1” nije dopušten u %2 (dopušteno: %3).</source>
        <translation>The character “%1” is not allowed in %2 (allowed: %3).</translation>
    </message>
    <message>
        <source>0–9, A–Z, razmak i - . $ / + %</source>
        <translation>0–9, A–Z, space and - . $ / + %</translation>
    </message>
    <message>
        <source>skupu A koda Code 128</source>
        <translation>Code 128 set A</translation>
    </message>
    <message>
        <source>velika slova, znamenke, interpunkcija i kontrolni znakovi</source>
        <translation>capitals, digits, punctuation and control characters</translation>
    </message>
    <message>
        <source>skupu B koda Code 128</source>
        <translation>Code 128 set B</translation>
    </message>
    <message>
        <source>znakovi ASCII od razmaka do ~</source>
        <translation>ASCII characters from space to ~</translation>
    </message>
    <message>
        <source>Code 128 C treba paran broj znamenki (upisano: %1).</source>
        <translation>Code 128 C needs an even number of digits (typed: %1).</translation>
    </message>
    <message>
        <source>Codabaru</source>
        <translation>Codabar</translation>
    </message>
    <message>
        <source>0–9 i - $ : / . +</source>
        <translation>0–9 and - $ : / . +</translation>
    </message>
    <message>
        <source>PostNet treba 5, 9 ili 11 znamenki (upisano: %1).</source>
        <translation>PostNet needs 5, 9 or 11 digits (typed: %1).</translation>
    </message>
    <message>
        <source>punom ASCII</source>
        <translation>full ASCII</translation>
    </message>
    <message>
        <source>znakovi ASCII</source>
        <translation>ASCII characters</translation>
    </message>
    <message>
        <source>Slova A–D su Codabarov početni i završni znak: smiju stajati samo prvo i zadnje, oba zajedno.</source>
        <translation>The letters A–D are Codabar&apos;s start and stop characters: they may stand only first and last, both together.</translation>
    </message>
    <message>
        <source>ITF treba paran broj znamenki (upisano: %1); vodeću nulu upišite sami.</source>
        <translation>ITF needs an even number of digits (typed: %1); type a leading zero yourself.</translation>
    </message>
    <message>
        <source>ITF-14 treba 13 znamenki bez kontrolnog broja ili 14 s njim (upisano: %1).</source>
        <translation>ITF-14 needs 13 digits without the check digit or 14 with it (typed: %1).</translation>
    </message>
</context>
<context>
    <name>SheetTable</name>
    <message>
        <source>radna knjiga nema lista „%1” (listovi: %2)</source>
        <translation>the workbook has no sheet “%1” (sheets: %2)</translation>
    </message>
    <message>
        <source>TOČNO</source>
        <translation>TRUE</translation>
    </message>
    <message>
        <source>NETOČNO</source>
        <translation>FALSE</translation>
    </message>
    <message>
        <source>formula %1 nema spremljenu vrijednost (spremite radnu knjigu u programu koji je izračunava)</source>
        <translation>the formula %1 has no saved value (save the workbook in a program that computes it)</translation>
    </message>
    <message>
        <source>ćelija pokazuje pogrešku %1</source>
        <translation>the cell shows the error %1</translation>
    </message>
    <message>
        <source>list %1, redak %2, stupac %3</source>
        <translation>sheet %1, row %2, column %3</translation>
    </message>
    <message>
        <source>list %1, redak %2: list ima više od %3 redaka</source>
        <translation>sheet %1, row %2: the sheet has more than %3 rows</translation>
    </message>
    <message>
        <source>list %1 ima više od %2 spojenih ćelija</source>
        <translation>the sheet %1 has more than %2 merged cells</translation>
    </message>
    <message>
        <source>list %1, redak %2: list ima više od %3 ćelija</source>
        <translation>sheet %1, row %2: the sheet has more than %3 cells</translation>
    </message>
    <message>
        <source>list %1, redak %2: retci nisu po redu</source>
        <translation>sheet %1, row %2: the rows are out of order</translation>
    </message>
</context>
<context>
    <name>SizeList</name>
    <message>
        <source>%1 x %2 = %3 na arku</source>
        <translation>%1 x %2 = %3 on a sheet</translation>
    </message>
    <message>
        <source>na roli</source>
        <translation>on a roll</translation>
    </message>
</context>
<context>
    <name>StickyObject</name>
    <message>
        <source>Tekst izlazi izvan naljepnice: %1.</source>
        <translation>The text runs off the label: %1.</translation>
    </message>
    <message>
        <source>Slika izlazi izvan naljepnice: %1.</source>
        <translation>The picture runs off the label: %1.</translation>
    </message>
    <message>
        <source>Barkod izlazi izvan naljepnice: %1.</source>
        <translation>The barcode runs off the label: %1.</translation>
    </message>
    <message>
        <source>Oblik izlazi izvan naljepnice: %1.</source>
        <translation>The shape runs off the label: %1.</translation>
    </message>
    <message>
        <source>Linija izlazi izvan naljepnice: %1.</source>
        <translation>The line runs off the label: %1.</translation>
    </message>
    <message>
        <source>Barkod se puni iz podataka (%1); provjerava se za svaki zapis kad se arak ispisuje.</source>
        <translation>The code is filled from the data (%1); it is checked for each record when the sheet is printed.</translation>
    </message>
    <message>
        <source>Tekst ne stane u okvir: povećajte okvir, smanjite slova ili uključite „Smanji da stane”.</source>
        <translation>The text does not fit its box: make the box larger, the letters smaller, or turn on “Shrink to fit”.</translation>
    </message>
    <message>
        <source>Naljepnica je premala za ovaj barkod: da bi se mogao očitati, treba mu barem %1 × %2 mm, a stane %3 × %4 mm.</source>
        <translation>The label is too small for this code: to scan, it needs at least %1 × %2 mm, and %3 × %4 mm fit.</translation>
    </message>
    <message>
        <source>broj naljepnice (broj)</source>
        <translation>the label&apos;s number (broj)</translation>
    </message>
    <message>
        <source>današnji datum (danas)</source>
        <translation>today&apos;s date (danas)</translation>
    </message>
    <message>
        <source>broj zapisa (zapis)</source>
        <translation>the record&apos;s number (zapis)</translation>
    </message>
    <message>
        <source>stupac %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>stupci %1</source>
        <translation>columns %1</translation>
    </message>
    <message>
        <source>Barkod se puni za svaku naljepnicu (%1); provjerava se kad se arak ispisuje.</source>
        <translation>The code is filled for each label (%1); it is checked when the sheet is printed.</translation>
    </message>
    <message>
        <source>Barkod se puni iz polja; provjerava se kad se arak ispisuje.</source>
        <translation>The code is filled from fields; it is checked when the sheet is printed.</translation>
    </message>
    <message>
        <source>Tekst se puni iz podataka; kako je napisan ne stane u okvir, a provjerava se za svaki zapis kad se arak ispisuje.</source>
        <translation>The text is filled from the data; as written it does not fit its box, and it is checked for every record when the sheet is printed.</translation>
    </message>
</context>
<context>
    <name>Symbology</name>
    <message>
        <source>Code 39 i Code 93</source>
        <translation>Code 39 and Code 93</translation>
    </message>
    <message>
        <source>2 od 5</source>
        <translation>2 of 5</translation>
    </message>
    <message>
        <source>Ostali linijski</source>
        <translation>Other linear</translation>
    </message>
    <message>
        <source>UPC-E (sustav 1)</source>
        <translation>UPC-E (number system 1)</translation>
    </message>
    <message>
        <source>Code 128 (skup B)</source>
        <translation>Code 128 (set B)</translation>
    </message>
    <message>
        <source>Code 128 (skup A)</source>
        <translation>Code 128 (set A)</translation>
    </message>
    <message>
        <source>Code 128 (skup C, znamenke)</source>
        <translation>Code 128 (set C, digits)</translation>
    </message>
    <message>
        <source>Code 39 (puni ASCII)</source>
        <translation>Code 39 (full ASCII)</translation>
    </message>
    <message>
        <source>Code 93 (puni ASCII)</source>
        <translation>Code 93 (full ASCII)</translation>
    </message>
    <message>
        <source>2 od 5, isprepleteni (ITF)</source>
        <translation>2 of 5, interleaved (ITF)</translation>
    </message>
    <message>
        <source>2 od 5, industrijski</source>
        <translation>2 of 5, industrial</translation>
    </message>
    <message>
        <source>2 od 5, matrični</source>
        <translation>2 of 5, matrix</translation>
    </message>
    <message>
        <source>QR kod</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>10 % + 3 kodne riječi</source>
        <translation>10 % + 3 codewords</translation>
    </message>
    <message>
        <source>23 % + 3 kodne riječi</source>
        <translation>23 % + 3 codewords</translation>
    </message>
    <message>
        <source>36 % + 3 kodne riječi</source>
        <translation>36 % + 3 codewords</translation>
    </message>
    <message>
        <source>50 % + 3 kodne riječi</source>
        <translation>50 % + 3 codewords</translation>
    </message>
    <message>
        <source>ITF-14 (GS1, za kartone)</source>
        <translation>ITF-14 (GS1, for cartons)</translation>
    </message>
</context>
<context>
    <name>TColorBox</name>
    <message>
        <source>Crna</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Kestenjasta</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Zelena</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Maslinasta</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Tamnoplava</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Ljubičasta</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Plavozelena</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Siva</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Srebrna</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Crvena</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Svijetlozelena</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Žuta</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Plava</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Ružičasta</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Tirkizna</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Bijela</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Blijedozelena</source>
        <translation>Money green</translation>
    </message>
    <message>
        <source>Nebeskoplava</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Krem</source>
        <translation>Cream</translation>
    </message>
    <message>
        <source>Srednje siva</source>
        <translation>Medium grey</translation>
    </message>
    <message>
        <source>Sustav: rub aktivnog prozora</source>
        <translation>System: active window border</translation>
    </message>
    <message>
        <source>Sustav: naslov aktivnog prozora</source>
        <translation>System: active window title</translation>
    </message>
    <message>
        <source>Sustav: radni prostor</source>
        <translation>System: application workspace</translation>
    </message>
    <message>
        <source>Sustav: radna površina</source>
        <translation>System: desktop</translation>
    </message>
    <message>
        <source>Sustav: površina gumba</source>
        <translation>System: button face</translation>
    </message>
    <message>
        <source>Sustav: svjetlo gumba</source>
        <translation>System: button highlight</translation>
    </message>
    <message>
        <source>Sustav: sjena gumba</source>
        <translation>System: button shadow</translation>
    </message>
    <message>
        <source>Sustav: tekst gumba</source>
        <translation>System: button text</translation>
    </message>
    <message>
        <source>Sustav: tekst naslova</source>
        <translation>System: title text</translation>
    </message>
    <message>
        <source>Zadana</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Sustav: prijelaz aktivnog naslova</source>
        <translation>System: active title gradient</translation>
    </message>
    <message>
        <source>Sustav: prijelaz neaktivnog naslova</source>
        <translation>System: inactive title gradient</translation>
    </message>
    <message>
        <source>Sustav: zasivljeni tekst</source>
        <translation>System: greyed text</translation>
    </message>
    <message>
        <source>Sustav: označeno</source>
        <translation>System: selection</translation>
    </message>
    <message>
        <source>Sustav: označeni tekst</source>
        <translation>System: selected text</translation>
    </message>
    <message>
        <source>Sustav: poveznica</source>
        <translation>System: link</translation>
    </message>
    <message>
        <source>Sustav: rub neaktivnog prozora</source>
        <translation>System: inactive window border</translation>
    </message>
    <message>
        <source>Sustav: naslov neaktivnog prozora</source>
        <translation>System: inactive window title</translation>
    </message>
    <message>
        <source>Sustav: tekst neaktivnog naslova</source>
        <translation>System: inactive title text</translation>
    </message>
    <message>
        <source>Sustav: pozadina savjeta</source>
        <translation>System: tooltip background</translation>
    </message>
    <message>
        <source>Sustav: tekst savjeta</source>
        <translation>System: tooltip text</translation>
    </message>
    <message>
        <source>Sustav: izbornik</source>
        <translation>System: menu</translation>
    </message>
    <message>
        <source>Sustav: traka izbornika</source>
        <translation>System: menu bar</translation>
    </message>
    <message>
        <source>Sustav: označeni izbornik</source>
        <translation>System: selected menu</translation>
    </message>
    <message>
        <source>Sustav: tekst izbornika</source>
        <translation>System: menu text</translation>
    </message>
    <message>
        <source>Bez boje</source>
        <translation>No colour</translation>
    </message>
    <message>
        <source>Sustav: klizač</source>
        <translation>System: scroll bar</translation>
    </message>
    <message>
        <source>Sustav: tamna 3D sjena</source>
        <translation>System: dark 3D shadow</translation>
    </message>
    <message>
        <source>Sustav: svijetli 3D rub</source>
        <translation>System: light 3D edge</translation>
    </message>
    <message>
        <source>Sustav: prozor</source>
        <translation>System: window</translation>
    </message>
    <message>
        <source>Sustav: okvir prozora</source>
        <translation>System: window frame</translation>
    </message>
    <message>
        <source>Sustav: tekst prozora</source>
        <translation>System: window text</translation>
    </message>
    <message>
        <source>Prilagođena boja...</source>
        <translation>Custom colour...</translation>
    </message>
</context>
<context>
    <name>TDesignerTool</name>
    <message>
        <source>pomicanje objekta</source>
        <translation>moving the object</translation>
    </message>
    <message>
        <source>promjenu veličine</source>
        <translation>resizing</translation>
    </message>
</context>
<context>
    <name>TFieldList</name>
    <message>
        <source>Polja podataka</source>
        <translation>Data fields</translation>
    </message>
    <message>
        <source>Odaberi…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Polje</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Vrijednost</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Zapis</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Umetni polje</source>
        <translation>Insert field</translation>
    </message>
    <message>
        <source>Umeće odabrano polje na mjesto pokazivača u tekstu koji se uređuje, ili u označeni tekst ili barkod.</source>
        <translation>Inserts the chosen field at the cursor of the text being edited, or into the selected text or barcode.</translation>
    </message>
    <message>
        <source>Podaci arka „%1”: %2</source>
        <translation>Data of the sheet “%1”: %2</translation>
    </message>
    <message>
        <source>Datoteka podataka %1 ne može se pročitati: %2</source>
        <translation>The data file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Datoteka podataka</source>
        <translation>Data file</translation>
    </message>
    <message>
        <source>Podaci: CSV, TSV, radne knjige (*.csv *.tsv *.txt *.xlsx *.ods *.xls);;Sve (*)</source>
        <translation>Data: CSV, TSV, workbooks (*.csv *.tsv *.txt *.xlsx *.ods *.xls);;All (*)</translation>
    </message>
    <message>
        <source>Nema podataka: odaberite datoteku podataka.</source>
        <translation>No data: choose a data file.</translation>
    </message>
    <message>
        <source>Ispis: %1</source>
        <translation>Prints: %1</translation>
    </message>
</context>
<context>
    <name>TLabelDocument</name>
    <message>
        <source>dodavanje objekta</source>
        <translation>adding an object</translation>
    </message>
    <message>
        <source>brisanje objekta</source>
        <translation>deleting the object</translation>
    </message>
    <message>
        <source>brisanje svih objekata</source>
        <translation>deleting all objects</translation>
    </message>
    <message>
        <source>pomicanje tipkama</source>
        <translation>moving with the keys</translation>
    </message>
    <message>
        <source>zakret</source>
        <translation>rotating</translation>
    </message>
    <message>
        <source>poravnavanje</source>
        <translation>aligning</translation>
    </message>
    <message>
        <source>promjenu redoslijeda</source>
        <translation>changing the order</translation>
    </message>
    <message>
        <source>izrezivanje</source>
        <translation>cutting</translation>
    </message>
    <message>
        <source>lijepljenje</source>
        <translation>pasting</translation>
    </message>
    <message>
        <source>promjenu dimenzije</source>
        <translation>changing the size</translation>
    </message>
    <message>
        <source>lijevu marginu</source>
        <translation>left margin</translation>
    </message>
    <message>
        <source>desnu marginu</source>
        <translation>right margin</translation>
    </message>
    <message>
        <source>gornju marginu</source>
        <translation>top margin</translation>
    </message>
    <message>
        <source>donju marginu</source>
        <translation>bottom margin</translation>
    </message>
    <message>
        <source>udvostručavanje</source>
        <translation>duplicating</translation>
    </message>
</context>
<context>
    <name>TPrintFinishPanel</name>
    <message>
        <source>Naljepnice</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>&amp;Zrcalno</source>
        <translation>&amp;Mirrored</translation>
    </message>
    <message>
        <source>Svaka stranica zrcaljena slijeva nadesno, za ispis na poleđinu prozirnih naljepnica</source>
        <translation>Every page mirrored left to right, for printing on the back of transparent labels</translation>
    </message>
    <message>
        <source>Oznake za &amp;rezanje</source>
        <translation>C&amp;rop marks</translation>
    </message>
    <message>
        <source>Kratke crte uz kutove svake naljepnice, izvan naljepnica</source>
        <translation>Short lines at each label&apos;s corners, outside the labels</translation>
    </message>
    <message>
        <source>&amp;od</source>
        <translation>&amp;from</translation>
    </message>
    <message>
        <source>&amp;do</source>
        <translation>&amp;to</translation>
    </message>
    <message>
        <source>od ukupno %1</source>
        <translation>of %1</translation>
    </message>
    <message>
        <source>Naljepnice:</source>
        <translation>Labels:</translation>
    </message>
</context>
<context>
    <name>TPropertyGroups</name>
    <message>
        <source>Pravokutnik</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Kvadrat</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Zaobljeni pravokutnik</source>
        <translation>Rounded rectangle</translation>
    </message>
    <message>
        <source>Zaobljeni kvadrat</source>
        <translation>Rounded square</translation>
    </message>
    <message>
        <source>Krug</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Elipsa</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Prazno</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Linija</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Crte</source>
        <translation>Dashes</translation>
    </message>
    <message>
        <source>Točke</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>Crta-točka</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <source>Crta-točka-točka</source>
        <translation>Dash-dot-dot</translation>
    </message>
    <message>
        <source>Vodoravno</source>
        <translation>Across</translation>
    </message>
    <message>
        <source>Okomito</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Dijagonala ↘</source>
        <translation>Diagonal ↘</translation>
    </message>
    <message>
        <source>Dijagonala ↗</source>
        <translation>Diagonal ↗</translation>
    </message>
    <message>
        <source>Lijevo</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Sredina</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Desno</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Puno</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>Horizontalne linije</source>
        <translation>Horizontal lines</translation>
    </message>
    <message>
        <source>Vertikalne linije</source>
        <translation>Vertical lines</translation>
    </message>
    <message>
        <source>Horiz. i vert. linije</source>
        <translation>Horiz. and vert. lines</translation>
    </message>
    <message>
        <source>Dijagonalno 1</source>
        <translation>Diagonal 1</translation>
    </message>
    <message>
        <source>Dijagonalno 2</source>
        <translation>Diagonal 2</translation>
    </message>
    <message>
        <source>Obje dijagonale</source>
        <translation>Both diagonals</translation>
    </message>
    <message>
        <source>Svojstva teksta</source>
        <translation>Text properties</translation>
    </message>
    <message>
        <source>veličina slova u točkama</source>
        <translation>font size in points</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Veličina</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Boja</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Poravnanje</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Stil</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Podebljano</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Zakošeno</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Podcrtano</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Precrtano</source>
        <translation>Strikeout</translation>
    </message>
    <message>
        <source>Numeracija</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Numeracija (oznaka %x% u tekstu)</source>
        <translation>Numbering (mark %x% in the text)</translation>
    </message>
    <message>
        <source>Počni sa</source>
        <translation>Start at</translation>
    </message>
    <message>
        <source>Povećaj za</source>
        <translation>Step by</translation>
    </message>
    <message>
        <source>Završi sa</source>
        <translation>End at</translation>
    </message>
    <message>
        <source>Slika</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Učitaj sliku</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Oblik</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Vrsta</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Okvir</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Debljina</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Površina</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Smjer</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Barkod</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Tip barkoda</source>
        <translation>Barcode type</translation>
    </message>
    <message>
        <source>Izračunaj kontrolni broj</source>
        <translation>Compute the check digit</translation>
    </message>
    <message>
        <source>Omjer širokih i uskih crta</source>
        <translation>Wide to narrow bar ratio</translation>
    </message>
    <message>
        <source>Ispravljanje pogrešaka</source>
        <translation>Error correction</translation>
    </message>
    <message>
        <source>2 ili 5 znamenki</source>
        <translation>2 or 5 digits</translation>
    </message>
    <message>
        <source>Dodatak</source>
        <translation>Add-on</translation>
    </message>
    <message>
        <source>Tekst ispod crtica</source>
        <translation>Text under the bars</translation>
    </message>
    <message>
        <source>Smanji da stane</source>
        <translation>Shrink to fit</translation>
    </message>
    <message>
        <source>Tekst koji ne stane u okvir ispisuje se manjim slovima, do %1 točaka.</source>
        <translation>A text that does not fit its box is printed smaller, down to %1 points.</translation>
    </message>
    <message>
        <source>prema okviru</source>
        <translation>to fit the box</translation>
    </message>
    <message>
        <source>Širina najuže crte (X). Prema okviru: najšira koja stane.</source>
        <translation>The width of the narrowest bar (X). To fit the box: the widest that fits.</translation>
    </message>
    <message>
        <source>Modul (X)</source>
        <translation>Module (X)</translation>
    </message>
    <message>
        <source>Za pisače čija se tinta razlije: svaka crta toliko uža.</source>
        <translation>For printers whose ink spreads: every bar that much narrower.</translation>
    </message>
    <message>
        <source>Stanjivanje crta</source>
        <translation>Bar width reduction</translation>
    </message>
    <message>
        <source>Slike (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.svg *.wmf *.emf);;Sve datoteke (*)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.svg *.wmf *.emf);;All files (*)</translation>
    </message>
    <message>
        <source>font</source>
        <translation>font</translation>
    </message>
    <message>
        <source>veličinu fonta</source>
        <translation>font size</translation>
    </message>
    <message>
        <source>boju teksta</source>
        <translation>text colour</translation>
    </message>
    <message>
        <source>poravnanje teksta</source>
        <translation>text alignment</translation>
    </message>
    <message>
        <source>podebljana slova</source>
        <translation>bold</translation>
    </message>
    <message>
        <source>kosa slova</source>
        <translation>italic</translation>
    </message>
    <message>
        <source>podcrtavanje</source>
        <translation>underline</translation>
    </message>
    <message>
        <source>precrtavanje</source>
        <translation>strikeout</translation>
    </message>
    <message>
        <source>smanjivanje teksta</source>
        <translation>shrinking the text</translation>
    </message>
    <message>
        <source>brojanje</source>
        <translation>numbering</translation>
    </message>
    <message>
        <source>prvi broj</source>
        <translation>first number</translation>
    </message>
    <message>
        <source>korak brojanja</source>
        <translation>numbering step</translation>
    </message>
    <message>
        <source>zadnji broj</source>
        <translation>last number</translation>
    </message>
    <message>
        <source>sliku</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>vrstu oblika</source>
        <translation>shape kind</translation>
    </message>
    <message>
        <source>boju ispune</source>
        <translation>fill colour</translation>
    </message>
    <message>
        <source>stil ispune</source>
        <translation>fill style</translation>
    </message>
    <message>
        <source>smjer linije</source>
        <translation>line direction</translation>
    </message>
    <message>
        <source>boju linije</source>
        <translation>line colour</translation>
    </message>
    <message>
        <source>debljinu linije</source>
        <translation>line width</translation>
    </message>
    <message>
        <source>stil linije</source>
        <translation>line style</translation>
    </message>
    <message>
        <source>vrstu barkoda</source>
        <translation>barcode type</translation>
    </message>
    <message>
        <source>sadržaj barkoda</source>
        <translation>barcode data</translation>
    </message>
    <message>
        <source>kontrolni broj</source>
        <translation>check digit</translation>
    </message>
    <message>
        <source>tekst ispod barkoda</source>
        <translation>text under the barcode</translation>
    </message>
    <message>
        <source>omjer crta</source>
        <translation>bar ratio</translation>
    </message>
    <message>
        <source>ispravljanje pogrešaka</source>
        <translation>error correction</translation>
    </message>
    <message>
        <source>dodatak barkoda</source>
        <translation>barcode add-on</translation>
    </message>
    <message>
        <source>modul barkoda</source>
        <translation>barcode module</translation>
    </message>
    <message>
        <source>stanjivanje crta</source>
        <translation>bar width reduction</translation>
    </message>
    <message>
        <source>promjenu svojstva</source>
        <translation>changing a property</translation>
    </message>
    <message>
        <source>boju okvira</source>
        <translation>frame colour</translation>
    </message>
    <message>
        <source>debljinu okvira</source>
        <translation>frame width</translation>
    </message>
    <message>
        <source>stil okvira</source>
        <translation>frame style</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Dodaj barkod</source>
        <translation>Add barcode</translation>
    </message>
    <message>
        <source>Dodaj sliku</source>
        <translation>Add picture</translation>
    </message>
    <message>
        <source>Dodaj liniju</source>
        <translation>Add line</translation>
    </message>
    <message>
        <source>Pozicija i dimenzije objekta</source>
        <translation>Object position and size</translation>
    </message>
    <message>
        <source>Gore</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>položaj objekta</source>
        <translation>object position</translation>
    </message>
    <message>
        <source>Širina</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>širinu objekta</source>
        <translation>object width</translation>
    </message>
    <message>
        <source>Visina</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>visinu objekta</source>
        <translation>object height</translation>
    </message>
    <message>
        <source>Zakret</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Dodaj oblik</source>
        <translation>Add shape</translation>
    </message>
    <message>
        <source>Dodaj tekst</source>
        <translation>Add text</translation>
    </message>
    <message>
        <source>upis teksta</source>
        <translation>typing</translation>
    </message>
    <message>
        <source>Ispiši ako</source>
        <translation>Print if</translation>
    </message>
    <message>
        <source>uvijek</source>
        <translation>always</translation>
    </message>
    <message>
        <source>Objekt se ispisuje samo na naljepnicama čiji podaci zadovoljavaju ovaj izraz, na primjer „StaraCijena” (polje je popunjeno) ili „Najniza30 &gt; Cijena”. Prazno: ispisuje se uvijek.</source>
        <translation>The object prints only on the labels whose data satisfy this expression, for example “StaraCijena” (the field is filled) or “Najniza30 &gt; Cijena”. Empty: it always prints.</translation>
    </message>
    <message>
        <source>uvjet „Ispiši ako”</source>
        <translation>“Print if” condition</translation>
    </message>
</context>
<context>
    <name>TQuantityPictureFields</name>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Ukloni</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Stupac čiji cijeli broj kaže koliko naljepnica ispisuje svaki zapis; bez stupca po jednu</source>
        <translation>The column whose whole number says how many labels each record prints; without one, one each</translation>
    </message>
    <message>
        <source>bez mape slika</source>
        <translation>no picture folder</translation>
    </message>
    <message>
        <source>Mapa iz koje slike imenovane poljem (${Slika}) uzimaju datoteke</source>
        <translation>The folder that pictures named by a field (${Slika}) take their files from</translation>
    </message>
    <message>
        <source>Arak bez mape slika</source>
        <translation>The sheet without a picture folder</translation>
    </message>
    <message>
        <source>Količina iz stupca</source>
        <translation>Quantity from column</translation>
    </message>
    <message>
        <source>Mapa slika</source>
        <translation>Picture folder</translation>
    </message>
    <message>
        <source>(po jednu)</source>
        <translation>(one each)</translation>
    </message>
</context>
<context>
    <name>TQuireSheet</name>
    <message>
        <source>Papir „%1” ova inačica ne poznaje.</source>
        <translation>This version does not know the paper “%1”.</translation>
    </message>
    <message>
        <source>Smještaj „%1” ova inačica ne poznaje.</source>
        <translation>This version does not know the placement “%1”.</translation>
    </message>
</context>
<context>
    <name>TRecordsModel</name>
    <message>
        <source>Zapis ima %1 polja, a zaglavlje %2.</source>
        <translation>The record has %1 fields, and the header %2.</translation>
    </message>
    <message>
        <source>Zapis</source>
        <translation>Record</translation>
    </message>
</context>
<context>
    <name>TRecordsPanel</name>
    <message>
        <source>sadrži</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>svi, ili npr. 5-20, 33</source>
        <translation>all, or such as 5-20, 33</translation>
    </message>
    <message>
        <source>Svi</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Zapamti odabir</source>
        <translation>Remember the choice</translation>
    </message>
    <message>
        <source>Arak sprema i ovaj odabir zapisa; inače se pri otvaranju ispisuju svi zapisi</source>
        <translation>The sheet saves this choice of records too; otherwise every record prints when it opens</translation>
    </message>
    <message>
        <source>Zapisi</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Filtar</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>(bez filtra)</source>
        <translation>(no filter)</translation>
    </message>
</context>
<context>
    <name>TRollPrintDialog</name>
    <message>
        <source>Nije postavljen nijedan pisač naljepnica. Naljepnice na roli ispisuju se na pisaču naljepnica (Zebra, DYMO, Brother QL), a ne na uredskom pisaču.

Dodajte pisač naljepnica u postavkama pisača sustava ili naredbom lpadmin, s adresom pisača (lpinfo -v) i njegovim upravljačkim programom (lpinfo -m), na primjer:
%1</source>
        <translation>No label printer is set up. Labels on a roll print on a label printer (Zebra, DYMO, Brother QL), not on an office printer.

Add a label printer in the system&apos;s printer settings or with the command lpadmin, with the printer&apos;s address (lpinfo -v) and its driver (lpinfo -m), for example:
%1</translation>
    </message>
    <message>
        <source>Ispis na roli</source>
        <translation>Print on a roll</translation>
    </message>
    <message>
        <source>&amp;Ispiši</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Pisač naljepnica:</source>
        <translation>&amp;Label printer:</translation>
    </message>
    <message>
        <source>&amp;Primjerci:</source>
        <translation>&amp;Copies:</translation>
    </message>
    <message>
        <source>Naljepnice na roli ispisuju se na pisaču naljepnica, svaka na svojoj mjeri.</source>
        <translation>Labels on a roll print on a label printer, each at its own size.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Nije moguće pročitati %1: %2</source>
        <translation>Unable to read %1: %2</translation>
    </message>
    <message>
        <source>to je mapa, a ne datoteka</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>to nije obična datoteka</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>datoteka je prevelika (%1 bajtova; čita se najviše %2)</source>
        <translation>the file is too large (%1 bytes; at most %2 are read)</translation>
    </message>
    <message>
        <source>datoteka je prevelika (više od %1 bajtova)</source>
        <translation>the file is too large (more than %1 bytes)</translation>
    </message>
    <message>
        <source>datoteka ne postoji</source>
        <translation>the file is missing</translation>
    </message>
    <message>
        <source>datoteka vodi izvan mape Data</source>
        <translation>the file leads outside the Data folder</translation>
    </message>
    <message>
        <source>Spremljeno je, ali sustav nije potvrdio da je promjena u mapi %1 trajno zapisana na disk: nestane li uskoro struje, spremljeno se može izgubiti.</source>
        <translation>Saved, but the system did not confirm that the change in the folder %1 is safely on disk: if the power fails soon, what was saved may be lost.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>O programu...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Program za izradu naljepnica</source>
        <translation>A program for making labels</translation>
    </message>
    <message>
        <source>Verzija 1.2</source>
        <translation>Version 1.2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfrmCalibration</name>
    <message>
        <source>Umjeravanje pisača</source>
        <translation>Printer calibration</translation>
    </message>
    <message>
        <source>Pisač</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Ispiši stranicu za umjeravanje</source>
        <translation>Print the calibration page</translation>
    </message>
    <message>
        <source>Izmjereno na papiru, od lijevog i gornjeg ruba</source>
        <translation>Measured on paper, from the left and top edges</translation>
    </message>
    <message>
        <source>Križić A vodoravno</source>
        <translation>Cross A across</translation>
    </message>
    <message>
        <source>Križić A okomito</source>
        <translation>Cross A down</translation>
    </message>
    <message>
        <source>Križić B vodoravno</source>
        <translation>Cross B across</translation>
    </message>
    <message>
        <source>Križić B okomito</source>
        <translation>Cross B down</translation>
    </message>
    <message>
        <source>Izračunaj ispravak</source>
        <translation>Compute the correction</translation>
    </message>
    <message>
        <source>Ispravak</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Pomak vodoravno</source>
        <translation>Offset across</translation>
    </message>
    <message>
        <source>Pomak okomito</source>
        <translation>Offset down</translation>
    </message>
    <message>
        <source>Mjerilo vodoravno</source>
        <translation>Scale across</translation>
    </message>
    <message>
        <source>Mjerilo okomito</source>
        <translation>Scale down</translation>
    </message>
    <message>
        <source>Spremi</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nema pisača %1.</source>
        <translation>There is no printer %1.</translation>
    </message>
    <message>
        <source>Ispis na %1 nije uspio.</source>
        <translation>Printing on %1 failed.</translation>
    </message>
    <message>
        <source>Izmjerene mjere daju ispravak veći od 20 mm ili 10 %. Provjerite mjerenje.</source>
        <translation>The measured places give a correction of more than 20 mm or 10 %. Check the measurement.</translation>
    </message>
    <message>
        <source>Upišite ili odaberite pisač.</source>
        <translation>Type or choose a printer.</translation>
    </message>
    <message>
        <source>Ispravak se ne može spremiti u katalog.</source>
        <translation>The correction cannot be saved in the catalogue.</translation>
    </message>
</context>
<context>
    <name>TfrmDimEdit</name>
    <message>
        <source>Nova dimenzija</source>
        <translation>New size</translation>
    </message>
    <message>
        <source>Tip naljepnice</source>
        <translation>Label type</translation>
    </message>
    <message>
        <source>pravokutnik</source>
        <translation>rectangle</translation>
    </message>
    <message>
        <source>krug</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>Širina</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Visina</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>toliko ih stane u širinu A4</source>
        <translation>that many fit across A4</translation>
    </message>
    <message>
        <source>toliko ih stane u visinu A4</source>
        <translation>that many fit down A4</translation>
    </message>
    <message>
        <source>Broj stupaca</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Broj redova</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Spremi</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Promjer</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>promjer kruga je od 20 do 60 mm</source>
        <translation>a circle’s diameter is 20 to 60 mm</translation>
    </message>
    <message>
        <source>širina A4</source>
        <translation>the width of A4</translation>
    </message>
    <message>
        <source>visina A4</source>
        <translation>the height of A4</translation>
    </message>
    <message>
        <source>Iz proizvoda…</source>
        <translation>From a product…</translation>
    </message>
    <message>
        <source>Dimenzija proizvoda po proizvođaču i oznaci</source>
        <translation>A product&apos;s size, by maker and code</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Jeste li sigurni da želite obrisati definiciju naljepnice?</source>
        <translation>Are you sure you want to delete the label design?</translation>
    </message>
    <message>
        <source>Izbor jezika nije spremljen u katalog.</source>
        <translation>The choice of language was not saved in the catalogue.</translation>
    </message>
    <message>
        <source>Popis naljepnica</source>
        <translation>Label list</translation>
    </message>
    <message>
        <source>Popis araka</source>
        <translation>Sheet list</translation>
    </message>
    <message>
        <source>Kreiraj</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Otvori</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Obriši</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Kreiraj naljepnicu</source>
        <translation>Create a label</translation>
    </message>
    <message>
        <source>Otvori naljepnicu</source>
        <translation>Open the label</translation>
    </message>
    <message>
        <source>Obriši naljepnicu</source>
        <translation>Delete the label</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <source>&amp;Izgled</source>
        <translation>Loo&amp;k</translation>
    </message>
    <message>
        <source>Bijeli</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Plavi</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Tamni</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>&amp;Jezik</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Prema sustavu</source>
        <translation>Follow system</translation>
    </message>
    <message>
        <source>&amp;Umjeravanje pisača...</source>
        <translation>Printer &amp;calibration...</translation>
    </message>
    <message>
        <source>&amp;O programu...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>I&amp;zlaz</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Naljepnice</source>
        <translation>&amp;Labels</translation>
    </message>
    <message>
        <source>&amp;Kreiraj naljepnicu</source>
        <translation>&amp;Create label</translation>
    </message>
    <message>
        <source>&amp;Otvori naljepnicu</source>
        <translation>&amp;Open label</translation>
    </message>
    <message>
        <source>O&amp;briši naljepnicu</source>
        <translation>&amp;Delete label</translation>
    </message>
    <message>
        <source>&amp;Arak</source>
        <translation>&amp;Sheet</translation>
    </message>
    <message>
        <source>&amp;Kreiraj arak</source>
        <translation>&amp;Create sheet</translation>
    </message>
    <message>
        <source>&amp;Otvori arak</source>
        <translation>&amp;Open sheet</translation>
    </message>
    <message>
        <source>O&amp;briši arak</source>
        <translation>&amp;Delete sheet</translation>
    </message>
    <message>
        <source>Alati</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Ime</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Dimenzije</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Molimo Vas da označite naljepnicu koju želite promijeniti!</source>
        <translation>Please select the label you want to change!</translation>
    </message>
    <message>
        <source>Molimo Vas da označite arak koju želite promijeniti!</source>
        <translation>Please select the sheet you want to change!</translation>
    </message>
    <message>
        <source>Molimo Vas da označite definiciju arka koju želite promijeniti!</source>
        <translation>Please select the sheet design you want to change!</translation>
    </message>
    <message>
        <source>Jeste li sigurni da želite obrisati definiciju arka?</source>
        <translation>Are you sure you want to delete the sheet design?</translation>
    </message>
    <message>
        <source>Jeste li sigurni da želite izaći iz programa?</source>
        <translation>Are you sure you want to leave the program?</translation>
    </message>
    <message>
        <source>Broj</source>
        <translation>No.</translation>
    </message>
    <message numerus="yes">
        <source>Naljepnicu koristi %n arak: %1.
Njegova polja s ovom naljepnicom ostat će prazna.

</source>
        <translation>
            <numerusform>The label is used by %n sheet: %1.
Its cells with this label will be left empty.

</numerusform>
            <numerusform>The label is used by %n sheets: %1.
Their cells with this label will be left empty.

</numerusform>
        </translation>
    </message>
    <message>
        <source>Još nema nijedne naljepnice.
Kreirajte prvu naljepnicu gumbom „Kreiraj”.</source>
        <translation>No labels yet.
Create the first label with the “Create” button.</translation>
    </message>
    <message>
        <source>Još nema nijednog arka.
Kreirajte prvi arak gumbom „Kreiraj”: arak slaže naljepnice na list.</source>
        <translation>No sheets yet.
Create the first sheet with the “Create” button: a sheet lays labels out on a page.</translation>
    </message>
</context>
<context>
    <name>TfrmProducts</name>
    <message>
        <source>%1 na arku</source>
        <translation>%1 on a sheet</translation>
    </message>
    <message>
        <source>Odaberi proizvod</source>
        <translation>Choose a product</translation>
    </message>
    <message>
        <source>proizvođač, oznaka, veličina (70 x 37) ili broj na arku</source>
        <translation>maker, code, size (70 x 37) or labels a sheet</translation>
    </message>
    <message>
        <source>Proizvođač</source>
        <translation>Maker</translation>
    </message>
    <message>
        <source>Oznaka</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Veličina (mm)</source>
        <translation>Size (mm)</translation>
    </message>
    <message>
        <source>Na arku</source>
        <translation>A sheet</translation>
    </message>
    <message>
        <source>Opis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Odaberi</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Baza proizvoda gLabelsa (paket glabels-data) nije instalirana.</source>
        <translation>gLabels&apos; product database (package glabels-data) is not installed.</translation>
    </message>
</context>
<context>
    <name>TfrmQuireDef</name>
    <message>
        <source>Definicija arka</source>
        <translation>Sheet design</translation>
    </message>
    <message>
        <source>Naziv arka</source>
        <translation>Sheet name</translation>
    </message>
    <message>
        <source>Dimenzija</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Margine arka</source>
        <translation>Sheet margins</translation>
    </message>
    <message>
        <source>Lijeva</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Desna</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Gornja</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Donja</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Arak</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Prikaži okvire</source>
        <translation>Show outlines</translation>
    </message>
    <message>
        <source>Redaka</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Stupaca</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Razmak između redova</source>
        <translation>Gap between rows</translation>
    </message>
    <message>
        <source>Razmak između stupaca</source>
        <translation>Gap between columns</translation>
    </message>
    <message>
        <source>Naljepnica</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Ime</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Radi sa</source>
        <translation>Work with</translation>
    </message>
    <message>
        <source>arkom</source>
        <translation>the sheet</translation>
    </message>
    <message>
        <source>retkom</source>
        <translation>a row</translation>
    </message>
    <message>
        <source>poljem</source>
        <translation>a cell</translation>
    </message>
    <message>
        <source>stupcem</source>
        <translation>a column</translation>
    </message>
    <message>
        <source>Redak</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Stupac</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Ispuni</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Isprazni</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Ispiši arak</source>
        <translation>Print the sheet</translation>
    </message>
    <message>
        <source>Spremi PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Spremi</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Označite naljepnicu kojom želite ispuniti arak!</source>
        <translation>Select the label to fill the sheet with!</translation>
    </message>
    <message>
        <source>Arak se ne može ispisati:
</source>
        <translation>The sheet cannot be printed:
</translation>
    </message>
    <message>
        <source>

Ispisati ipak?</source>
        <translation>

Print anyway?</translation>
    </message>
    <message>
        <source>arak</source>
        <translation>sheet</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>Podaci</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>bez datoteke podataka</source>
        <translation>no data file</translation>
    </message>
    <message>
        <source>Odaberi…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Ukloni</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Počni od polja</source>
        <translation>Start at cell</translation>
    </message>
    <message>
        <source>Stranica</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Datoteka podataka</source>
        <translation>Data file</translation>
    </message>
    <message>
        <source>

Spremiti ipak?</source>
        <translation>

Save anyway?</translation>
    </message>
    <message>
        <source>

Spremanje će zapisati raspored kakav je prikazan. Spremiti ipak?</source>
        <translation>

Saving will write the layout as it is shown. Save anyway?</translation>
    </message>
    <message>
        <source>Ovaj je arak u međuvremenu promijenio drugi program.</source>
        <translation>Another program has changed this sheet meanwhile.</translation>
    </message>
    <message>
        <source>Ovaj je arak u međuvremenu obrisao drugi program.</source>
        <translation>Another program has deleted this sheet meanwhile.</translation>
    </message>
    <message>
        <source>spremi ga kao novi arak</source>
        <translation>save it as a new sheet</translation>
    </message>
    <message>
        <source>Naljepnice koje bi se ispisale krivo: %1 (%2)</source>
        <translation>Labels that would print wrong: %1 (%2)</translation>
    </message>
    <message>
        <source>Ove naljepnice ispisale bi se krivo:
</source>
        <translation>These labels would print wrong:
</translation>
    </message>
    <message>
        <source>, preskočeni prazni retci: %1</source>
        <translation>, empty rows skipped: %1</translation>
    </message>
    <message>
        <source>polja s naljepnicom na arku</source>
        <translation>the sheet&apos;s cells that hold a label</translation>
    </message>
    <message>
        <source>Ove slike nije moguće pročitati:
</source>
        <translation>These pictures cannot be read:
</translation>
    </message>
    <message>
        <source>

Ispisati naljepnice bez njih?</source>
        <translation>

Print the labels without them?</translation>
    </message>
    <message numerus="yes">
        <source>Obrisana naljepnica u %n polju: ostaje prazno.</source>
        <translation>
            <numerusform>A deleted label in %n cell: it stays empty.</numerusform>
            <numerusform>A deleted label in %n cells: they stay empty.</numerusform>
        </translation>
    </message>
    <message>
        <source>Iz proizvoda…</source>
        <translation>From a product…</translation>
    </message>
    <message>
        <source>Dimenzija, margine i razmaci proizvoda po proizvođaču i oznaci</source>
        <translation>A product&apos;s size, margins and gaps, by maker and code</translation>
    </message>
    <message>
        <source>Probni ispis</source>
        <translation>Test print</translation>
    </message>
    <message>
        <source>Okviri svih naljepnica i ono što je u njima, na običnom papiru, da se prisloni uz arak pod svjetlom</source>
        <translation>Every label&apos;s outline and what it holds, on plain paper, to hold against the sheet under a light</translation>
    </message>
    <message>
        <source>Proizvod: %1 %2</source>
        <translation>Product: %1 %2</translation>
    </message>
    <message>
        <source>Vlastiti</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Papir</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Širina papira</source>
        <translation>Paper width</translation>
    </message>
    <message>
        <source>Visina papira</source>
        <translation>Paper height</translation>
    </message>
    <message>
        <source>Rola</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Smještaj kao u izvornom programu</source>
        <translation>Placed as in the original program</translation>
    </message>
    <message>
        <source>Pregled</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Zapisi</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Podaci: CSV, TSV, radne knjige (*.csv *.tsv *.txt *.xlsx *.ods *.xls);;Sve (*)</source>
        <translation>Data: CSV, TSV, workbooks (*.csv *.tsv *.txt *.xlsx *.ods *.xls);;All (*)</translation>
    </message>
    <message>
        <source>, izostavljeni skriveni retci: %1</source>
        <translation>, hidden rows left out: %1</translation>
    </message>
    <message>
        <source>&amp;Uredi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>naziv arka</source>
        <translation>sheet name</translation>
    </message>
    <message>
        <source>promjenu dimenzije</source>
        <translation>changing the size</translation>
    </message>
    <message>
        <source>odabir proizvoda</source>
        <translation>choosing the product</translation>
    </message>
    <message>
        <source>papir</source>
        <translation>paper</translation>
    </message>
    <message>
        <source>širinu papira</source>
        <translation>paper width</translation>
    </message>
    <message>
        <source>visinu papira</source>
        <translation>paper height</translation>
    </message>
    <message>
        <source>lijevu marginu</source>
        <translation>left margin</translation>
    </message>
    <message>
        <source>desnu marginu</source>
        <translation>right margin</translation>
    </message>
    <message>
        <source>gornju marginu</source>
        <translation>top margin</translation>
    </message>
    <message>
        <source>donju marginu</source>
        <translation>bottom margin</translation>
    </message>
    <message>
        <source>broj redaka</source>
        <translation>number of rows</translation>
    </message>
    <message>
        <source>broj stupaca</source>
        <translation>number of columns</translation>
    </message>
    <message>
        <source>razmak između redova</source>
        <translation>gap between rows</translation>
    </message>
    <message>
        <source>razmak između stupaca</source>
        <translation>gap between columns</translation>
    </message>
    <message>
        <source>smještaj</source>
        <translation>placement</translation>
    </message>
    <message>
        <source>ispunjavanje</source>
        <translation>filling</translation>
    </message>
    <message>
        <source>pražnjenje</source>
        <translation>clearing</translation>
    </message>
    <message>
        <source>datoteku podataka</source>
        <translation>data file</translation>
    </message>
    <message>
        <source>uklanjanje podataka</source>
        <translation>removing the data file</translation>
    </message>
    <message>
        <source>list podataka</source>
        <translation>data sheet</translation>
    </message>
    <message>
        <source>odabir zapisa</source>
        <translation>choice of records</translation>
    </message>
    <message>
        <source>Naljepnice bez svojih unutarnjih margina, a polja na cijelim pikselima (96 po inču), kao što ih je smještao izvorni program: za arke pretisnute prema njegovu ispisu</source>
        <translation>Labels without their inner margins, and cells on whole pixels (96 to the inch), as the original program placed them: for sheets preprinted to match its printing</translation>
    </message>
    <message>
        <source>PDF je spremljen u %1: %2, %3.</source>
        <translation>The PDF is saved in %1: %2, %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n stranica</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n naljepnica</source>
        <translation>
            <numerusform>%n label</numerusform>
            <numerusform>%n labels</numerusform>
        </translation>
    </message>
    <message>
        <source>Zapisi: %1</source>
        <translation>Records: %1</translation>
    </message>
    <message>
        <source>Zapisi: %1 od %2</source>
        <translation>Records: %1 of %2</translation>
    </message>
    <message>
        <source>, naljepnice: %1</source>
        <translation>, labels: %1</translation>
    </message>
    <message>
        <source>, stranice: %1</source>
        <translation>, pages: %1</translation>
    </message>
    <message>
        <source>količinu iz stupca</source>
        <translation>quantity from column</translation>
    </message>
    <message>
        <source>mapu slika</source>
        <translation>picture folder</translation>
    </message>
</context>
<context>
    <name>TfrmSplash</name>
    <message>
        <source>Program za izradu naljepnica</source>
        <translation>A program for making labels</translation>
    </message>
</context>
<context>
    <name>TfrmStickyDef</name>
    <message>
        <source>&amp;Izreži</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Kopiraj</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Zalijepi</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Udvostruči</source>
        <translation>D&amp;uplicate</translation>
    </message>
    <message>
        <source>O&amp;briši</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Označi &amp;sve</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>&amp;Poravnaj</source>
        <translation>&amp;Align</translation>
    </message>
    <message>
        <source>Lijevo</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Po sredini</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Desno</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Gore</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>U sredinu</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Dolje</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Na sredinu naljepnice</source>
        <translation>Centre on the label</translation>
    </message>
    <message>
        <source>&amp;Naprijed</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>Na&amp;trag</source>
        <translation>&amp;Backward</translation>
    </message>
    <message>
        <source>Na &amp;vrh</source>
        <translation>To the f&amp;ront</translation>
    </message>
    <message>
        <source>Na &amp;dno</source>
        <translation>To the bac&amp;k</translation>
    </message>
    <message>
        <source>Definicija naljepnice</source>
        <translation>Label design</translation>
    </message>
    <message>
        <source>Naziv naljepnice</source>
        <translation>Label name</translation>
    </message>
    <message>
        <source>Dodaj novu</source>
        <translation>Add new</translation>
    </message>
    <message>
        <source>Dimenzija naljepnice</source>
        <translation>Label size</translation>
    </message>
    <message>
        <source>Margine naljepnice</source>
        <translation>Label margins</translation>
    </message>
    <message>
        <source>Lijeva</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Desna</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Gornja</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Donja</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Spremi</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Obriši označeno</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>Obriši označeni objekt</source>
        <translation>Delete the selected object</translation>
    </message>
    <message>
        <source>Obriši sve</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Obriši sve objekte</source>
        <translation>Delete all objects</translation>
    </message>
    <message>
        <source>Barkod se neće moći očitati:
</source>
        <translation>The barcode will not scan:
</translation>
    </message>
    <message>
        <source>

Spremiti ipak?</source>
        <translation>

Save anyway?</translation>
    </message>
    <message>
        <source>

Spremanje će tu datoteku zamijeniti onim što je prikazano. Spremiti ipak?</source>
        <translation>

Saving will replace that file with what is shown. Save anyway?</translation>
    </message>
    <message>
        <source>Poništi</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>&amp;Uredi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Prikaz</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Povećaj</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Smanji</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Cijela naljepnica</source>
        <translation>&amp;Whole label</translation>
    </message>
    <message>
        <source>P&amp;rivlačenje (Alt isključuje)</source>
        <translation>S&amp;napping (Alt turns it off)</translation>
    </message>
    <message>
        <source>Ovu je naljepnicu u međuvremenu promijenio drugi program.</source>
        <translation>Another program has changed this label meanwhile.</translation>
    </message>
    <message>
        <source>Ovu je naljepnicu u međuvremenu obrisao drugi program.</source>
        <translation>Another program has deleted this label meanwhile.</translation>
    </message>
    <message>
        <source>spremi je kao novu naljepnicu</source>
        <translation>save it as a new label</translation>
    </message>
    <message>
        <source>%1: kliknite na naljepnicu ili povucite okvir na njoj. Enter ga stavlja na slobodno mjesto, Esc odustaje.</source>
        <translation>%1: click on the label or drag a box on it. Enter puts it in a free place, Esc gives up.</translation>
    </message>
    <message>
        <source>Novi arak s ovom naljepnicom</source>
        <translation>New sheet with this label</translation>
    </message>
    <message>
        <source>Sprema naljepnicu i otvara novi arak njezine veličine, sa svim poljima ispunjenima njome.</source>
        <translation>Saves the label and opens a new sheet of its size with every cell filled with it.</translation>
    </message>
    <message>
        <source>Izvorni program ne bi prikazao ove znakove, jer ih njegova kodna stranica Windows-1250 nema: %1.

Spremiti ipak? Datoteka ove naljepnice tada se sprema u UTF-8, pa izvorni program krivo prikazuje i ostala njezina slova (č, ć, đ, š, ž).</source>
        <translation>The original program would not show these characters, because its code page Windows-1250 lacks them: %1.

Save anyway? The label&apos;s file is then saved in UTF-8, so the original program also shows its other letters (č, ć, đ, š, ž) wrongly.</translation>
    </message>
    <message>
        <source>Cjenovna naljepnica</source>
        <translation>Price label</translation>
    </message>
    <message>
        <source>Početni izgled naljepnice za policu prema pravilima o isticanju cijena: naziv, cijena, cijena za kilogram, EAN-13 te stara cijena, najniža cijena u zadnjih 30 dana i popust, koji se ispisuju samo uz sniženu cijenu. Polja čita iz stupaca Naziv, Cijena, Neto_g, EAN, StaraCijena i Najniza30.</source>
        <translation>A starting design for a shelf label as the rules on showing prices ask: name, price, price per kilogram, EAN-13, and the old price, the lowest price of the last 30 days and the discount, which print only with a reduced price. Its fields read the columns Naziv, Cijena, Neto_g, EAN, StaraCijena and Najniza30.</translation>
    </message>
    <message>
        <source>&amp;Cjenovna naljepnica</source>
        <translation>&amp;Price label</translation>
    </message>
    <message>
        <source>Najprije odaberite dimenziju naljepnice.</source>
        <translation>First choose the label size.</translation>
    </message>
    <message>
        <source>Cjenovna naljepnica zamijenit će sve objekte ove naljepnice. Nastaviti?</source>
        <translation>The price label will replace every object of this label. Continue?</translation>
    </message>
</context>
<context>
    <name>WorkbookXml</name>
    <message>
        <source>dio %1 ima definiciju tipa dokumenta (DTD), a radne knjige je nemaju</source>
        <translation>the part %1 has a document type definition (DTD), which workbooks have not</translation>
    </message>
    <message>
        <source>dio %1 nije ispravan XML (redak %2: %3)</source>
        <translation>the part %1 is not sound XML (line %2: %3)</translation>
    </message>
    <message>
        <source>dio %1 prekinut je prije kraja</source>
        <translation>the part %1 is cut off before its end</translation>
    </message>
</context>
<context>
    <name>XlsFile</name>
    <message>
        <source>datoteka nije ispravna radna knjiga .xls (FreeXL: pogreška %1)</source>
        <translation>the file is not a sound .xls workbook (FreeXL: error %1)</translation>
    </message>
    <message>
        <source>nije moguće zapisati privremenu datoteku: %1</source>
        <translation>cannot write a temporary file: %1</translation>
    </message>
    <message>
        <source>radna knjiga zaštićena je lozinkom</source>
        <translation>the workbook is protected by a password</translation>
    </message>
    <message>
        <source>datoteka nije ispravna radna knjiga .xls: njezini sektori, imenik ili zapisi ne drže se zajedno</source>
        <translation>the file is not a sound .xls workbook: its sectors, directory or records do not hold together</translation>
    </message>
    <message>
        <source>radne knjige .xls ne mogu se čitati: nema knjižnice FreeXL (%1)</source>
        <translation>.xls workbooks cannot be read: the library FreeXL is missing (%1)</translation>
    </message>
</context>
<context>
    <name>XlsxFile</name>
    <message>
        <source>datoteka nije ispravna radna knjiga .xlsx: %1</source>
        <translation>the file is not a sound .xlsx workbook: %1</translation>
    </message>
    <message>
        <source>nema nijednog lista</source>
        <translation>it has no sheet</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>datoteka nije ispravna zip-arhiva (%1)</source>
        <translation>the file is not a sound zip archive (%1)</translation>
    </message>
    <message>
        <source>u arhivi nema dijela %1</source>
        <translation>the archive has no part %1</translation>
    </message>
    <message>
        <source>dio %1 zaštićen je lozinkom</source>
        <translation>the part %1 is protected by a password</translation>
    </message>
    <message>
        <source>dio %1 raspakiran je veći od %2 MB</source>
        <translation>the part %1 unpacks to more than %2 MB</translation>
    </message>
    <message>
        <source>dio %1 ne može se raspakirati (%2)</source>
        <translation>the part %1 cannot be unpacked (%2)</translation>
    </message>
    <message>
        <source>dio %1 je oštećen (%2)</source>
        <translation>the part %1 is damaged (%2)</translation>
    </message>
    <message>
        <source>dio %1 raspakira se u više od %2 puta više podataka nego što zauzima: to je zip-bomba, a ne radna knjiga</source>
        <translation>the part %1 unpacks to more than %2 times the data it takes: a zip bomb, not a workbook</translation>
    </message>
    <message>
        <source>raspakirana radna knjiga veća je od %1 MB</source>
        <translation>the workbook unpacks to more than %1 MB</translation>
    </message>
    <message>
        <source>radne knjige ne mogu se čitati: nema knjižnice libzip (%1)</source>
        <translation>workbooks cannot be read: the library libzip is missing (%1)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Nije moguće pročitati katalog %1: %2</source>
        <translation>Unable to read the catalogue %1: %2</translation>
    </message>
    <message>
        <source>U mapu programa %1 ne može se pisati, pa se katalog čuva u mapi %2.</source>
        <translation>The program&apos;s folder %1 cannot be written to, so the catalogue is kept in the folder %2.</translation>
    </message>
</context>
</TS>

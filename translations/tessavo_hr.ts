<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hr_HR" sourcelanguage="hr_HR">
<context>
    <name>Gs1</name>
    <message numerus="yes">
        <source>%n znamenki</source>
        <translation>
            <numerusform>%n znamenku</numerusform>
            <numerusform>%n znamenke</numerusform>
            <numerusform>%n znamenki</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n znakova</source>
        <translation>
            <numerusform>%n znak</numerusform>
            <numerusform>%n znaka</numerusform>
            <numerusform>%n znakova</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message numerus="yes">
        <source>Naljepnicu koristi %n arak: %1.
Njegova polja s ovom naljepnicom ostat će prazna.

</source>
        <translation>
            <numerusform>Naljepnicu koristi %n arak: %1.
Njegova polja s ovom naljepnicom ostat će prazna.

</numerusform>
            <numerusform>Naljepnicu koriste %n arka: %1.
Njihova polja s ovom naljepnicom ostat će prazna.

</numerusform>
            <numerusform>Naljepnicu koristi %n araka: %1.
Njihova polja s ovom naljepnicom ostat će prazna.

</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmQuireDef</name>
    <message numerus="yes">
        <source>Obrisana naljepnica u %n polju: ostaje prazno.</source>
        <translation>
            <numerusform>Obrisana naljepnica u %n polju: ostaje prazno.</numerusform>
            <numerusform>Obrisana naljepnica u %n polja: ostaju prazna.</numerusform>
            <numerusform>Obrisana naljepnica u %n polja: ostaju prazna.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stranica</source>
        <translation>
            <numerusform>%n stranica</numerusform>
            <numerusform>%n stranice</numerusform>
            <numerusform>%n stranica</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n naljepnica</source>
        <translation>
            <numerusform>%n naljepnica</numerusform>
            <numerusform>%n naljepnice</numerusform>
            <numerusform>%n naljepnica</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME MIREVAL</source>
        <translation>Mireval fr_FR</translation>
    </message>
</context>
</TS>

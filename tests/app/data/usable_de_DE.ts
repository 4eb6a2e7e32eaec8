<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME MIREVAL</source>
        <translation>Mireval de_DE</translation>
    </message>
</context>
</TS>

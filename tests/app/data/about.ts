<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME MIREVAL</source>
        <translation>Mireval</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>MIREVAL About copyright text &amp; links</source>
        <translation>&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;code_homepageurl&lt;/a&gt;</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Addon</name>
    <message>
        <source>Texturen</source>
        <translation>Texturen</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>Banding entfernen</source>
        <translation>Banding entfernen</translation>
    </message>
    <message>
        <source>Farbwolkung entfernen</source>
        <translation>Farbwolkung entfernen</translation>
    </message>
    <message>
        <source>Hotpixel entfernen</source>
        <translation>Hotpixel entfernen</translation>
    </message>
    <message>
        <source>Entrauschen &amp; Optimieren</source>
        <translation>Entrauschen &amp; Optimieren</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Ihr Ergebnis</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Punkte</translation>
    </message>
    <message numerus="yes">
        <source>%n logical cores</source>
        <translation><numerusform>%n logischer Kern</numerusform><numerusform>%n logische Kerne</numerusform></translation>
    </message>
</context>
<context>
    <name>BrowserPage</name>
    <message>
        <source>Kein Programm konnte die Seite anzeigen. Die Seite ist die Datei:</source>
        <translation>Kein Programm konnte die Seite anzeigen. Die Seite ist die Datei:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Vergleich senkrecht teilen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Vergleich waagerecht teilen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Vergleich diagonal teilen (oben links nach unten rechts)</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Vergleich diagonal teilen (oben rechts nach unten links)</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Die beiden Seiten des Vergleichs tauschen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Helligkeitsmarkierung ein- oder ausblenden</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Wählt, welcher Helligkeitsbereich markiert wird</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Legt die Helligkeitsgrenzen der Markierung fest</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Frei, festes Verhältnis</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Freies Verhältnis</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Foto</source>
        <translation>Fotoabzug</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Kleinst</source>
        <translation>Mittelformat 4,5×6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Mittelformat 6×6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Mittelformat 6×7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Mittelformat 6×9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Pocketfilm</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Instamatic-Film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>Kleinbild-Halbformat</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Minox-Film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Portraet</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_A4</source>
        <translation>DIN A4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_B4</source>
        <translation>DIN B4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_C4</source>
        <translation>DIN C4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Din_D4</source>
        <translation>DIN D4</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Goldener_Schnitt</source>
        <translation>Goldener Schnitt</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Postkarte</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Große Postkarte</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>US-Postkarte</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Große US-Postkarte</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>(hoch)</source>
        <translation>(hoch)</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Belichtungsreihe zuschneiden</translation>
    </message>
    <message>
        <source>Crop Window Title</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset Aspect Ratio</source>
        <translation>Seitenverhältnis zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Seitenverhältnis des Ausschnitts wählen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Breitenanteil des Verhältnisses</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Höhenanteil des Verhältnisses</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>Keine Hilfslinien</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Hilfslinien im Goldenen Schnitt</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Hilfslinien in Dritteln</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Goldene Spirale als Hilfslinie</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Bildmitte markieren</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Goldene Spirale waagerecht spiegeln</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Goldene Spirale senkrecht spiegeln</translation>
    </message>
    <message>
        <source>Texteingabe</source>
        <translation>Texteingabe</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Text, der ins Bild geschrieben wird</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Text mit Hintergrund</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Kleine Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Normale Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Große Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Text unten</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Text oben</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Alle Änderungen am Ausschnitt zurücknehmen</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Ausschnitt auf die Belichtungsreihe anwenden</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Das zugeschnittene Bild speichern</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Schließen, ohne die Belichtungsreihe zuzuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Schließen, ohne zu speichern</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>Die geladene Bilddatei hat nicht die passene Auflösung.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>Die geladene Bilddatei hat eine zu geringe Auflösung.</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Berechne Rotate-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Berechne Verschiebungs-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Berechne Zoom-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Berechne Detail-Bildausrichtung</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Berechne Mikrodetail-Bildausrichtung</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>wurde erfolgreich ausgerichtet</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>erreichte keine Verbesserung</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>benötigt keine Ausrichtung</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>enthält zu wenig Information</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>enthält einen Leerzeiger</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>nicht genug freier Speicher verfügbar</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Unnötige Bereiche werden entfernt</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Berechne Bildausrichtung</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Masterbild wird temporär umbelichtet</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>wird temporär umbelichtet</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Masterbild wird wieder hergestellt</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Erstelle Preview Belichtungsreihe</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Ermittle Geisterbilder</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Glätte Geisterbildbereiche</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Berechne Belichtungsreihen Optimierung</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Belichtungen werden ermittelt</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Belichtungsreihen Optimierung abgeschlossen</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Bild wird vorbereitet</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Es konnten nicht alle Bilder geladen werden.</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Speichere Projektdatei.</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Belichtungsreihenbild wird komprimiert</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Bitte Geduld</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Dateifehler:</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Eine Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Projekt gespeichert</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Projekt konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Belichtungsreihenbild wird dekomprimiert</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Lade Projektdatei.</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Erzeuge Previewbilder</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Erzeuge synthetische Bilder</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Projekt geladen</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Berechne HDR-Bild</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Erzeuge Gewichtungsmaps</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR-Berechnung abgeschlossen</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Formen</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Form von der Raute bis zum Rechteck</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Weichheit des Formrands</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Gering</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Stärke der Form</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Alle Formen löschen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Form hinzufügen, die den Effekt anwendet</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Form hinzufügen, die den Effekt zurückhält</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Ausgewählte Form umkehren</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Ausgewählte Form duplizieren</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Ausgewählte Form löschen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Alle Formen umkehren</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Keine Formen anzeigen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Nur die ausgewählte Form anzeigen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Alle Formen anzeigen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Nächste Form auswählen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Vorherige Form auswählen</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Das Formenfenster schließen</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Alle Geometrien löschen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Sollen alle Geometrien wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Darstellung stark</source>
        <translation>Darstellung stark</translation>
    </message>
    <message>
        <source>Darstellung normal</source>
        <translation>Darstellung normal</translation>
    </message>
    <message>
        <source>Darstellung schwach</source>
        <translation>Darstellung schwach</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Lade Bild</source>
        <translation>Lade Bild</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Prüfe Datei</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Ladevorgang</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei konnte nicht geladen werden. Meldungen der Bildbibliothek: %1</source>
        <translation>Datei konnte nicht geladen werden. Meldungen der Bildbibliothek: %1</translation>
    </message>
    <message>
        <source>Die Bildbibliothek hat die Datei nur teilweise oder fehlerhaft gelesen, das Bild kann unvollständig sein. Meldung der Bildbibliothek: %1</source>
        <translation>Die Bildbibliothek hat die Datei nur teilweise oder fehlerhaft gelesen, das Bild kann unvollständig sein. Meldung der Bildbibliothek: %1</translation>
    </message>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>Datei ist kein Bild</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW-Anpassungen</translation>
    </message>
    <message>
        <source>Unbearbeitet</source>
        <translation>Unbearbeitet</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Alle Einstellungen auf die Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Anwenden</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Einstellungen anwenden und schließen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Schließen, ohne anzuwenden</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Dadazuzuwerte zurückgesetzt werden?</source>
        <translation>Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CRawModuleCheckBoxDescContainer</name>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Automatisch einpassen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Das korrigierte Bild so skalieren, dass es den Rahmen füllt</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360-Grad Panorama-Modus</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Das Bild als 360°-Panorama behandeln: linker und rechter Rand treffen sich</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Bereich zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Dadazuzuwerte zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Ein Raster über dem Bild anzeigen</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Abstand der Rasterlinien</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Deckkraft des Rasters</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Ein neutrales Grau im Bild für den Weißabgleich wählen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Farbe des Weißabgleichs zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Diesen Bereich auf die Standardwerte zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Masterbild</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Preview Mode</source>
        <translation>Schnellere Vorschau in verringerter Größe</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Glatte Darstellung gedrehter und entzerrter Bilder</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Zoom der Vorschau</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Zum gespeicherten Profil zurückkehren</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Kameraprofile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Einstellungen als Profil der Kamera speichern</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Dieses Profil für diese Kamera automatisch verwenden</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Profil speichern</translation>
    </message>
    <message>
        <source>Das Kameraprofil "%1" konnte nicht geschrieben werden.</source>
        <translation>Das Kameraprofil "%1" konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Profile (%1):</source>
        <translation>Profile (%1):</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Sollen die Einstellungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Soll das Profil gespeichert werden?</source>
        <translation>Soll das Profil gespeichert werden?</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Alle Bereiche anzeigen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Bereich %1 anzeigen</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>kalt</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Farbtemperatur des Weißabgleichs</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>hoch </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Qualität der Entrauschung: höher ist langsamer</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Stärke der Entrauschung</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Farbwolken</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Entfernt farbige Wolken aus dem Rauschen</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Banding</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Entfernt Streifen durch Sensor-Banding</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rau</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>glatt</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Glättet feine Strukturen</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Hotpixel</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Entfernt einzelne helle Sensorpixel</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Schärft das Bild</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Rot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Verschiebt die Farben zwischen Cyan und Rot</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Grün</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Verschiebt die Farben zwischen Magenta und Grün</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Gelb/Blau</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Verschiebt die Farben zwischen Gelb und Blau</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Helligkeit des Weißpunkts</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß CyanRot</source>
        <translation>Cyan-Rot-Balance der Lichter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Magenta-Grün-Balance der Lichter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Gelb-Blau-Balance der Lichter</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Helligkeit des Schwarzpunkts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Cyan-Rot-Balance der Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Magenta-Grün-Balance der Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Gelb-Blau-Balance der Schatten</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brillianz</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>brilliant</source>
        <translation>brilliant</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Brillianz</source>
        <translation>Macht Farben und Kontrast brillanter</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Gesamthelligkeit</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamische Helligkeit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Hellt dunkle Bereiche stärker auf als helle</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Gesamtkontrast</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>dunkler</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>heller</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Helligkeit der Schatten</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Helligkeit der Lichter</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Welcher Ton zu reinem Schwarz wird</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Welcher Ton zu reinem Weiß wird</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Klarheit</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>klar</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Lokaler Kontrast größerer Strukturen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Klarheit in den Schatten</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Klarheit in den Mitteltönen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Klarheit in den Lichtern</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Mikrodetails</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Kontrast feinster Strukturen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Mikrodetails in den Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Mikrodetails in den Mitteltönen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Mikrodetails in den Lichtern</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Beugung Grün</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Entfernt grüne Farbsäume an Kanten</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Beugung Blau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Entfernt blaue Farbsäume an Kanten</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Beugung Rot</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Entfernt rote Farbsäume an Kanten</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Aberrationsk.</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Korrigiert die chromatische Aberration des Objektivs</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Farbdynamik</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Verstärkt schwache Farben mehr als kräftige</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Leuchtkraft</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Sättigung aller Farben</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>farblos</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Sättigung der Schatten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Sättigung der Lichter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Helligkeit und Stärke der Rottöne</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Helligkeit und Stärke der Orangetöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Helligkeit und Stärke der Gelbtöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Helligkeit und Stärke der Grüntöne</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Helligkeit und Stärke der Himmelblautöne</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Helligkeit und Stärke der Königsblautöne</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Helligkeit und Stärke der Violetttöne</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Helligkeit und Stärke der Magentatöne</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Randlicht</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Hellt die Bildecken auf oder dunkelt sie ab</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Linsenkorrektur</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Tonne</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Kissen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Korrigiert tonnen- oder kissenförmige Verzeichnung</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>links</source>
        <translation>links</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Dreht das Bild</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>vorn</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>hinten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Korrigiert die senkrechte Perspektive</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Korrigiert die waagerechte Perspektive</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>kleiner</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>größer</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Vergrößert oder verkleinert das Bild</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Trapez L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Korrigiert die Trapezverzerrung zwischen links und rechts</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Trapez O-U</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Korrigiert die Trapezverzerrung zwischen oben und unten</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Strecken L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Streckt das Bild waagerecht</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Strecken O-U</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Streckt das Bild senkrecht</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspekt</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>schmal</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>breit</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Ändert das Seitenverhältnis des Bildes</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Verschiebung L-R</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>rechts </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Verschiebt das Bild nach links oder rechts</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Verschiebung O-U</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Verschiebt das Bild nach oben oder unten</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Dunst &amp; Nebel</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Entfernt Dunst oder fügt ihn hinzu</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Spitzlichter retten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Holt Zeichnung in ausgefressene Spitzlichter zurück</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Sepia-Tönung</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Filmkorn</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Fügt Filmkorn hinzu</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Verlauf oben</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Verlaufsfilter von oben</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Verlauf unten</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Verlaufsfilter von unten</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Verlauf links</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Verlaufsfilter von links</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Verlauf rechts</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Verlaufsfilter von rechts</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>Wert dieses Farbkanals für den Weißabgleich</translation>
    </message>
</context>
<context>
    <name>CRawModuleValueContainer</name>
    <message>
        <source>Weißabgleich</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Entrauschen / Schärfen</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Verzeichnung</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>Allgemein</translation>
    </message>
</context>
<context>
    <name>CSequencePlayer</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Sequence Player</source>
        <translation>Sequenz-Player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Zwischen den Bildern überblenden</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Gewichtung</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>Stärke der Überblendung</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Vor und zurück abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Vorwärts abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Rückwärts abspielen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Abspielen oder anhalten</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Abspielgeschwindigkeit</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Einstellungen des Players zurücksetzen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Den Player schließen</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Sensorfleckenkorrektur</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Korrekturen übernehmen und schließen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Zoom</source>
        <translation>Zoom der Ansicht</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Zeigen, wo das Bild am stärksten schwankt</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Stärke der Schwankungsanzeige</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Korrekturen anzeigen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Zeigen, woher jede Korrektur ihre Pixel nimmt</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Alle Korrekturen neu berechnen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Alle Korrekturen löschen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Auf einen Fleck im Bild klicken, um ihn zu korrigieren</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Größe neuer Korrekturen</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selektierter Bereich</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Größe der ausgewählten Korrektur</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Die beste Quelle für die ausgewählte Korrektur suchen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Ausgewählte Korrektur löschen</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Korrektureinheiten</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Alle Korrekturen löschen</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Sollen alle Korrekturen wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Korrektur löschen</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Soll die ausgewählte Korrektur wirklich gelöscht werden?</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Textur wählen</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Mireval</source>
        <translation>Über Mireval</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Danksagung</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Qt, FreeImage, PoCL.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;Qt wird unter der LGPL genutzt, FreeImage unter der FreeImage Public License.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>MIREVAL About copyright text &amp; links</source>
        <translation>&lt;/H4&gt;&lt;p&gt;Fotoeditor zur Rauschentfernung.&lt;/p&gt;&lt;p&gt;&lt;a href="CODE_HOMEPAGEURL"&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Varianten-Browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Browser schließen</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Den Varianten-Browser schließen</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Client Version</source>
        <translation>Client Version</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>Ein schwerwiegender Speicherfehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>Ein schwerwiegender Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</translation>
    </message>
    <message>
        <source>Betriebssystem</source>
        <translation>Betriebssystem</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe mireval Browser</source>
        <translation>Gefundene Belichtungsreihe</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Als Projekt öffnen</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Browser beenden</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Quelldaten</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Quellordner:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Den Ordner wählen, in dem nach Bildern gesucht wird</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Zuordnung:</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatische Zuordnung</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>2-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>3-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>4-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>5-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>6-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>7-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>8-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>9-Bilder Gruppierung</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Zuordnungsverfahren wählen</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Unterverzeichnisse einbeziehen</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Auch die Ordner im Quellordner durchsuchen</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>Dateifilter</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>alle Bilder</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>Kamera RAW</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>Jpeg</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>Tif</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>Png</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>HDR-Formate</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Nur Bilder dieses Typs anzeigen</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Textfilter:</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Nur Bilder anzeigen, deren Name diesen Text enthält</translation>
    </message>
    <message>
        <source>Tooltip Textfilter zurücksetzen</source>
        <translation>Den Textfilter leeren</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Batch Einzelbildbereich</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Bilddaten-Browser</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>Der Quellordner enthält keine Bilddateien.</translation>
    </message>
    <message>
        <source>Previews der gefundenen Bilder werden erzeugt...</source>
        <translation>Previews der gefundenen Bilder werden erzeugt...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Bildersuche abgeschlossen</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine verwendbaren Bilder. %1</source>
        <translation>Der Quellordner enthält keine verwendbaren Bilder. %1</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen. %1</source>
        <translation>Bildersuche abgeschlossen. %1</translation>
    </message>
    <message>
        <source>zu klein, eine Seite unter %1 Pixel: %2</source>
        <translation>zu klein, eine Seite unter %1 Pixel: %2</translation>
    </message>
    <message>
        <source>nicht lesbar: %1</source>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>kein Bild: %1</source>
        <translation>kein Bild: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n Datei(en) ausgelassen</source>
        <translation><numerusform>%n Datei ausgelassen</numerusform><numerusform>%n Dateien ausgelassen</numerusform></translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Quellpfad auswählen</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Bitte gültigen Quell &amp; Zielordner wählen...</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Der Quellordner wird nach Dateien durchsucht.</translation>
    </message>
    <message>
        <source>Order wird nach Bildmaterial durchsucht...</source>
        <translation>Order wird nach Bildmaterial durchsucht...</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext mireval</source>
        <translation>Wählen Sie einen Ordner: seine Bilder und Belichtungsreihen erscheinen hier. Ein Doppelklick öffnet sie.</translation>
    </message>
</context>
<context>
    <name>HDRBenchmarkWindow</name>
    <message>
        <source>Benchmark Window Title</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Benchmark Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Den Benchmark schließen</translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>GPS auf Google Maps öffnen</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Öffnet die GPS-Position des Bildes auf einer Webkarte</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Übereinstimmung</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Helligkeit und Übereinstimmung</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Belichtungen ein- oder ausblenden</translation>
    </message>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Gewichtung</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Wie die Belichtungen im HDR-Bild gewichtet werden</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget mireval</source>
        <translation>Belichtungsreihe</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation><numerusform>Belichtungsreihe mit %n Bild</numerusform><numerusform>Belichtungsreihe mit %n Bildern</numerusform></translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Belichtungsreihe</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Die Belichtung</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Wo diese Belichtung im HDR-Bild verwendet wird</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetisch</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Diese Belichtung aus dem Masterbild erzeugen</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Globales Gewicht</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>Wie stark diese Belichtung im HDR-Bild zählt</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Belichtungswert</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>Belichtungswert dieses Bildes</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Verlaufsvorgabe wählen</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Diesen Verlauf wählen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Helligkeit anzeigen</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Rotkanal anzeigen</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Grünkanal anzeigen</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Blaukanal anzeigen</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>kumulativ</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Kumuliertes Histogramm anzeigen</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Vorschaumodus an/aus</translation>
    </message>
    <message>
        <source>Echtzeitberechnung an/aus</source>
        <translation>Echtzeitberechnung an/aus</translation>
    </message>
    <message>
        <source>neu berechnen</source>
        <translation>neu berechnen</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoomfaktor</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>kleiner</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>größer</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>passende Größe</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Zusatzfunktionen ein-/ausblenden</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>horizontal spiegeln</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>vertikal spiegeln</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>90 Grad nach links drehen</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>90 Grad nach rechts drehen</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Abkürzung Megapixel</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>deaktiviert</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>erfordert</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>veränderte Dateien wurden festgestellt.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Addon</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>Es konnten keine importierten Addons gefunden werden.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>NEUSTART erforderlich</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>Aktivierung</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>Deaktivierung</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>NEUSTART erforderlich:</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Addon importieren</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>Dieses Addon ist nicht kompatibel zu</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>Dieses Addon benötigt mindestens die Programmversion</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Ihre Programmversion ist</translation>
    </message>
    <message>
        <source>Das Addon verweist auf einen Pfad außerhalb seines Ordners und wurde nicht importiert:</source>
        <translation>Das Addon verweist auf einen Pfad außerhalb seines Ordners und wurde nicht importiert:</translation>
    </message>
    <message>
        <source>Eine Datei des Addons konnte nicht kopiert werden; es wurde nichts verändert:</source>
        <translation>Eine Datei des Addons konnte nicht kopiert werden; es wurde nichts verändert:</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Addon importiert</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>Das Addon wurde erfolgreich importiert.</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Addon Information</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Addon entfernen</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Wollen Sie das Addon wirklich entfernen?</translation>
    </message>
    <message>
        <source>Die Dateiliste des Addons wurde nicht gefunden; es wurde nichts entfernt:</source>
        <translation>Die Dateiliste des Addons wurde nicht gefunden; es wurde nichts entfernt:</translation>
    </message>
    <message>
        <source>Diese Dateien des Addons konnten nicht gelöscht werden:</source>
        <translation>Diese Dateien des Addons konnten nicht gelöscht werden:</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Addon entfernt</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>Das Addon wurde erfolgreich entfernt.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</translation>
    </message>
    <message>
        <source>Es ist kein Bild zum Drucken vorhanden.</source>
        <translation>Es ist kein Bild zum Drucken vorhanden.</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Bilddaten werden gedreht</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Bilddaten werden gespiegelt</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Nicht genug Arbeitsspeicher vorhanden.</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>MeinBild</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Tiefenkarte wird gespeichert</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Nicht genug RAM zum Speichern verfügbar.</translation>
    </message>
    <message>
        <source>"%1" ist ein Ordner. Bitte ein Bild oder eine Projektdatei angeben.</source>
        <translation>"%1" ist ein Ordner. Bitte ein Bild oder eine Projektdatei angeben.</translation>
    </message>
    <message>
        <source>Die Datei "%1" existiert nicht oder kann nicht gelesen werden.</source>
        <translation>Die Datei "%1" existiert nicht oder kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Die Datei "%1" ist kein lesbares Bild.</source>
        <translation>Die Datei "%1" ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>Die Projektdatei "%1" kann nicht gelesen werden.</source>
        <translation>Die Projektdatei "%1" kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Der Datenordner "%1" fehlt.</source>
        <translation>Der Datenordner "%1" fehlt.</translation>
    </message>
    <message>
        <source>Die Datei "%1" fehlt oder ist unvollständig.</source>
        <translation>Die Datei "%1" fehlt oder ist unvollständig.</translation>
    </message>
    <message>
        <source>Der Undo-Punkt kann nicht geladen werden und bleibt erhalten.</source>
        <translation>Der Undo-Punkt kann nicht geladen werden und bleibt erhalten.</translation>
    </message>
    <message>
        <source>Das vorherige Dokument wurde wiederhergestellt.</source>
        <translation>Das vorherige Dokument wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>Das vorherige Dokument konnte nicht wiederhergestellt werden.</source>
        <translation>Das vorherige Dokument konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Das vorherige Dokument konnte nicht wiederhergestellt werden; es bleibt als neuester Undo-Punkt in der Timeline erhalten.</source>
        <translation>Das vorherige Dokument konnte nicht wiederhergestellt werden; es bleibt als neuester Undo-Punkt in der Timeline erhalten.</translation>
    </message>
    <message>
        <source>Nur %1 von %2 Undo-Punkten des Projekts konnten übernommen werden; %3 konnte nicht nach %4 kopiert werden.</source>
        <translation>Nur %1 von %2 Undo-Punkten des Projekts konnten übernommen werden; %3 konnte nicht nach %4 kopiert werden.</translation>
    </message>
    <message>
        <source>Das geöffnete Dokument konnte nicht gesichert werden.</source>
        <translation>Das geöffnete Dokument konnte nicht gesichert werden.</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Es können maximal %1 Bilder geladen werden.</source>
        <translation>Es können maximal %1 Bilder geladen werden.</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>mireval Einzelbild laden</source>
        <translation>Einzelbild laden</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Bildsequenz laden</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Kurvendatei speichern</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Kurvendatei einladen</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Kurvendatei</translation>
    </message>
    <message>
        <source>Mireval Projektdatei</source>
        <translation>Mireval Projektdatei</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Projekt überschreiben nicht möglich</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Beispielprojekte können nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MeinProjekt</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Projektdateien unvollständig.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Projektdateien sind nicht kompatibel.</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Dateifehler:</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden. Das zuletzt gespeicherte Projekt ist unverändert.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden. Das zuletzt gespeicherte Projekt ist unverändert.</translation>
    </message>
    <message>
        <source>Der Undo-Punkt konnte nicht gesetzt werden: Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>Der Undo-Punkt konnte nicht gesetzt werden: Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Ergebnisbild speichern</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Vorschaumodus! Vor dem Senden neu berechnen?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Vorschaumodus! Neu berechnen?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Speichern wird vorbereitet.</translation>
    </message>
    <message>
        <source>Der Auftrag des Filter-Plugins nennt keinen Exportordner. Es wird nichts gespeichert, und das Fenster wird geschlossen.</source>
        <translation>Der Auftrag des Filter-Plugins nennt keinen Exportordner. Es wird nichts gespeichert, und das Fenster wird geschlossen.</translation>
    </message>
    <message>
        <source>Programm nicht ausführbar:</source>
        <translation>Programm nicht ausführbar:</translation>
    </message>
    <message>
        <source>Programm konnte nicht gestartet werden:</source>
        <translation>Programm konnte nicht gestartet werden:</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export nicht möglich</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Beispielprojekte können nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Undo-Punkt wiederherstellen</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Speichern erfolgreich</translation>
    </message>
    <message>
        <source>Der Ordner der Auftragsdatei ist nicht privat:</source>
        <translation>Der Ordner der Auftragsdatei ist nicht privat:</translation>
    </message>
    <message>
        <source>ImportPath ist nicht der Ordner der Auftragsdatei:</source>
        <translation>ImportPath ist nicht der Ordner der Auftragsdatei:</translation>
    </message>
    <message>
        <source>ExportPath ist nicht der Ordner der Auftragsdatei:</source>
        <translation>ExportPath ist nicht der Ordner der Auftragsdatei:</translation>
    </message>
    <message>
        <source>Ungültiger Bildname in der Auftragsdatei:</source>
        <translation>Ungültiger Bildname in der Auftragsdatei:</translation>
    </message>
    <message>
        <source>Ungültiger ExportImage-Name in der Auftragsdatei:</source>
        <translation>Ungültiger ExportImage-Name in der Auftragsdatei:</translation>
    </message>
    <message>
        <source>Die Auftragsdatei ist fehlerhaft:</source>
        <translation>Die Auftragsdatei ist fehlerhaft:</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>wird als 8-Bit .tif gespeichert.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>wird als 8-Bit .png gespeichert.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>wird als 8-Bit .jpg gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>wird als 16-Bit .tiff gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>wird als 16-Bit .png gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>wird als 16-Bit .jp2 gespeichert.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>wird als 16-Bit .ppm gespeichert.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>wird als HDR .hdr gespeichert.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>wird als OpenEXR .exr gespeichert.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>wird als 32-Bit .tif32 gespeichert.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>wird als 32-Bit .pfm gespeichert.</translation>
    </message>
    <message>
        <source>Projekt nicht gespeichert. Speichern?</source>
        <translation>Projekt nicht gespeichert. Speichern?</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Projekt öffnen...</translation>
    </message>
    <message>
        <source>Beispiel laden: rauscharmes Foto</source>
        <translation>Beispiel laden: rauscharmes Foto</translation>
    </message>
    <message>
        <source>Beispiel laden: verrauschtes Foto</source>
        <translation>Beispiel laden: verrauschtes Foto</translation>
    </message>
    <message>
        <source>Beispiel laden: dunkles, stark verrauschtes Foto</source>
        <translation>Beispiel laden: dunkles, stark verrauschtes Foto</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Projekt speichern unter...</translation>
    </message>
    <message>
        <source>Mireval Einzelbild laden...</source>
        <translation>Einzelbild laden...</translation>
    </message>
    <message>
        <source>Belichtungsreihe laden...</source>
        <translation>Belichtungsreihe laden...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Bilddaten-Browser...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Ergebnisbild speichern...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Ergebnisbild drucken...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'orvik'-Produktfamilie.</source>
        <translation>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'orvik'-Produktfamilie.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Ergebnisbild extern öffnen</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Undopunkt setzen</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Undopunkt holen</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Bildsequenz Player</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama Viewer</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tonemapping/Post-Processing</translation>
    </message>
    <message>
        <source>Belichtungsreihe bearbeiten</source>
        <translation>Belichtungsreihe bearbeiten</translation>
    </message>
    <message>
        <source>RAW-Entwicklung mireval...</source>
        <translation>RAW-Entwicklung...</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Mireval Homepage</source>
        <translation>Mireval-Homepage</translation>
    </message>
    <message>
        <source>Für diese Programmversion ist keine Adresse der Homepage hinterlegt.</source>
        <translation>Für diese Programmversion ist keine Adresse der Homepage hinterlegt.</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Bestellen</translation>
    </message>
    <message>
        <source>Mireval updatePage</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Über Mireval...</source>
        <translation>Über Mireval...</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Tastenkürzel...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>RAW-Formate...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Informationsfenster</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>EXIF</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Interface ein/ausblenden</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Stil %1</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Eigener Stil</translation>
    </message>
    <message>
        <source>Fontsize %1</source>
        <translation>Schriftgröße %1</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Addon Informationen</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der 'orvik'-Produktfamilie für die Übertragung.</source>
        <translation>Wählen Sie eine Anwendung der 'orvik'-Produktfamilie für die Übertragung.</translation>
    </message>
    <message>
        <source>Kein Programm konnte die Hilfe anzeigen. Die Hilfe ist die PDF-Datei:</source>
        <translation>Kein Programm konnte die Hilfe anzeigen. Die Hilfe ist die PDF-Datei:</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Belichtungsreihe</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR Algorithmen</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Exif-Informationen</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR-Histogramm</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Mireval Start</source>
        <translation>Mireval-Start</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Ladevorgang abgelehnt</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Projekte...</source>
        <translation>Projekte...</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Stile...</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Addons</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Bildfunktionen</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatisch gespeichertes Projekt</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Ambient</source>
        <translation>Rahmenfarbe: Ambient</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Graukarte</source>
        <translation>Rahmenfarbe: Graukarte</translation>
    </message>
    <message>
        <source>RAW-Modul...</source>
        <translation>RAW-Modul...</translation>
    </message>
    <message>
        <source>Bild zuschneiden...</source>
        <translation>Bild zuschneiden...</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Undo-Speicherplatz</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</translation>
    </message>
    <message>
        <source>HomepageURL MIREVAL NORMAL</source>
        <translation>HomepageURL MIREVAL NORMAL</translation>
    </message>
    <message>
        <source>Homepage URL</source>
        <translation>Homepage URL</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Orderpage URL</source>
        <translation>Orderpage URL</translation>
    </message>
    <message>
        <source>UpdatePage URL</source>
        <translation>UpdatePage URL</translation>
    </message>
    <message>
        <source>UpdatepageURL MIREVAL NORMAL</source>
        <translation>UpdatepageURL MIREVAL NORMAL</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Post-Processing wird berechnet</translation>
    </message>
    <message>
        <source>64-Bit</source>
        <translation>64-Bit</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update-Information</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>Eine neue Version ist verfügbar</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Zum Download bitte den Link anklicken</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>Jpeg 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>Open EXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32 *.tif)</source>
        <translation>TIFF 32-Bit (*.tif32 *.tif)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable Floatmap 32-Bit (*.pfm)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-Bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>Jpeg 16-Bit (*.jp2)</translation>
    </message>
    <message>
        <source>PPM 16-Bit (*.ppm)</source>
        <translation>PPM 16-Bit (*.ppm)</translation>
    </message>
    <message>
        <source>Die Datei %1 existiert bereits. Ersetzen?</source>
        <translation>Die Datei %1 existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>Voreinstellungen kombinieren...</source>
        <translation>Voreinstellungen kombinieren...</translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDROperatorDockWidget mireval</source>
        <translation>HDR-Methoden</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR-Voreinstellungen</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Fertige Kombinationen aus HDR-Methode und Einstellungen</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Glättung der HDR-Methode</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>individuell</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropie, scharf</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropie, normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropie, weich</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropie, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Luminanz-Distanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Luminanz-Distanz, normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Luminanz-Distanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Luminanz-Distanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Farbmix, scharf</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Farbmix, weich</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Farbmix, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Luminanz-Entropie, scharf</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Luminanz-Entropie, weich</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Luminanz-Entropie, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminanz RGB, scharf</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminanz RGB, weich</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminanz RGB, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Lineare Luminanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Lineare Luminanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Lineare Luminanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset logLum scharf</source>
        <translation>Logarithmische Luminanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset logLum weich</source>
        <translation>Logarithmische Luminanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset logLum sehr weich</source>
        <translation>Logarithmische Luminanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset quadLum scharf</source>
        <translation>Quadratische Luminanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset quadLum weich</source>
        <translation>Quadratische Luminanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset quadLum sehr weich</source>
        <translation>Quadratische Luminanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Sat scharf</source>
        <translation>Sättigung, scharf</translation>
    </message>
    <message>
        <source>HDR Preset Sat weich</source>
        <translation>Sättigung, weich</translation>
    </message>
    <message>
        <source>HDR Preset Sat sehr weich</source>
        <translation>Sättigung, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset absDist scharf</source>
        <translation>Absolute Distanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset absDist normal</source>
        <translation>Absolute Distanz, normal</translation>
    </message>
    <message>
        <source>HDR Preset absDist weich</source>
        <translation>Absolute Distanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset absDist sehr weich</source>
        <translation>Absolute Distanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Detail, scharf</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Detail, weich</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Detail, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>RGB-Detail, scharf</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>RGB-Detail, weich</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>RGB-Detail, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>RGB absolute Distanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>RGB absolute Distanz, normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>RGB absolute Distanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>RGB absolute Distanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Maximale Entropie, scharf</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Maximale Entropie, normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Maximale Entropie, weich</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Maximale Entropie, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE scharf</source>
        <translation>Focus-Stacking MSE, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE weich</source>
        <translation>Focus-Stacking MSE, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE sehr weich</source>
        <translation>Focus-Stacking MSE, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE scharf</source>
        <translation>Focus-Stacking MCE, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE weich</source>
        <translation>Focus-Stacking MCE, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE sehr weich</source>
        <translation>Focus-Stacking MCE, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE scharf</source>
        <translation>Focus-Stacking Pyramide MSE, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE weich</source>
        <translation>Focus-Stacking Pyramide MSE, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE sehr weich</source>
        <translation>Focus-Stacking Pyramide MSE, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE scharf</source>
        <translation>Focus-Stacking Pyramide MCE, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE weich</source>
        <translation>Focus-Stacking Pyramide MCE, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE sehr weich</source>
        <translation>Focus-Stacking Pyramide MCE, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB scharf</source>
        <translation>Focus-Stacking RGB, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB weich</source>
        <translation>Focus-Stacking RGB, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB sehr weich</source>
        <translation>Focus-Stacking RGB, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar scharf</source>
        <translation>Focus-Stacking Varianz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar weich</source>
        <translation>Focus-Stacking Varianz, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar sehr weich</source>
        <translation>Focus-Stacking Varianz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin scharf</source>
        <translation>Focus-Stacking linear, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin weich</source>
        <translation>Focus-Stacking linear, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin sehr weich</source>
        <translation>Focus-Stacking linear, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum scharf</source>
        <translation>Focus-Stacking Luminanz, scharf</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum weich</source>
        <translation>Focus-Stacking Luminanz, weich</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum sehr weich</source>
        <translation>Focus-Stacking Luminanz, sehr weich</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian scharf</source>
        <translation>Details entfernen (Median), scharf</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian normal</source>
        <translation>Details entfernen (Median), normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian weich</source>
        <translation>Details entfernen (Median), weich</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM scharf</source>
        <translation>Details hervorheben (Luminanz), scharf</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM normal</source>
        <translation>Details hervorheben (Luminanz), normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM weich</source>
        <translation>Details hervorheben (Luminanz), weich</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>HDR Methode</source>
        <translation>HDR Methode</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Wie die Belichtungen zusammengeführt werden</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Zu einem 32-Bit-HDR-Bild zusammenführen</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Zu einem 64-Bit-HDR-Bild mit größtem Umfang zusammenführen</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Szenario</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Szene: Tageslicht</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Szene: Landschaft</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Szene: blaue Stunde</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Szene: Architektur</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Szene: Innenraum</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Szene: Nachtaufnahme</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Szene: Innen &amp; Außen</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>Die Art der Szene, auf die das Zusammenführen abgestimmt ist</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Diskrete Fusion (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integrale Fusion (Ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>Die Methode des Zusammenführens</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Lokale Geisterbilderkennung</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Bewegte Objekte bereichsweise erkennen</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Art der zu erkennenden Bewegung</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landschaft/Himmel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Straßen/Gebäude</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Menschen/Tiere</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sportwagen/Feuer</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Stärke der Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Kantenschärfe der Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Das Bild als 360°-Panorama behandeln</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Tiefenkarte invertieren</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Nah und fern in der Tiefenkarte tauschen</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Glättung der Tiefenkarte</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation>Wie stark die Tiefenkarte geglättet wird</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Die Tiefenkarte als Bild speichern</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Kompression des HDR-Umfangs</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>Hochkontrast</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Starker Kontrast, wenig Kompression</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Ausgewogener Kontrast und Kompression</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Starke Kompression, weicherer Kontrast</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>Der Umfang des HDR-Bildes</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>Zeigt den Umfang des HDR-Bildes</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>automatische Geisterbildkorrektur aktivieren?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>automatische Geisterbildkorrektur deaktivieren?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>HDR-Dynamik Optimierung</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</translation>
    </message>
    <message>
        <source>Dynamik: nur im Vollbild-Modus</source>
        <translation>Dynamik: nur im Vollbild-Modus</translation>
    </message>
    <message>
        <source>Dynamik:</source>
        <translation>Dynamik:</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export nach Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Abschließen und das Bild an Lightroom übergeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export nach Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Abschließen und das Bild an Photoshop übergeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export nach Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Abschließen und das Bild an Photoshop Elements übergeben</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Abbrechen, ohne das Bild zurückzugeben</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Mittelt alle Belichtungen</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Größe des Bereichs, den jedes Pixel betrachtet</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Halo-Anpassung</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>tooltip Halo Anpassung</source>
        <translation>Verringert helle oder dunkle Säume an Kanten</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Entrauschung</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>tooltip Entrauschung</source>
        <translation>Verringert Rauschen beim Zusammenführen</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Nacht-Tag</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>tooltip Nacht-Tag</source>
        <translation>Bevorzugt dunklere oder hellere Belichtungen</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hart</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Weichheit der Übergänge zwischen Belichtungen</translation>
    </message>
    <message>
        <source>Entropie</source>
        <translation>Entropie</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRentropy</source>
        <translation>Gewichtet jede Belichtung nach ihrem Detail</translation>
    </message>
    <message>
        <source>Luminanz Distanz</source>
        <translation>Luminanz Distanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRdistance</source>
        <translation>Gewichtet jede Belichtung danach, wie gut sie belichtet ist</translation>
    </message>
    <message>
        <source>Farbmix</source>
        <translation>Farbmix</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRrgrbgb</source>
        <translation>Gewichtet jeden Farbkanal für sich</translation>
    </message>
    <message>
        <source>Luminanz Entropie</source>
        <translation>Luminanz Entropie</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRlumentropy</source>
        <translation>Gewichtet nach Helligkeit und Detail</translation>
    </message>
    <message>
        <source>Luminanz RGB</source>
        <translation>Luminanz RGB</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRlumrgb</source>
        <translation>Gewichtet nach der Helligkeit der Farbkanäle</translation>
    </message>
    <message>
        <source>lineare Luminanz</source>
        <translation>lineare Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRlinear</source>
        <translation>Gewichtet linear nach Helligkeit</translation>
    </message>
    <message>
        <source>logarithmische Luminanz</source>
        <translation>logarithmische Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRloglinear</source>
        <translation>Gewichtet logarithmisch nach Helligkeit</translation>
    </message>
    <message>
        <source>quadrische Luminanz</source>
        <translation>quadrische Luminanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRquadriclinear</source>
        <translation>Gewichtet quadratisch nach Helligkeit</translation>
    </message>
    <message>
        <source>Farbsättigung</source>
        <translation>Farbsättigung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRsatlig</source>
        <translation>Gewichtet nach Farbsättigung</translation>
    </message>
    <message>
        <source>absolute Distanz</source>
        <translation>absolute Distanz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRabsdist</source>
        <translation>Gewichtet nach dem Abstand zum Mittelgrau</translation>
    </message>
    <message>
        <source>Focus Stacking MSE</source>
        <translation>Focus Stacking MSE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackmse</source>
        <translation>Nimmt an jeder Stelle das schärfste Bild (mittlerer quadratischer Fehler)</translation>
    </message>
    <message>
        <source>tooltip Focus Radius</source>
        <translation>Größe des Bereichs, dessen Schärfe bewertet wird</translation>
    </message>
    <message>
        <source>Focus Stacking MCE</source>
        <translation>Focus Stacking MCE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackmce</source>
        <translation>Nimmt an jeder Stelle das schärfste Bild (mittlerer Kontrast)</translation>
    </message>
    <message>
        <source>Focus Stacking Pyramid MSE</source>
        <translation>Focus Stacking Pyramid MSE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackpyramidmse</source>
        <translation>Focus-Stacking über mehrere Stufen (mittlerer quadratischer Fehler)</translation>
    </message>
    <message>
        <source>Focus Glättung</source>
        <translation>Focus Glättung</translation>
    </message>
    <message>
        <source>tooltip Focus Glättung</source>
        <translation>Weichheit der Übergänge zwischen scharfen Bereichen</translation>
    </message>
    <message>
        <source>Focus Stacking Pyramid MCE</source>
        <translation>Focus Stacking Pyramid MCE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackpyramidmce</source>
        <translation>Focus-Stacking über mehrere Stufen (mittlerer Kontrast)</translation>
    </message>
    <message>
        <source>Focus Stacking RGB</source>
        <translation>Focus Stacking RGB</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackrgb</source>
        <translation>Focus-Stacking für jeden Farbkanal</translation>
    </message>
    <message>
        <source>Focus Stacking Varianz</source>
        <translation>Focus Stacking Varianz</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackvar</source>
        <translation>Nimmt das Bild mit der höchsten lokalen Varianz</translation>
    </message>
    <message>
        <source>Focus Stacking Lin</source>
        <translation>Focus Stacking Lin</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstacklin</source>
        <translation>Mischt die schärfsten Bilder linear</translation>
    </message>
    <message>
        <source>Focus Stacking Lum</source>
        <translation>Focus Stacking Lum</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstacklum</source>
        <translation>Bewertet die Schärfe nur nach der Helligkeit</translation>
    </message>
</context>
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>Speicherformate</translation>
    </message>
    <message>
        <source>Einstellungen auf Dadazuzuwerte zurücksetzen</source>
        <translation>Einstellungen auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Einstellungen übernehmen und schließen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Schließen, ohne zu übernehmen</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Einstellungen übernehmen</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>Die Änderung wirkt nach einem Neustart des Programms.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Das Abschalten der Sicherheitsabfragen ist gefährlich.</translation>
    </message>
    <message>
        <source>Unzulässiger Export exe Pfad gefunden</source>
        <translation>Unzulässiger Programmpfad für den Export</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Pfad auswählen</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Programm auswählen</translation>
    </message>
    <message>
        <source>Die gewählte Datei ist kein ausführbares Programm:</source>
        <translation>Die gewählte Datei ist kein ausführbares Programm:</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm mireval</source>
        <translation>&lt;p&gt;&lt;b&gt;Programm&lt;/b&gt;: Ordner, Sprache, Grafikkarte, Tooltips und Undo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;&lt;b&gt;Tooltips&lt;/b&gt;: Hilfetexte ein- oder ausschalten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;&lt;b&gt;Undo&lt;/b&gt;: wie viele Undo-Punkte bleiben und ob Projekte sie speichern.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;p&gt;&lt;b&gt;Speicherformate&lt;/b&gt;: Qualität und Kompression gespeicherter Bilder.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Berechnung mireval</source>
        <translation>&lt;p&gt;&lt;b&gt;Berechnung&lt;/b&gt;: Qualität und Geschwindigkeit der Berechnung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;p&gt;&lt;b&gt;Automatik&lt;/b&gt;: was das Programm selbstständig erledigt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>ultra</source>
        <translation>ultra</translation>
    </message>
    <message>
        <source>extrem</source>
        <translation>extrem</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimativ</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Höhere Werte ergeben bessere Ergebnisse, dauern aber länger.</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Berechnungsqualität</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimal</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Qualität der Berechnung: höher ist besser und langsamer</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadrik</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Form des Bereichs, den jedes Pixel betrachtet</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Vorschau der Berechnungsqualität</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Abtastdichte der Berechnung: höher ist feiner und langsamer</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR Optionen</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation>Quadlinear</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Wie die Gewichtungskarten geglättet werden</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Glättungsmodus</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Belichtungskurve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Verschiebt die Belichtungskurve dunkler oder heller</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Vorschau der Belichtungskurve</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tonemapping Optionen</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Anzahl der Verfeinerungsdurchläufe des Tonemappings</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminanzkonvertierung</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Wie Farben in Helligkeit umgerechnet werden</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>SDTV</source>
        <translation>SDTV</translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation>HDTV</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Anteil von Rot an der Helligkeit</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Anteil von Grün an der Helligkeit</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Anteil von Blau an der Helligkeit</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Farbmuster</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>Das Muster als Helligkeit</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Primäre Anzeige</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR-Bild</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tonemapping/Post-Processing</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Welches Bild nach dem Laden zuerst gezeigt wird</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>Erste Bildanzeige:</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Sicherheitsabfragen immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Vor dem Löschen oder Zurücksetzen nachfragen</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Sicherheitsabfragen</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>automatische Undo-Punkte</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>automatischen Undo-Punkt vor der RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Vor dem Öffnen des RAW-Fensters einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>automatischen Undo-Punkt vor dem HDR-Painter</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Vor dem HDR-Malen einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Vor der Sensorfleckenkorrektur einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>automatischen Undo-Punkt vor dem selektiven Zeichnen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Vor dem selektiven Zeichnen einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Bildvorbereitung bei Import anzeigen</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Beim Laden von Bildern das Vorbereitungsfenster zeigen</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Bilddatenbrowser / Stapelverarbeitung</source>
        <translation>Bilddatenbrowser / Stapelverarbeitung</translation>
    </message>
    <message>
        <source>den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten</source>
        <translation>den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten</translation>
    </message>
    <message>
        <source>Tooltip BatchAutoLoad CheckBox</source>
        <translation>Der Bilddatenbrowser startet im zuletzt genutzten Ordner</translation>
    </message>
    <message>
        <source>im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren</source>
        <translation>im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren</translation>
    </message>
    <message>
        <source>Tooltip BatchRecursive CheckBox</source>
        <translation>Der Bilddatenbrowser durchsucht auch Unterordner</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Achtung: Abtastdichte Stufe 5</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Achtung: Abtastdichte Stufe 6</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Belichtungsreihen</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Ergebnisbilder</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Ordner, in dem Projekte gespeichert werden</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Ordner, aus dem Belichtungsreihen geladen werden</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Ordner, aus dem Einzelbilder geladen werden</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Ordner, in dem Ergebnisbilder gespeichert werden</translation>
    </message>
    <message>
        <source>Dadazuzupfade</source>
        <translation>Standardordner</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma Optionen</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma für Fließkomma-Bilder</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>HDR-Gamma in der Bildanzeige</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Das Bild mit dem HDR-Gamma anzeigen</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR Gamma-Wert</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Wird nur bei Fließkomma-Bildformaten genutzt.</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>English (UK)</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>English (US)</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Anzeigesprache</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Erfordert einen Neustart des Programms.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>GPU-Beschleunigung</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>OpenCL verwenden</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Mit OpenCL auf der Grafikkarte rechnen</translation>
    </message>
    <message>
        <source>OpenCL nicht verfügbar</source>
        <translation>OpenCL nicht verfügbar</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Tooltips anzeigen</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Hilfetexte über den Bedienelementen anzeigen</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Kompression der Projektdateien: höher ist kleiner und langsamer</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Undo Stufen in Projekten speichern</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Projekte behalten ihre Undo-Punkte</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Undo-Speicherung</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Größte Anzahl gehaltener Undo-Punkte</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Speicherplatz, der für Undo-Punkte frei bleiben muss</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>maximale Undo-Stufen</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>minimal freier Speicherplatz</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Vorschaugröße</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 Pixel</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Vorschau in der eigenen Größe des Bildes</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Kleinere Vorschau für schnellere Berechnung</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Größe der Vorschau in Megapixeln</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>Megapixel</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Vorschaugröße</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>Externe Programme</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Exportformat:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-Bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>Jpeg 8-Bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-Bit (*.tiff)</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>Dateiformat für die Übergabe an andere Programme</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Exportdateien im Originalpfad speichern</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Exportierte Dateien kommen in den Ordner des Originalbildes</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>Datei-Prefix:</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Text vor dem Dateinamen</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>Datei-Suffix:</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Text nach dem Dateinamen</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Bildbearbeiter</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Bildbearbeiter CS6</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Bildbearbeiter LR4</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Bildbearbeiter ELE11</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Programm, das das Ergebnisbild öffnet</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>Jpeg</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>kleine Datei</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>JPEG-Qualität: höher ist besser und größer</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimiertes Jpeg</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Kleinere Dateien bei gleicher Qualität</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Progressive Jpeg speichern</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Das Bild baut sich beim Laden schrittweise auf</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>Tiff</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>nicht komprimiert</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>Packbits</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation>Kompression von TIFF-Dateien</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>Png</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>Kompression von PNG-Dateien</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Das Bild baut sich beim Laden schrittweise auf</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden:</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden:</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama Viewer</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Zur Ausgangsansicht zurückkehren</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Senkrechte Mausbewegung umkehren</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Waagerechte Mausbewegung umkehren</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Automatisch drehen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Das Panorama selbstständig drehen</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Den Panorama-Viewer schließen</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>Pipette</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Die Position im Bild wählen</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Kurve kopieren</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Kurve einfügen</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Kurve in eine Datei speichern</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Kurve aus einer Datei laden</translation>
    </message>
    <message>
        <source>eSplGradation custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Überbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Unterbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Spreizen</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Stark komprimieren</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Stark spreizen</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Helles Licht</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Tiefe Schatten</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Kunstwerk</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Invertiert</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Konstant niedrig</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Extreme abschneiden</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Lichter schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Lichter und Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Zentriert</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Doppelte Stärke</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Kubisch</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euklidisch</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Überblenden</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Ausschluss</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Invers addieren</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Negativ multiplizieren</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Weiches Licht</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hartes Licht</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Lineares Licht</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Strahlendes Licht</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Lichtpunkt</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Farbig abwedeln</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Farbig nachbelichten</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear abwedeln</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear nachbelichten</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflektieren</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Farbe expandieren</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Farbe komprimieren</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Harte Mischung</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Quadratische Division</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Geometrien einfügen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Alle Geometrien löschen</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Sollen alle Geometrien für diesen Effekt entfernt werden?</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Mittelwert</source>
        <translation>Entrauschung für alle Farben</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB weiss</source>
        <translation>Entrauschung für neutrale Töne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB rot</source>
        <translation>Entrauschung für Rottöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB orange</source>
        <translation>Entrauschung für Orangetöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB gelb</source>
        <translation>Entrauschung für Gelbtöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB grun</source>
        <translation>Entrauschung für Grüntöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB cyan</source>
        <translation>Entrauschung für Cyantöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB blau</source>
        <translation>Entrauschung für Blautöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB violett</source>
        <translation>Entrauschung für Violetttöne</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Auge</source>
        <translation>Zeigen, welche Farben betroffen sind</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowRGB</source>
        <translation>Das Farbbild anzeigen</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowLum</source>
        <translation>Nur die Helligkeit anzeigen</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowColormap</source>
        <translation>Das Rauschen als Farbkarte anzeigen</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowRed</source>
        <translation>Den Rotkanal anzeigen</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowGreen</source>
        <translation>Den Grünkanal anzeigen</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowBlue</source>
        <translation>Den Blaukanal anzeigen</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowDifference</source>
        <translation>Zeigen, was die Entrauschung entfernt</translation>
    </message>
    <message>
        <source>Rauschverhalten</source>
        <translation>Rauschverhalten</translation>
    </message>
    <message>
        <source>tooltip Rauschverhalten</source>
        <translation>Wie körnig oder gleichmäßig das Rauschen ist</translation>
    </message>
    <message>
        <source>ISO-Wert der Aufnahme</source>
        <translation>ISO-Wert der Aufnahme</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Quellbild-Rauschen:</source>
        <translation>Quellbild-Rauschen:</translation>
    </message>
    <message>
        <source>Ergebnisbild-Rauschen:</source>
        <translation>Ergebnisbild-Rauschen:</translation>
    </message>
    <message>
        <source>tooltip Messbereiche anzeigen</source>
        <translation>Die Bereiche zeigen, in denen das Rauschen gemessen wird</translation>
    </message>
    <message>
        <source>tooltip optimales Preset auswählen</source>
        <translation>Die besten Einstellungen für dieses Rauschen wählen</translation>
    </message>
    <message>
        <source>tooltip schärfen Preset auswählen</source>
        <translation>Einstellungen wählen, die mehr Schärfe erhalten</translation>
    </message>
    <message>
        <source>tooltip Customize auswählen</source>
        <translation>Die Entrauschung selbst einstellen</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>homogen</source>
        <translation>homogen</translation>
    </message>
    <message>
        <source>körnig</source>
        <translation>körnig</translation>
    </message>
    <message>
        <source>tooltip DeNoise AutoLevel1</source>
        <translation>Leichte automatische Entrauschung</translation>
    </message>
    <message>
        <source>tooltip DeNoise AutoLevel2</source>
        <translation>Mittlere automatische Entrauschung</translation>
    </message>
    <message>
        <source>tooltip DeNoise AutoLevel3</source>
        <translation>Starke automatische Entrauschung</translation>
    </message>
    <message>
        <source>Quellbild-Farbrauschen:</source>
        <translation>Quellbild-Farbrauschen:</translation>
    </message>
    <message>
        <source>tooltip Quellbid-Farbrauschen</source>
        <translation>Im Quellbild gemessenes Farbrauschen</translation>
    </message>
    <message>
        <source>Entrauschungs-Farbraum</source>
        <translation>Entrauschungs-Farbraum</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Differenz-Kontrast</source>
        <translation>Differenz-Kontrast</translation>
    </message>
    <message>
        <source>tooltip DeNoiseChannelDifference Slider</source>
        <translation>Kontrast der Differenzanzeige</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>&gt; 60000</source>
        <translation>&gt; 60000</translation>
    </message>
    <message>
        <source>Finalisieren</source>
        <translation>Finalisieren</translation>
    </message>
    <message>
        <source>Experte</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Entrauschung anwenden und abschließen</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Alle Einstellungen zeigen</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>gewählte Filter</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>Die auf das Bild angewandten Filter, der Reihe nach</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panorama-Modus</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-Processing Filter</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget mireval VERSION_NORMAL</source>
        <translation>Post-Processing</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Vergrößerte Ansicht des Bildes</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Layer Effekt: </translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Operator entfernen</translation>
    </message>
    <message>
        <source>Soll der Operator "%1" aus der Liste entfernt werden?</source>
        <translation>Soll der Operator "%1" aus der Liste entfernt werden?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Alle Operatoren entfernen</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Sollen alle Operatoren aus der Liste entfernt werden?</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tonemapping</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Filter, die dem Bild hinzugefügt werden können</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Filter nach Namen durchsuchen</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export nach Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Abschließen und das Bild an Lightroom übergeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export nach Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Abschließen und das Bild an Photoshop übergeben</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export nach Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Abschließen und das Bild an Photoshop Elements übergeben</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Abbrechen, ohne das Bild zurückzugeben</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Kratzer/Sensorverunreinigungen</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Korrekturfenster Öffnen</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Öffnet das Korrekturfenster für Kratzer und Sensorflecken.</translation>
    </message>
    <message>
        <source>Stencil an/aus</source>
        <translation>Stencil an/aus</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Schaltet die Korrekturen ein oder aus.</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>keine Parameter verfügbar</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Deckkraft der Ebene des Filters</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt Browser</source>
        <translation>Zeigt den Filter in jedem Ebenenmodus nebeneinander; ein Doppelklick wählt einen aus</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Den Filter auf Formen beschränken</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Die Formen kopieren</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Kopierte Formen einfügen</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Die Formen entfernen</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Eine Textur wählen</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Voreinstellungen kombinieren</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Erste Voreinstellung</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Zweite Voreinstellung</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Die kombinierte Voreinstellung</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Die erste Voreinstellung wählen</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Die zweite Voreinstellung wählen</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Kombinieren</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Kombinieren ausführen</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Kombinieren abbrechen</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>Reiht die Filter beider Voreinstellungen zu einer neuen Voreinstellung aneinander.</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden.</source>
        <translation>Die Datei "%1" konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Die kombinierte Voreinstellung enthält keine Filter.</source>
        <translation>Die kombinierte Voreinstellung enthält keine Filter.</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Favourit</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Voreinstellung speichern</source>
        <translation>Voreinstellung speichern</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden.</source>
        <translation>Die Datei "%1" konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Voreinstellung kopieren</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Vergeben Sie einen Namen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Vergeben Sie einen neuen Namen:</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Voreinstellung zurücksetzen</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich zurückgesetzt werden?</source>
        <translation>Soll die Voreinstellung "%1" wirklich zurückgesetzt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich gelöscht werden?</source>
        <translation>Soll die Voreinstellung "%1" wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Favoriten</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Eine Voreinstellung braucht einen Namen.</source>
        <translation>Eine Voreinstellung braucht einen Namen.</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Prozentual</source>
        <translation>Prozentual</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>Keine Post-Processing-Voreinstellungen gefunden! Bitte installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Voreinstellungen: ein Klick wendet sie an</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget mireval</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetImportExport</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Vorschaumodus?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Soll die Galerie in der Vorschaugröße erzeugt werden?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Speicherpfad auswählen</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Berechnung abbrechen?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Soll die Berechnung der Galerie wirklich abgebrochen werden?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>erstellt mit</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Leere Auswahl</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>Aktuell sind keine Voreinstellungen ausgewählt</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Viele Bilder zur Berechnung</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Presets importieren</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Importierte Presets:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Bereits vorhandene Presets:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Inkompatible Presets:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Fehlerhafte Presets:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Zu Addons gehörende Presets:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset-Import</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MeinPreset</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Preset exportieren</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden: %2</source>
        <translation>Die Datei "%1" konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden.</source>
        <translation>Die Datei "%1" konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht gelöscht werden.</source>
        <translation>Die Datei "%1" konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Jpg</source>
        <translation>Jpg</translation>
    </message>
    <message>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Favouriten</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Preset Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Tooltip Preset Import</source>
        <translation>Voreinstellungen aus einer Datei importieren</translation>
    </message>
    <message>
        <source>Tooltip Shop</source>
        <translation>Weitere Voreinstellungen</translation>
    </message>
    <message>
        <source>Preset Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Tooltip Preset Export</source>
        <translation>Die Voreinstellungen in eine Datei exportieren</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Voreinstellungen nach Namen durchsuchen</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Nur Voreinstellungen einer Art anzeigen</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>Eigene Suche</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>Alle Tags</translation>
    </message>
    <message>
        <source>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden. Sie wurde aus der Kopie im Projekt als Benutzer-Voreinstellung "%2" wiederhergestellt.</source>
        <translation>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden. Sie wurde aus der Kopie im Projekt als Benutzer-Voreinstellung "%2" wiederhergestellt.</translation>
    </message>
    <message>
        <source>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden (etwa, weil ihr Addon entfernt wurde). Das Bild sieht daher anders aus als beim Speichern.</source>
        <translation>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden (etwa, weil ihr Addon entfernt wurde). Das Bild sieht daher anders aus als beim Speichern.</translation>
    </message>
    <message>
        <source>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden und konnte nicht als Benutzer-Voreinstellung wiederhergestellt werden: Die Datei %2 konnte nicht geschrieben werden (%3). Das Projekt behält seine Kopie der Voreinstellung, auch beim Speichern, und stellt sie beim nächsten Öffnen wieder her.</source>
        <translation>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden und konnte nicht als Benutzer-Voreinstellung wiederhergestellt werden: Die Datei %2 konnte nicht geschrieben werden (%3). Das Projekt behält seine Kopie der Voreinstellung, auch beim Speichern, und stellt sie beim nächsten Öffnen wieder her.</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>Es ist ein Fehler aufgetreten: Protokoll ansehen oder fortfahren</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>automatisch</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Kerzenschein</translation>
    </message>
    <message>
        <source>Glühbirne 60 Watt</source>
        <translation>Glühbirne 60 Watt</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Glühbirne 100 Watt</translation>
    </message>
    <message>
        <source>Glühbirne 200 Watt</source>
        <translation>Glühbirne 200 Watt</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogenlampe</translation>
    </message>
    <message>
        <source>Leuchtstofflampe</source>
        <translation>Leuchtstofflampe</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morgen-/Abendsonne</translation>
    </message>
    <message>
        <source>Vor-/Nachmittagssonne</source>
        <translation>Vor-/Nachmittagssonne</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Mittagssonne</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>bedeckter Himmel</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blauer Himmel (Schatten)</translation>
    </message>
    <message>
        <source>nördliches Himmelslicht</source>
        <translation>nördliches Himmelslicht</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>Weißabgleich der RAW-Bilder</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Das Licht wählen, in dem das Bild aufgenommen wurde</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Farbtemperatur in Kelvin</translation>
    </message>
    <message>
        <source>RAW-Entwicklung mireval</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Die Art des Motivs: stimmt die Entwicklung ab</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Nachtaufnahme</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Alte Gewölbe und Kirchen</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Innenaufnahme</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Pflanzen</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Gewässer</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Makroaufnahme</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Größe des entwickelten Bildes</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Skalierung in Prozent</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Wie das Bild skaliert wird</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>B-Spline erster Ordnung</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>kubischer B-Spline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>kubisch</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>O-Spline</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>Sinc-Filter</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Farbraum des entwickelten Bildes</translation>
    </message>
    <message>
        <source>Colorspace sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Colorspace Adobe RGB</source>
        <translation>Adobe RGB</translation>
    </message>
    <message>
        <source>Colorspace ProPhoto RGB</source>
        <translation>ProPhoto RGB</translation>
    </message>
    <message>
        <source>Colorspace Apple RGB</source>
        <translation>Apple RGB</translation>
    </message>
    <message>
        <source>Colorspace Best RGB</source>
        <translation>Best RGB</translation>
    </message>
    <message>
        <source>Colorspace Wide Gamut RGB</source>
        <translation>Wide Gamut RGB</translation>
    </message>
    <message>
        <source>Colorspace Colormatch RGB</source>
        <translation>ColorMatch RGB</translation>
    </message>
    <message>
        <source>Colorspace NTSC RGB</source>
        <translation>NTSC RGB</translation>
    </message>
    <message>
        <source>Colorspace PAL/SECAM RGB</source>
        <translation>PAL/SECAM RGB</translation>
    </message>
    <message>
        <source>Colorspace Beta RGB</source>
        <translation>Beta RGB</translation>
    </message>
    <message>
        <source>Colorspace Bruce RGB</source>
        <translation>Bruce RGB</translation>
    </message>
    <message>
        <source>Colorspace CIE RGB</source>
        <translation>CIE RGB</translation>
    </message>
    <message>
        <source>Colorspace Don RGB 4</source>
        <translation>Don RGB 4</translation>
    </message>
    <message>
        <source>Colorspace ECI RGB</source>
        <translation>ECI RGB</translation>
    </message>
    <message>
        <source>Colorspace Ekta Space PS5</source>
        <translation>Ekta Space PS5</translation>
    </message>
    <message>
        <source>Colorspace SMPTE-C RGB</source>
        <translation>SMPTE-C RGB</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>RAW Farbraum</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>RAW-Optionen</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Optionen der RAW-Entwicklung</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>automatisch optimieren</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>Das Programm gute Einstellungen wählen lassen</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>automatische Drehung</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Das Bild so aufrichten, wie die Kamera es vermerkt hat</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Entrauschung</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Qualität normal</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>Qualität hoch</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Qualität ultra</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Normale Entrauschung, schnell</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Bessere Entrauschung, langsamer</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Beste Entrauschung, am langsamsten</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Von der Entrauschung erhaltene Schärfe</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>dunkle Bilder stärker entrauschen</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Stärkere Entrauschung für dunklere Belichtungen</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Hotpixel korrigieren</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Einzelne helle Sensorpixel entfernen</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Optimierung der Belichtung</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Optimierung der Belichtung</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Belichtung optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Die Belichtung der Bilder ausgleichen</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>dunkle Bereiche farblich optimieren</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Sauberere Farben in dunklen Bereichen</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Details in Lichtern extrahieren</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Zeichnung in hellen Bereichen zurückholen</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>original Sensordaten verwenden (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Aus den unbearbeiteten Sensordaten entwickeln</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Ausrichtung der Belichtungen</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Schnelle Qualität</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Schnelle Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Normale Ausrichtung</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Genaue Ausrichtung, langsamer</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Genaueste Ausrichtung, am langsamsten</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>automatischer Beschnitt ausgerichteter Bilder</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Die Ränder abschneiden, die die Ausrichtung leer lässt</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Artefakte der Ausrichtung verringern</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>Keine Interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>Lineare Interpolation</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>Quadratische Interpolation</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>Kubische Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>Quadratische S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>Kubische S-Kurven-Interpolation</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Verschiebung korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Kamerabewegung zwischen den Aufnahmen korrigieren</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Kamerarotation korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Kameradrehung zwischen den Aufnahmen korrigieren</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Kamerazoom korrigieren</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Bewegung/ Scherung/ Drehung korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Örtliche Bewegung und Scherung korrigieren</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Mikrodetails korrigieren</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Die feinsten Details ausrichten</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Genauigkeit der Ausrichtung</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Suchradius</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Wie weit die Ausrichtung sucht</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>genetischen Algorithmus verwenden</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Langsamere Suche, die schwierige Ausrichtungen findet</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Lokale Geisterbilderkennung</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Bewegte Objekte bereichsweise erkennen</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Art der zu erkennenden Bewegung</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landschaft/Himmel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Straßen/Gebäude</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Menschen/Tiere</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sportwagen/Feuer</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Stärke der Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Kantenschärfe der Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Das Bild als 360°-Panorama behandeln</translation>
    </message>
    <message>
        <source>RAW auf Dadazuzuwerte zurücksetzen</source>
        <translation>Auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Fenster immer anzeigen</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Dieses Fenster bei jedem Laden von Bildern zeigen</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Die Bilder mit diesen Einstellungen entwickeln</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow mireval Topic</source>
        <translation>Bilder vorbereiten</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow mireval VERSION_NORMAL</source>
        <translation>RAW-Entwicklung</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>RAW-Formate</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>Die Kameras eines Herstellers zeigen</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>alle Hersteller</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>im Browser öffnen</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Diese Liste im Webbrowser öffnen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Die Liste schließen</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Unterstützte RAW-Formate</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Suchfilter</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden: %2</source>
        <translation>Die Datei "%1" konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRShortcutWindow</name>
    <message>
        <source>Category [Menu]</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Ergebnisbild speichern</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Ergebnisbild extern öffnen</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>[Menu]timelineWindowAct</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-Processing</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>[Menu]showExifAct</source>
        <translation>EXIF-Daten anzeigen</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Histogramm anzeigen</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Interface ein-/ausblenden</translation>
    </message>
    <message>
        <source>[Menu]frameColorAct</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Belichtungsreihe laden</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Belichtungsreihe exportieren</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Zum letzten Undo-Punkt zurück</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Lupe feststellen</translation>
    </message>
    <message>
        <source>Category [GeometryPainter]</source>
        <translation>Geometrie-Zeichner</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveLeft</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveRight</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveUp</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveDown</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>[GeometryPainter]selectPrevious</source>
        <translation>Vorherige Form auswählen</translation>
    </message>
    <message>
        <source>[GeometryPainter]selectNext</source>
        <translation>Nächste Form auswählen</translation>
    </message>
    <message>
        <source>[GeometryPainter]deleteSelected</source>
        <translation>Ausgewählte Form löschen</translation>
    </message>
    <message>
        <source>[GeometryPainter]displayNone</source>
        <translation>Keine Formen anzeigen</translation>
    </message>
    <message>
        <source>[GeometryPainter]displaySelected</source>
        <translation>Ausgewählte Form anzeigen</translation>
    </message>
    <message>
        <source>[GeometryPainter]displayAll</source>
        <translation>Alle Formen anzeigen</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>im Browser öffnen</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Öffnet diese Übersicht im Webbrowser</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Übersicht schließen</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Pfeil hoch</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Pfeil runter</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>Statistic Window Title</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Die Statistik schließen</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Interface Stil anpassen</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Stil anpassen</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Klicken oder ziehen, um die Farbe zu wählen</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>Die gewählte Farbe</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>helles Design</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>rundes Design</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Zeigt das helle Farbfeld</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Zeichnet umrandete, runde Bedienelemente</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Gewählten Stil übernehmen</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Schließen, ohne den Stil zu ändern</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>Undo-Eintrag</source>
        <translation>Undo-Eintrag</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>Undo-Einträge</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>verfügbar</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Zu diesem Punkt zurückkehren</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Diesen Punkt löschen</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Löschen eines Undo-Punktes</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Soll dieser Undo-Punkt wirklich gelöscht werden?</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>hinzufügen</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Fenster immer anzeigen</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Dieses Fenster bei jedem Start zeigen</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Willkommensfenster schließen</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Bilddatei übersteigt die maximale Bildgröße des Programms von %1 Megapixeln.</source>
        <translation>Bilddatei übersteigt die maximale Bildgröße des Programms von %1 Megapixeln.</translation>
    </message>
    <message>
        <source>Das Bild mit %1 x %2 Pixeln übersteigt die maximale Bildgröße des Programms von %3 Megapixeln und wurde auf %4 x %5 Pixel verkleinert.</source>
        <translation>Das Bild mit %1 x %2 Pixeln übersteigt die maximale Bildgröße des Programms von %3 Megapixeln und wurde auf %4 x %5 Pixel verkleinert.</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>Die Bilddatei konnte nicht neu geladen werden</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>Die neu geladene Bilddatei hat nicht die passene Auflösung</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Hotpixel werden entfernt</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>dunkle Bereiche werden optimiert</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Weißabgleich wird berechnet</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Entrauschen wird berechnet</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Es steht nicht genug Arbeitsspeicher zur Verfügung.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</translation>
    </message>
    <message>
        <source>Exif - main info</source>
        <translation>Exif - Hauptinformationen</translation>
    </message>
    <message>
        <source>Exif - advanced info</source>
        <translation>Exif - erweiterte Informationen</translation>
    </message>
    <message>
        <source>Exif interoperability</source>
        <translation>Exif-Interoperabilität</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Tonemapping Fattal</source>
        <translation>Tonemapping (Gradient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMfattal</source>
        <translation>Komprimiert den Umfang durch Dämpfen starker Gradienten</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>klein</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>groß</translation>
    </message>
    <message>
        <source>tooltip TM Radius</source>
        <translation>Größe des Bereichs, den jedes Pixel betrachtet</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>niedrig</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>tooltip TM Intensität</source>
        <translation>Stärke des Tonemappings</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Lichtkompression</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>gering</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>stark</translation>
    </message>
    <message>
        <source>tooltip TM Lichtkompression</source>
        <translation>Wie stark die Lichter komprimiert werden</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Makrodetail</translation>
    </message>
    <message>
        <source>tooltip TM Makrodetail</source>
        <translation>Kontrast großer Strukturen</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Mikrodetail</translation>
    </message>
    <message>
        <source>tooltip TM Mikrodetail</source>
        <translation>Kontrast feiner Strukturen</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Maskierung</translation>
    </message>
    <message>
        <source>tooltip TM Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>Wie die Ebene des Filters mit dem Bild darunter verrechnet wird</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Den Filter auf gezeichnete Formen beschränken</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert</source>
        <translation>Tonemapping (Mittelwert)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeanlog</source>
        <translation>Tonemapping über den logarithmischen Mittelwert</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Exponent</source>
        <translation>Tonemapping (Mittelwert-Exponent)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeanexp</source>
        <translation>Tonemapping über einen exponentiellen Mittelwert</translation>
    </message>
    <message>
        <source>Tonemapping Sigmoid</source>
        <translation>Tonemapping (Sigmoid)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMsigmoid</source>
        <translation>Tonemapping mit einer S-förmigen Kurve</translation>
    </message>
    <message>
        <source>Tonemapping Surreal</source>
        <translation>Tonemapping (Surreal)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeandiff</source>
        <translation>Starkes lokales Tonemapping für einen surrealen Look</translation>
    </message>
    <message>
        <source>Tonemapping Quotient</source>
        <translation>Tonemapping (Quotient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeanlin</source>
        <translation>Tonemapping über das Verhältnis zum lokalen Mittelwert</translation>
    </message>
    <message>
        <source>Tonemapping Gradient-Luminanz</source>
        <translation>Tonemapping (Gradient-Luminanz)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMgradlum</source>
        <translation>Tonemapping, das Helligkeitsgradienten folgt</translation>
    </message>
    <message>
        <source>Tonemapping Konstanter Gradient</source>
        <translation>Tonemapping (konstanter Gradient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMconstgradlum</source>
        <translation>Tonemapping mit gleichmäßigen Gradienten</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Gradient</source>
        <translation>Tonemapping (Mittelwert-Gradient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMlummeangrad</source>
        <translation>Tonemapping über den mittleren Gradienten</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Entrauschen Farbwolken</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Entfernt farbige Wolken aus dem Rauschen</translation>
    </message>
    <message>
        <source>tooltip EH ColorClouds Radius</source>
        <translation>Größe der Wolken</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>tooltip EH ColorClouds Stärke</source>
        <translation>Stärke der Entfernung</translation>
    </message>
    <message>
        <source>tooltip EH ColorClouds Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Entrauschen (Lücken füllen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Füllt verrauschte Pixel aus ihren Nachbarn</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Grenze</source>
        <translation>Wie stark ein Pixel abweichen muss, um als Rauschen zu gelten</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Iteration</source>
        <translation>Anzahl der Durchgänge</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Soften</source>
        <translation>Weichheit der Füllung</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Verbirgt Stufen in weichen Verläufen</translation>
    </message>
    <message>
        <source>tooltip EH DitherFS Intensität</source>
        <translation>Stärke des Dithers</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Entrauschen (Farbe)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Entfernt Farbrauschen</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseColor Radius</source>
        <translation>Größe des geglätteten Bereichs</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseColor Intensität</source>
        <translation>Stärke der Entfernung</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseColor Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Entrauschen (Flächen glätten)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Glättet gleichmäßige Flächen wie Himmel</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseFlatten Radius</source>
        <translation>Größe des geglätteten Bereichs</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseFlatten Intensität</source>
        <translation>Stärke der Glättung</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseFlatten Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Entrauschen (Banding)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Entfernt Streifen durch Sensor-Banding</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseBanding Radius</source>
        <translation>Breite der Streifen</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseBanding Intensität</source>
        <translation>Stärke der Entfernung</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseBanding Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Entrauschen (weichzeichnen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Macht Rauschen weicher und erhält Konturen</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Radius</source>
        <translation>Größe des geglätteten Bereichs</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Konturen</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>wenige</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>viele</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Konturen</source>
        <translation>Wie viele Konturen erhalten bleiben</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Stärke</source>
        <translation>Stärke der Glättung</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Qualität</source>
        <translation>Qualität: höher ist besser und langsamer</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Schärfen Luminanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Schärft die Helligkeit, ohne die Farben zu verändern</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Stärke</source>
        <translation>Stärke der Schärfung</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Qualität</source>
        <translation>Qualität: höher ist besser und langsamer</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Entrauschen (Median)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Entfernt Rauschen mit einem Medianfilter</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>scharf</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>weich</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Schärfe</source>
        <translation>Erhaltene Schärfe</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Entrauschen Luminanz (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Entfernt Helligkeitsrauschen und erhält Details</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Qualität</source>
        <translation>Qualität: höher ist besser und langsamer</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Entrauschen Luminanz (HD, wiederholt)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Entfernt Helligkeitsrauschen in mehreren Durchgängen</translation>
    </message>
    <message>
        <source>200</source>
        <translation>200</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Iterationen</source>
        <translation>Anzahl der Durchgänge</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Weiche Details</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Hebt Details sanft hervor</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hart</translation>
    </message>
    <message>
        <source>tooltip LI SoftDetail Glättung</source>
        <translation>Weichheit der Details</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>tooltip LI SoftDetail Details</source>
        <translation>Stärke der Details</translation>
    </message>
    <message>
        <source>tooltip LI SoftDetail Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Helligkeit, Kontrast, Gamma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Grundlegende Helligkeit, Kontrast und Gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Helligkeit</source>
        <translation>Gesamthelligkeit</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Kontrast</source>
        <translation>Gesamtkontrast</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gammakorrektur</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>geringer</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>stärker</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Gamma Korrektur</source>
        <translation>Helligkeit der Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Licht/Schatten anpassen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Passt Lichter und Schatten getrennt an</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Lichter abschneiden</translation>
    </message>
    <message>
        <source>50% grau</source>
        <translation>50% grau</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Lichter abschneiden</source>
        <translation>Welche hellen Töne weiß werden</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Schatten abschneiden</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Schatten abschneiden</source>
        <translation>Welche dunklen Töne schwarz werden</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Lichter anpassen</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>dunkler</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>heller</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Lichter anpassen</source>
        <translation>Helligkeit der Lichter</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Schatten anpassen</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Schatten anpassen</source>
        <translation>Helligkeit der Schatten</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>manueller Schwarz/Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>Setzt Schwarz- und Weißpunkt von Hand</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Schwarzpunkt</translation>
    </message>
    <message>
        <source>tooltip LI manualbwpoint Schwarzpunkt</source>
        <translation>Welcher Ton zu reinem Schwarz wird</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>tooltip LI manualbwpoint Weißpunkt</source>
        <translation>Welcher Ton zu reinem Weiß wird</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Gradationskurve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Verändert die Töne mit einer Kurve</translation>
    </message>
    <message>
        <source>tooltip LI Gradation spline</source>
        <translation>Die Punkte ziehen, um die Kurve zu formen</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Tonwerte justieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Passt acht Helligkeitsbereiche einzeln an</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>tiefe Schatten</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance tiefe Schatten</source>
        <translation>Helligkeit der tiefen Schatten</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance Schatten</source>
        <translation>Helligkeit der Schatten</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>helle Schatten</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance helle Schatten</source>
        <translation>Helligkeit der hellen Schatten</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>dunkle Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance dunkle Mitteltöne</source>
        <translation>Helligkeit der dunklen Mitteltöne</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>helle Mitteltöne</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance helle Mitteltöne</source>
        <translation>Helligkeit der hellen Mitteltöne</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>dunkle Lichter</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance dunkle Lichter</source>
        <translation>Helligkeit der dunklen Lichter</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance Lichter</source>
        <translation>Helligkeit der Lichter</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>helle Lichter</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance helle Lichter</source>
        <translation>Helligkeit der hellsten Lichter</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Körnung hinzufügen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Fügt Filmkorn hinzu</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>tooltip LI AddGrain Körnung</source>
        <translation>Menge des Korns</translation>
    </message>
    <message>
        <source>tooltip LI AddGrain Glättung</source>
        <translation>Weichheit des Korns</translation>
    </message>
    <message>
        <source>tooltip LI AddGrain Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Lokaler Kontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Erhöht den Kontrast benachbarter Bereiche</translation>
    </message>
    <message>
        <source>tooltip LI LocalContrast Radius</source>
        <translation>Größe der verglichenen Bereiche</translation>
    </message>
    <message>
        <source>tooltip LI LocalContrast Stärke</source>
        <translation>Stärke des lokalen Kontrasts</translation>
    </message>
    <message>
        <source>tooltip LI LocalContrast Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Weicher Kontrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Erhöht den Kontrast sanft</translation>
    </message>
    <message>
        <source>tooltip LI SoftContrast Glättung</source>
        <translation>Weichheit des Kontrasts</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>tooltip LI SoftContrast Stärke</source>
        <translation>Stärke des Kontrasts</translation>
    </message>
    <message>
        <source>tooltip LI SoftContrast Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Chrominanz ausgleichen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Gleicht ungleichmäßige Farben aus</translation>
    </message>
    <message>
        <source>tooltip CO BalanceChroma Stärke</source>
        <translation>Stärke des Ausgleichs</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>tooltip CO BalanceChroma Iterationen</source>
        <translation>Anzahl der Durchgänge</translation>
    </message>
    <message>
        <source>tooltip CO BalanceChroma Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>chromatische Aberrationen korrigieren</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>Entfernt farbige Säume an Kanten</translation>
    </message>
    <message>
        <source>tooltip CO ChromaticAberration Radius</source>
        <translation>Breite der Säume</translation>
    </message>
    <message>
        <source>tooltip CO ChromaticAberration Schärfe</source>
        <translation>Schärfe der Korrektur</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Farbleuchtkraft</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Macht Farben kräftiger oder schwächer</translation>
    </message>
    <message>
        <source>tooltip CO ColorIntensity Stärke</source>
        <translation>Stärke der Farben</translation>
    </message>
    <message>
        <source>tooltip CO ColorIntensity Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Macht das Bild kühler oder wärmer</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>kalt</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip CO ColorTemperature Temperatur</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>tooltip CO ColorTemperature Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Farbton, Sättigung, Belichtung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Verändert Farbton, Sättigung und Belichtung</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>links drehen</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>rechts drehen</translation>
    </message>
    <message>
        <source>tooltip CO HSL Farbton</source>
        <translation>Dreht alle Farbtöne um den Farbkreis</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>tooltip CO HSL Sättigung</source>
        <translation>Sättigung der Farben</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>tooltip CO HSL Belichtung</source>
        <translation>Belichtung des Bildes</translation>
    </message>
    <message>
        <source>tooltip CO HSL Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Licht/Schatten färben</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Färbt Lichter und Schatten in verschiedenen Farben</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Lichter färben</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>farblos</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>tooltip CO ColorLightShadow Lichter färben</source>
        <translation>Farbe der Lichter</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Schatten färben</translation>
    </message>
    <message>
        <source>tooltip CO ColorLightShadow Schatten färben</source>
        <translation>Farbe der Schatten</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>manueller Weißabgleich</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>Setzt den Weißabgleich von Hand</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>tooltip CO manualWhiteBalance Farbe</source>
        <translation>Die Farbe, die neutral werden soll</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Farbbalance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Verschiebt die Farbbalance</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-Rot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>tooltip CO ColorBalance Cyan-Rot</source>
        <translation>Verschiebt die Farben zwischen Cyan und Rot</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-Grün</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>tooltip CO ColorBalance Magenta-Grün</source>
        <translation>Verschiebt die Farben zwischen Magenta und Grün</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Gelb-Blau</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>tooltip CO ColorBalance Gelb-Blau</source>
        <translation>Verschiebt die Farben zwischen Gelb und Blau</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>kantenerhaltende Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>Glättet das Bild und erhält Kanten</translation>
    </message>
    <message>
        <source>tooltip SM ImageSmooth Radius</source>
        <translation>Größe der Glättung</translation>
    </message>
    <message>
        <source>tooltip SM ImageSmooth Schärfe</source>
        <translation>Schärfe der erhaltenen Kanten</translation>
    </message>
    <message>
        <source>tooltip SM ImageSmooth Maskierung</source>
        <translation>Wo der Filter wirkt, nach Helligkeit</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Farbton Weichzeichnung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Glättet die Farben eines Farbtons</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Radius</source>
        <translation>Größe der Glättung</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Schärfe</source>
        <translation>Schärfe der erhaltenen Kanten</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Color</source>
        <translation>Der Farbton, der geglättet wird</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Schwarzweiß, nur eine Farbe bleibt erhalten</translation>
    </message>
    <message>
        <source>tooltip Overlay SinCity Gradationskurve</source>
        <translation>Gradationskurve des Schwarzweißbildes</translation>
    </message>
    <message>
        <source>tooltip Overlay SinCity Farbton</source>
        <translation>Die Farbe, die farbig bleibt; alles andere wird schwarzweiß</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City Invers</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Die Farben bleiben, nur eine Farbe wird schwarzweiß</translation>
    </message>
    <message>
        <source>tooltip Overlay InvSinCity Gradationskurve</source>
        <translation>Gradationskurve des schwarzweißen Teils</translation>
    </message>
    <message>
        <source>tooltip Overlay InvSinCity Farbton</source>
        <translation>Die Farbe, die schwarzweiß wird; alles andere bleibt farbig</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Sternenhimmel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Setzt Sterne in den Himmel</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Dichte</source>
        <translation>Wie viele Sterne gezeichnet werden</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Größe</source>
        <translation>Größe der Sterne</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Himmelschärfe</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Himmelschärfe</source>
        <translation>Wie genau der Himmel der Himmelfarbe entsprechen muss, um Sterne zu bekommen</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizont</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Horizont</source>
        <translation>Sterne erscheinen nur oberhalb dieser Linie</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Himmelfarbe</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Himmelfarbe</source>
        <translation>Die Farbe des Himmels, der Sterne bekommt</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Spiegelt das Bild unterhalb eines Horizonts im Wasser</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Intensität</source>
        <translation>Wie stark die Spiegelung sichtbar wird</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Winkel</source>
        <translation>Winkel der Wellen, die die Spiegelung brechen</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Brechung</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Brechung</source>
        <translation>Wie stark das Wasser die Spiegelung verwischt</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Horizont</source>
        <translation>Die Wasserlinie, unter der das Bild gespiegelt wird</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Zeichnet ein fließendes Ornament aus Lichtlinien</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Länge</source>
        <translation>Länge der Linien des Ornaments</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Radius</source>
        <translation>Radius der Schleifen des Ornaments</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Ausdehnung</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Ausdehnung</source>
        <translation>Wie weit sich das Ornament ausbreitet</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Strahlen</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Strahlen</source>
        <translation>Anzahl der Strahlen des Ornaments</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluktuation</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Fluktuation</source>
        <translation>Wie stark die Linien schwanken</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Anziehung</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Anziehung</source>
        <translation>Wie stark die Linien zur Mitte gezogen werden</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Zufall</source>
        <translation>Eine andere zufällige Variante des Ornaments</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Farbe</source>
        <translation>Farbe des Ornaments</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Lässt es regnen</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Dichte</source>
        <translation>Wie viele Regentropfen fallen</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Länge</source>
        <translation>Länge der Regenstreifen</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Richtung</source>
        <translation>Neigung des Regens</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Transparenz</source>
        <translation>Wie durchsichtig der Regen ist</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Schraffur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Überzieht das Bild mit Bleistiftstrichen</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Dichte</source>
        <translation>Wie viele Striche gezeichnet werden</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Länge</source>
        <translation>Länge der Striche</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Richtung</source>
        <translation>Neigung der Striche</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Intensität</source>
        <translation>Wie kräftig die Striche sind</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Lässt es schneien</translation>
    </message>
    <message>
        <source>tooltip Overlay Snow Dichte</source>
        <translation>Wie viele Schneeflocken fallen</translation>
    </message>
    <message>
        <source>tooltip Overlay Snow Größe</source>
        <translation>Größe der Schneeflocken</translation>
    </message>
    <message>
        <source>tooltip Overlay Snow Intensität</source>
        <translation>Wie hell die Schneeflocken sind</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Luftblasen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Aufsteigende Luftblasen wie unter Wasser</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Dichte</source>
        <translation>Wie viele Blasen aufsteigen</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Größe</source>
        <translation>Größe der Blasen</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Intensität</source>
        <translation>Wie deutlich die Blasen sichtbar sind</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Emitter</source>
        <translation>Wie weit sich die Blasen von ihrem Ursprung ausbreiten</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Position</source>
        <translation>Wo die Blasen entstehen</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Seifenblasen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Seifenblasen, die über dem Bild schweben</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Dichte</source>
        <translation>Wie viele Blasen schweben</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Größe</source>
        <translation>Größe der Blasen</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Intensität</source>
        <translation>Wie deutlich die Blasen sichtbar sind</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Emitter</source>
        <translation>Wie weit sich die Blasen von ihrem Ursprung ausbreiten</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Position</source>
        <translation>Wo die Blasen entstehen</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Setzt einen Mond in den Himmel</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Größe</source>
        <translation>Größe des Mondes</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Phase</source>
        <translation>Mondphase, von Neumond bis Vollmond</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Intensität</source>
        <translation>Helligkeit des Mondes</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Farbe</source>
        <translation>Wie stark der Mond eingefärbt wird</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Leuchten</source>
        <translation>Größe des Leuchtens um den Mond</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Position</source>
        <translation>Wo der Mond steht</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glasscheibe</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>Das Bild durch eine gemusterte Glasscheibe gesehen</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>tooltip Overlay GlasStruct Struktur</source>
        <translation>Wie fein das Muster des Glases ist</translation>
    </message>
    <message>
        <source>tooltip Overlay GlasStruct Brechung</source>
        <translation>Wie weit das Glas das Bild dahinter verschiebt</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Lichtquelle</translation>
    </message>
    <message>
        <source>tooltip Overlay GlasStruct Lichtquelle</source>
        <translation>Von wo das Licht auf das Glas fällt</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Struktur (Doppelbelichtung)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Blendet ein zweites Bild als Doppelbelichtung ein</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Intensität</source>
        <translation>Wie stark das zweite Bild sichtbar wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Kontrast</source>
        <translation>Kontrast des zweiten Bildes</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Sättigung</source>
        <translation>Sättigung des zweiten Bildes</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Position</source>
        <translation>Wo das zweite Bild liegt</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Maskierung</source>
        <translation>Welche Helligkeiten des Fotos das zweite Bild aufnehmen</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Struktur (Filmrahmen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Legt einen Filmrahmen um das Bild</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFilmframe Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFilmframe Intensität</source>
        <translation>Wie stark der Filmrahmen sichtbar wird</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Struktur (Projektion)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Projiziert ein Bild auf das Foto wie ein Diaprojektor</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Belichtung</source>
        <translation>Belichtungszeit der Projektion</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspektive</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Perspektive</source>
        <translation>Wie stark die Projektion geneigt ist</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Spiegelung</source>
        <translation>Spiegelt das projizierte Bild</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Struktur (Vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Dunkelt die Ränder mit einer Vignette aus einer Textur ab</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Vignette</source>
        <translation>Dunkelt die Ecken mit der Textur ab, unter 0 hellt sie sie auf</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Rundung</source>
        <translation>Wie rund die Vignette ist</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Position</source>
        <translation>Mitte der Vignette</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Struktur (Tonung)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Tont das Bild mit einer farbigen Textur</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Intensität</source>
        <translation>Wie stark die Tonung sichtbar wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Winkel</source>
        <translation>Dreht die Textur der Tonung</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Farbton</source>
        <translation>Verschiebt den Farbton der Tonung</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Sättigung</source>
        <translation>Sättigung der Tonung</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Schatten</source>
        <translation>Wie stark die Schatten ausgebleicht werden</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Lichter</source>
        <translation>Wie stark die Lichter ausgebleicht werden</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Maskierung</source>
        <translation>Welche Helligkeiten des Fotos die Tonung aufnehmen</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Setzt das Bild aus kleinen Würfeln zusammen</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Größe</source>
        <translation>Kantenlänge der Würfel</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Transparenz</source>
        <translation>Wie viel der eigenen Farbe des Fotos jeder Würfel behält</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Rand</source>
        <translation>Abstand zwischen den Würfeln</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Maskierung</source>
        <translation>Welche Helligkeiten des Fotos zu Würfeln werden</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Struktur (Staub)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Streut Staub und Kratzer über das Bild</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Dichte</source>
        <translation>Wie viele Staubkörner verteilt werden</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Größe</source>
        <translation>Größe der Staubkörner</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Intensität</source>
        <translation>Stärke des Staubs: unter 0 dunkle, darüber helle Körner</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Zufall</source>
        <translation>Eine andere zufällige Anordnung des Staubs</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Position</source>
        <translation>Wo der Staub liegt</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Struktur (Licht)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Legt ein Lichtbild über das Foto</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Intensität</source>
        <translation>Wie stark das Licht sichtbar wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Farbton</source>
        <translation>Verschiebt den Farbton des Lichts</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Sättigung</source>
        <translation>Sättigung des Lichts</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Position</source>
        <translation>Wo das Licht liegt</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Maskierung</source>
        <translation>Welche Helligkeiten des Fotos das Licht aufnehmen</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Struktur (Glow)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Fügt ein Leuchten aus einem Lichtbild hinzu</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Größe</source>
        <translation>Größe des Leuchtens</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Winkel</source>
        <translation>Dreht das Leuchten</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Intensität</source>
        <translation>Wie stark das Leuchten sichtbar wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Farbton</source>
        <translation>Verschiebt den Farbton des Leuchtens</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Sättigung</source>
        <translation>Sättigung des Leuchtens</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Position</source>
        <translation>Wo das Leuchten liegt</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Maskierung</source>
        <translation>Welche Helligkeiten des Fotos das Leuchten aufnehmen</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Struktur (Spot)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Beleuchtet das Bild mit einem Spot</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Größe</source>
        <translation>Größe des Spots</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Winkel</source>
        <translation>Dreht den Spot</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Intensität</source>
        <translation>Helligkeit des Spots</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Sättigung</source>
        <translation>Sättigung des Spots</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Position</source>
        <translation>Wohin der Spot zeigt</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Farbton</source>
        <translation>Farbe des Spots</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Struktur (Feuerwerk)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Lässt ein Feuerwerk am Himmel leuchten</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Größe</source>
        <translation>Größe des Feuerwerks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Winkel</source>
        <translation>Dreht das Feuerwerk</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Intensität</source>
        <translation>Wie stark das Feuerwerk sichtbar wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Farbton</source>
        <translation>Verschiebt den Farbton des Feuerwerks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Sättigung</source>
        <translation>Sättigung des Feuerwerks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Zufall</source>
        <translation>Eine andere zufällige Anordnung des Feuerwerks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Position</source>
        <translation>Wo das Feuerwerk liegt</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Lichtrahmen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Rahmt das Bild mit Licht ein</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Größe</source>
        <translation>Größe des Lichtrahmens</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Winkel</source>
        <translation>Dreht den Lichtrahmen</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Intensität</source>
        <translation>Wie stark der Lichtrahmen sichtbar wird</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Aura</source>
        <translation>Größe des weichen Lichts um den Lichtrahmen</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Farbton</source>
        <translation>Verschiebt den Farbton des Lichtrahmens</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Sättigung</source>
        <translation>Sättigung des Lichtrahmens</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Maskierung</source>
        <translation>Welche Helligkeiten des Fotos den Lichtrahmen aufnehmen</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Belichtungsfehler</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Lichteinfall und Belichtungsfehler alter Kameras</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Größe</source>
        <translation>Größe des Belichtungsfehlers</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Winkel</source>
        <translation>Dreht den Belichtungsfehler</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Intensität</source>
        <translation>Wie stark der Belichtungsfehler sichtbar wird</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Aura</source>
        <translation>Größe des weichen Lichts um den Belichtungsfehler</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Farbton</source>
        <translation>Verschiebt den Farbton des Belichtungsfehlers</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Sättigung</source>
        <translation>Sättigung des Belichtungsfehlers</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Maskierung</source>
        <translation>Welche Helligkeiten des Fotos den Belichtungsfehler aufnehmen</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Struktur (Stoffe)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Druckt das Bild auf Stoff</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Feinheit</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Feinheit</source>
        <translation>Wie fein die Textur gekachelt wird</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Prägung</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Unschärfe</source>
        <translation>Wie stark die Textur geglättet wird</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Struktur (Leinen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Druckt das Bild auf Leinen</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Feinheit</source>
        <translation>Wie fein die Textur gekachelt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Unschärfe</source>
        <translation>Wie stark die Textur geglättet wird</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Struktur (Risse)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Überzieht das Bild mit Rissen</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Feinheit</source>
        <translation>Wie fein die Textur gekachelt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Unschärfe</source>
        <translation>Wie stark die Textur geglättet wird</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Struktur (Stein)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Bringt das Bild auf Stein</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Feinheit</source>
        <translation>Wie fein die Textur gekachelt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Unschärfe</source>
        <translation>Wie stark die Textur geglättet wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Winkel</source>
        <translation>Dreht die Steintextur</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Position</source>
        <translation>Verschiebt die Steintextur</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Struktur (Papier)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Druckt das Bild auf Papier</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Feinheit</source>
        <translation>Wie fein die Textur gekachelt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Farbton</source>
        <translation>Farbe des Papiers</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Struktur (Metalle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Bringt das Bild auf Metall</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Feinheit</source>
        <translation>Wie fein die Textur gekachelt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Unschärfe</source>
        <translation>Wie stark die Textur geglättet wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Lichtquelle</source>
        <translation>Von wo das Licht auf das Relief fällt</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Struktur (Wellen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Prägt Wellen in das Bild</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Unschärfe</source>
        <translation>Wie stark die Textur geglättet wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Lichtquelle</source>
        <translation>Von wo das Licht auf das Relief fällt</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Struktur (Puzzle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Zerschneidet das Bild in Puzzleteile</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Feinheit</source>
        <translation>Größe der Puzzleteile, ab 1:1</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Prägung</source>
        <translation>Wie tief die Textur eingeprägt wird</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Lichtquelle</source>
        <translation>Von wo das Licht auf das Relief fällt</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flaggen</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Legt eine Flagge über das Bild</translation>
    </message>
    <message>
        <source>tooltip Overlay Flags Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay Flags Intensität</source>
        <translation>Wie stark die Flagge sichtbar wird</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motive (Fußball)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Legt ein Fußballmotiv über das Bild</translation>
    </message>
    <message>
        <source>tooltip Overlay Motiv Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay Motiv Intensität</source>
        <translation>Wie stark das Motiv sichtbar wird</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motive (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Legt ein Halloween-Motiv über das Bild</translation>
    </message>
    <message>
        <source>tooltip Overlay HWMotiv Typ</source>
        <translation>Das Bild, das über das Foto gelegt wird, gewählt mit dem Texturknopf</translation>
    </message>
    <message>
        <source>tooltip Overlay HWMotiv Intensität</source>
        <translation>Wie stark das Motiv sichtbar wird</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>ISO 50</source>
        <translation>ISO 50</translation>
    </message>
    <message>
        <source>ISO 80</source>
        <translation>ISO 80</translation>
    </message>
    <message>
        <source>ISO 100</source>
        <translation>ISO 100</translation>
    </message>
    <message>
        <source>ISO 125</source>
        <translation>ISO 125</translation>
    </message>
    <message>
        <source>ISO 200</source>
        <translation>ISO 200</translation>
    </message>
    <message>
        <source>ISO 250</source>
        <translation>ISO 250</translation>
    </message>
    <message>
        <source>ISO 400</source>
        <translation>ISO 400</translation>
    </message>
    <message>
        <source>ISO 500</source>
        <translation>ISO 500</translation>
    </message>
    <message>
        <source>ISO 800</source>
        <translation>ISO 800</translation>
    </message>
    <message>
        <source>ISO 1000</source>
        <translation>ISO 1000</translation>
    </message>
    <message>
        <source>ISO 1250</source>
        <translation>ISO 1250</translation>
    </message>
    <message>
        <source>ISO 1600</source>
        <translation>ISO 1600</translation>
    </message>
    <message>
        <source>ISO 2000</source>
        <translation>ISO 2000</translation>
    </message>
    <message>
        <source>ISO 2500</source>
        <translation>ISO 2500</translation>
    </message>
    <message>
        <source>ISO 3200</source>
        <translation>ISO 3200</translation>
    </message>
    <message>
        <source>ISO 4000</source>
        <translation>ISO 4000</translation>
    </message>
    <message>
        <source>ISO 5000</source>
        <translation>ISO 5000</translation>
    </message>
    <message>
        <source>ISO 6400</source>
        <translation>ISO 6400</translation>
    </message>
    <message>
        <source>ISO 8000</source>
        <translation>ISO 8000</translation>
    </message>
    <message>
        <source>ISO 10000</source>
        <translation>ISO 10000</translation>
    </message>
    <message>
        <source>ISO 12800</source>
        <translation>ISO 12800</translation>
    </message>
    <message>
        <source>ISO 25600</source>
        <translation>ISO 25600</translation>
    </message>
    <message>
        <source>ISO 51200</source>
        <translation>ISO 51200</translation>
    </message>
    <message>
        <source>ISO 102400</source>
        <translation>ISO 102400</translation>
    </message>
    <message>
        <source>ISO 204800</source>
        <translation>ISO 204800</translation>
    </message>
    <message>
        <source>ISO 409600</source>
        <translation>ISO 409600</translation>
    </message>
    <message>
        <source>ISO 819200</source>
        <translation>ISO 819200</translation>
    </message>
    <message>
        <source>ISO 1000000</source>
        <translation>ISO 1000000</translation>
    </message>
    <message>
        <source>ISO 2000000</source>
        <translation>ISO 2000000</translation>
    </message>
    <message>
        <source>ISO 4000000</source>
        <translation>ISO 4000000</translation>
    </message>
    <message>
        <source>JPEG leicht</source>
        <translation>JPEG leicht</translation>
    </message>
    <message>
        <source>JPEG Artefakte</source>
        <translation>JPEG Artefakte</translation>
    </message>
    <message>
        <source>JPEG stark</source>
        <translation>JPEG stark</translation>
    </message>
    <message>
        <source>RAW Standard</source>
        <translation>RAW Standard</translation>
    </message>
    <message>
        <source>RAW hohe ISO</source>
        <translation>RAW hohe ISO</translation>
    </message>
    <message>
        <source>RAW Details</source>
        <translation>RAW Details</translation>
    </message>
    <message>
        <source>Smartphone</source>
        <translation>Smartphone</translation>
    </message>
    <message>
        <source>Smartphone Nacht</source>
        <translation>Smartphone Nacht</translation>
    </message>
    <message>
        <source>Web klar</source>
        <translation>Web klar</translation>
    </message>
    <message>
        <source>Web weich</source>
        <translation>Web weich</translation>
    </message>
    <message>
        <source>Vignette auf Stoff</source>
        <translation>Vignette auf Stoff</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>user</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozentual</translation>
    </message>
    <message>
        <source>sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>jpg</source>
        <translation>Jpg</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>JPEG, Artefakte</source>
        <translation>JPEG, Artefakte</translation>
    </message>
    <message>
        <source>JPEG, Rauschen</source>
        <translation>JPEG, Rauschen</translation>
    </message>
    <message>
        <source>raw</source>
        <translation>RAW</translation>
    </message>
    <message>
        <source>RAW, Schärfen</source>
        <translation>RAW, Schärfen</translation>
    </message>
    <message>
        <source>RAW, Rauschen</source>
        <translation>RAW, Rauschen</translation>
    </message>
    <message>
        <source>RAW, Details</source>
        <translation>RAW, Details</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Smartphone, Rauschen</source>
        <translation>Smartphone, Rauschen</translation>
    </message>
    <message>
        <source>Smartphone, Nacht</source>
        <translation>Smartphone, Nacht</translation>
    </message>
    <message>
        <source>web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Web, Schärfen</source>
        <translation>Web, Schärfen</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Texturen</source>
        <translation>Texturen</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME MIREVAL</source>
        <translation>Mireval</translation>
    </message>
    <message>
        <source>MIREVAL VERSION_NORMAL</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>V1.21.02653</source>
        <translation>V1.21.02653</translation>
    </message>
    <message>
        <source>EDITION_NAME MIREVAL</source>
        <translation>Mireval</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Tiefenkarte speichern</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Undo-Daten bereinigen</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW-Entwicklung</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Ladevorgang</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Bildausrichtung</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Geisterbildkorrektur</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Belichtungsoptimierung</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Bildvorbereitung</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Bilder laden</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Neuberechnung</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation>Initialisiere System</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>Megapixel/Sekunde</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Laden &amp; Speichern</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Einzelbilder eingeladen</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Ergebnisbilder gespeichert</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Bestehende Projekte eingeladen</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>Neue Projekte angelegt</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Größte geladene Bilddatei (in Megapixel)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>An Externe Programme übertragene Bilddateien</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Vom Plugin importierte Bilddateien</translation>
    </message>
    <message>
        <source>Gesicherte Wiederherstellungspunkte</source>
        <translation>Gesicherte Wiederherstellungspunkte</translation>
    </message>
    <message>
        <source>Geladene Wiederherstellungspunkte</source>
        <translation>Geladene Wiederherstellungspunkte</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Einzelbilder per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projekte per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Ordner per Drag &amp; Drop geladen</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-Processing &amp; Voreinstellungen</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Aufwendigste Berechnung (in Sekunden)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Voreinstellungen erzeugt</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Voreinstellungen gelöscht</translation>
    </message>
    <message>
        <source>Voreinstellungen importiert</source>
        <translation>Voreinstellungen importiert</translation>
    </message>
    <message>
        <source>Voreinstellungen exportiert</source>
        <translation>Voreinstellungen exportiert</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Voreinstellungen umbenannt</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Modulnutzung</translation>
    </message>
    <message>
        <source>Bilddaten-Browser geöffnet</source>
        <translation>Bilddaten-Browser geöffnet</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF-Informationen geöffnet</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Einstellungen geöffnet</translation>
    </message>
    <message>
        <source>Benchmark geöffnet</source>
        <translation>Benchmark geöffnet</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Hilfe geöffnet</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Homepage aufgerufen</translation>
    </message>
    <message>
        <source>Updatepage aufgerufen</source>
        <translation>Updatepage aufgerufen</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>Info-Fenster angezeigt</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Fenster zurückgesetzt</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Zusatzfunktionen</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Belichtungsreihe horizontal gespiegelt</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Belichtungsreihe vertikal gespiegelt</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Belichtungsreihe nach links rotiert</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Belichtungsreihe nach rechts rotiert</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Programmstarts</source>
        <translation>Programmstarts</translation>
    </message>
</context>
<context>
    <name>UnwrittenFile</name>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>WindowsRegistryHelper</name>
    <message>
        <source>Mireval Projektdatei</source>
        <translation>Mireval Projektdatei</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>aktivieren</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>deaktivieren</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>Alle umschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>Nur diesen</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>Alle deaktivieren</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>kopieren</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>zum Listenanfang</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>zum Listenende</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>entfernen</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>alle entfernen</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Optimale Entrauschung wird ermittelt</source>
        <translation>Optimale Entrauschung wird ermittelt</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Vorschaubilder werden erzeugt</translation>
    </message>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Galerie wird erstellt</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Bitte einen Moment Geduld</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>ESC zum Abbrechen</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>verbleibende Berechnungszeit</translation>
    </message>
</context>
</TS>

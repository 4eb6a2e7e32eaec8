<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Addon</name>
    <message>
        <source>Texturen</source>
        <translation>Textures</translation>
    </message>
</context>
<context>
    <name>Benchmark</name>
    <message>
        <source>Entrauschen</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>Banding entfernen</source>
        <translation>Remove banding</translation>
    </message>
    <message>
        <source>Farbwolkung entfernen</source>
        <translation>Remove colour blotches</translation>
    </message>
    <message>
        <source>Hotpixel entfernen</source>
        <translation>Remove hot pixels</translation>
    </message>
    <message>
        <source>Entrauschen &amp; Optimieren</source>
        <translation>Denoise &amp; optimise</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Ihr Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>points</translation>
    </message>
    <message numerus="yes">
        <source>%n logical cores</source>
        <translation><numerusform>%n logical core</numerusform><numerusform>%n logical cores</numerusform></translation>
    </message>
</context>
<context>
    <name>BrowserPage</name>
    <message>
        <source>Kein Programm konnte die Seite anzeigen. Die Seite ist die Datei:</source>
        <translation>No program could show the page. The page is the file:</translation>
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
        <translation>Split the comparison vertically</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Split the comparison horizontally</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Split the comparison diagonally (top left to bottom right)</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Split the comparison diagonally (top right to bottom left)</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Swap the two sides of the comparison</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Show or hide the brightness marking</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Choose which brightness range is marked</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Set the brightness limits of the marking</translation>
    </message>
</context>
<context>
    <name>CCropWindow</name>
    <message>
        <source>ItemDesc_Aspect_Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB_Fixed</source>
        <translation>Free, fixed ratio</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Free_AB</source>
        <translation>Free ratio</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Foto</source>
        <translation>Photo print</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Kleinst</source>
        <translation>Medium format 4.5×6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Klassisch</source>
        <translation>Medium format 6×6</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Rechteckig</source>
        <translation>Medium format 6×7</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Mittelformat_Gross</source>
        <translation>Medium format 6×9</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Pocket_Film</source>
        <translation>Pocket film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Instamatic_Filme</source>
        <translation>Instamatic film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Kleinbild_Halbformate</source>
        <translation>35 mm half frame</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Minox_Filme</source>
        <translation>Minox film</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Portraet</source>
        <translation>Portrait</translation>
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
        <translation>Golden ratio</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte</source>
        <translation>Postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_Gross</source>
        <translation>Large postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US</source>
        <translation>US postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Postkarte_US_Gross</source>
        <translation>Large US postcard</translation>
    </message>
    <message>
        <source>ItemDesc_Aspect_Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>(hoch)</source>
        <translation>(portrait)</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Crop exposure series</translation>
    </message>
    <message>
        <source>Crop Window Title</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset Aspect Ratio</source>
        <translation>Reset the aspect ratio</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio</source>
        <translation>Choose the aspect ratio of the crop</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value A</source>
        <translation>Width part of the ratio</translation>
    </message>
    <message>
        <source>tooltip Crop Window Aspect Ratio Value B</source>
        <translation>Height part of the ratio</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines None</source>
        <translation>No guide lines</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenerSchnitt</source>
        <translation>Golden ratio guide lines</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines Drittel</source>
        <translation>Rule of thirds guide lines</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral</source>
        <translation>Golden spiral guide</translation>
    </message>
    <message>
        <source>tooltip Crop Window Center Marking</source>
        <translation>Mark the centre</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipX</source>
        <translation>Mirror the golden spiral horizontally</translation>
    </message>
    <message>
        <source>tooltip Crop Window Helplines GoldenSpiral FlipY</source>
        <translation>Mirror the golden spiral vertically</translation>
    </message>
    <message>
        <source>Texteingabe</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Text printed into the picture</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Text on a background</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Small text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Normal text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Large text</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Text at the bottom</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Text at the top</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Undo all changes of the crop</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Apply the crop to the exposure series</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Save the cropped picture</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Close without cropping the exposure series</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Close without saving</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>The maximum number of pictures is reached.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>The loaded picture does not have the matching resolution.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>The loaded picture's resolution is too low.</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Aligning rotation</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Aligning shift</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Aligning scale</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Aligning details</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Aligning fine details</translation>
    </message>
    <message>
        <source>wurde erfolgreich ausgerichtet</source>
        <translation>was aligned successfully</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>could not be improved</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>needs no alignment</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>holds too little detail</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>holds no picture data</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>not enough free memory</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Removing unneeded areas</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Aligning pictures</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Re-exposing the master picture for now</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>is re-exposed for now</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Restoring the master picture</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Making previews of the exposure series</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Finding ghosts</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Smoothing ghost areas</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Optimising the exposure series</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Finding the exposures</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Exposure series optimised</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Preparing picture</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Not all pictures could be loaded.</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Saving project file.</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Compressing exposure</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>A file could not be written</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Project saved</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Project could not be loaded</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Decompressing exposure</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Loading project file.</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Making previews</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Making synthetic exposures</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Project loaded</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Computing HDR picture</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Making weight maps</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>HDR picture done</translation>
    </message>
</context>
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Shapes</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Roundness</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Shape from diamond to rectangle</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Sharp</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Softness of the shape's edge</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Strength of the shape</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Delete all shapes</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Add a shape that applies the effect</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Add a shape that holds the effect back</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Invert the selected shape</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Duplicate the selected shape</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Delete the selected shape</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Invert all shapes</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Show no shapes</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Show the selected shape only</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Show all shapes</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Select the next shape</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Select the previous shape</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Close the shapes window</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all shapes</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Really delete all shapes?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Darstellung stark</source>
        <translation>Strong display</translation>
    </message>
    <message>
        <source>Darstellung normal</source>
        <translation>Normal display</translation>
    </message>
    <message>
        <source>Darstellung schwach</source>
        <translation>Faint display</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Lade Bild</source>
        <translation>Loading picture</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Checking file</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei konnte nicht geladen werden. Meldungen der Bildbibliothek: %1</source>
        <translation>The file could not be loaded. The image library's messages: %1</translation>
    </message>
    <message>
        <source>Die Bildbibliothek hat die Datei nur teilweise oder fehlerhaft gelesen, das Bild kann unvollständig sein. Meldung der Bildbibliothek: %1</source>
        <translation>The image library read the file only in part or with errors; the picture may be incomplete. The image library's message: %1</translation>
    </message>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>The file is not a picture</translation>
    </message>
</context>
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW adjustments</translation>
    </message>
    <message>
        <source>Unbearbeitet</source>
        <translation>Unedited</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Reset all settings to their defaults</translation>
    </message>
    <message>
        <source>Anwenden</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Apply the settings and close</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Close without applying</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen alle Einstellungen auf Dadazuzuwerte zurückgesetzt werden?</source>
        <translation>Reset all settings to their defaults?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CRawModuleCheckBoxDescContainer</name>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Fit automatically</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Scale the corrected picture to fill the frame</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360° panorama mode</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Treat the picture as a 360° panorama: the left and right edges meet</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>Bereich zurücksetzen</source>
        <translation>Reset section</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen von diesem Bereich auf Dadazuzuwerte zurückgesetzt werden?</source>
        <translation>Reset this section's settings to their defaults?</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Show a grid over the picture</translation>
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
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Spacing of the grid lines</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Visibility</source>
        <translation>Opacity of the grid</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Pick a neutral grey in the picture for the white balance</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Reset the white balance colour</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Group Defaults</source>
        <translation>Reset this section to its defaults</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Master picture</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Preview Mode</source>
        <translation>Faster preview at reduced size</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Smooth display of rotated and distorted pictures</translation>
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
        <translation>Zoom of the preview</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Return to the saved profile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Camera profiles</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Save the settings as the camera's profile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Use this profile automatically for this camera</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Das Kameraprofil "%1" konnte nicht geschrieben werden.</source>
        <translation>The camera profile "%1" could not be written.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Profile (%1):</source>
        <translation>Profiles (%1):</translation>
    </message>
    <message>
        <source>Einstellungen zurücksetzen</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?</source>
        <translation>Return the settings to the saved values?</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Sollen die Einstellungen gespeichert werden?</source>
        <translation>Save the settings?</translation>
    </message>
    <message>
        <source>Soll das Profil gespeichert werden?</source>
        <translation>Save the profile?</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Show all sections</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Show section %1</translation>
    </message>
</context>
<context>
    <name>CRawModuleSliderDescContainer</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cool</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Colour temperature of the white balance</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>high </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Quality of noise removal: higher is slower</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Strength of noise removal</translation>
    </message>
    <message>
        <source>Farbwolken</source>
        <translation>Colour blotches</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken</source>
        <translation>Removes coloured blotches from noise</translation>
    </message>
    <message>
        <source>Banding</source>
        <translation>Banding</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Banding</source>
        <translation>Removes stripes of sensor banding</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rough</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>smooth</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Smooths fine structures</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Hot pixels</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Removes single bright sensor pixels</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Sharpens the picture</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Red</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Shifts the colours between cyan and red</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Green</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Shifts the colours between magenta and green</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Yellow/Blue</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Shifts the colours between yellow and blue</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß</source>
        <translation>Brightness of the white point</translation>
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
        <translation>Cyan/red balance of the highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün</source>
        <translation>Magenta/green balance of the highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Weiß GelbBlau</source>
        <translation>Yellow/blue balance of the highlights</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz</source>
        <translation>Brightness of the black point</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz CyanRot</source>
        <translation>Cyan/red balance of the shadows</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün</source>
        <translation>Magenta/green balance of the shadows</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau</source>
        <translation>Yellow/blue balance of the shadows</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brilliance</translation>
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
        <translation>Makes colours and contrast more brilliant</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Overall brightness</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Dynamic brightness</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Dynamische Helligkeit</source>
        <translation>Brightens dark areas more than bright ones</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Overall contrast</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>darker</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>brighter</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Brightness of the shadows</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Brightness of the highlights</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Which tone becomes pure black</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Which tone becomes pure white</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Clarity</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Local contrast of larger structures</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Clarity in the shadows</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Clarity in the midtones</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Clarity in the highlights</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Contrast of the finest structures</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Micro detail in the shadows</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Micro detail in the midtones</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Micro detail in the highlights</translation>
    </message>
    <message>
        <source>Beugung Grün</source>
        <translation>Green fringes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Grün</source>
        <translation>Removes green colour fringes at edges</translation>
    </message>
    <message>
        <source>Beugung Blau</source>
        <translation>Blue fringes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Blau</source>
        <translation>Removes blue colour fringes at edges</translation>
    </message>
    <message>
        <source>Beugung Rot</source>
        <translation>Red fringes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Beugung Rot</source>
        <translation>Removes red colour fringes at edges</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Aberration</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Corrects chromatic aberration of the lens</translation>
    </message>
    <message>
        <source>Farbdynamik</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Farbdynamik</source>
        <translation>Strengthens weak colours more than strong ones</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Saturation of all colours</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>colourless</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>colourful</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Saturation of the shadows</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Saturation of the highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Brightness and strength of reds</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Brightness and strength of oranges</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Brightness and strength of yellows</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Brightness and strength of greens</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Brightness and strength of sky blues</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Brightness and strength of deep blues</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Brightness and strength of violets</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Brightness and strength of magentas</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Vignetting</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Brightens or darkens the picture's corners</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Lens distortion</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>barrel</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>pincushion</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Corrects barrel or pincushion distortion</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Rotates the picture</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>front</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>back</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Corrects vertical perspective</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Corrects horizontal perspective</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Enlarges or reduces the picture</translation>
    </message>
    <message>
        <source>Trapez L-R</source>
        <translation>Keystone L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Vertikal</source>
        <translation>Corrects keystone between left and right</translation>
    </message>
    <message>
        <source>Trapez O-U</source>
        <translation>Keystone T-B</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Trapez Horizontal</source>
        <translation>Corrects keystone between top and bottom</translation>
    </message>
    <message>
        <source>Strecken L-R</source>
        <translation>Stretch L-R</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Horizontal</source>
        <translation>Stretches the picture horizontally</translation>
    </message>
    <message>
        <source>Strecken O-U</source>
        <translation>Stretch T-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Strecken Vertikal</source>
        <translation>Stretches the picture vertically</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Changes the picture's aspect ratio</translation>
    </message>
    <message>
        <source>Verschiebung L-R</source>
        <translation>Shift L-R</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>right </translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Shifts the picture left or right</translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Shift T-B</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Shifts the picture up or down</translation>
    </message>
    <message>
        <source>Dunst &amp; Nebel</source>
        <translation>Haze &amp; fog</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX DunstNebel</source>
        <translation>Removes or adds haze</translation>
    </message>
    <message>
        <source>Spitzlichter retten</source>
        <translation>Recover highlights</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Spitzlichter Retten</source>
        <translation>Brings back detail in burnt-out highlights</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Sepia</source>
        <translation>Sepia toning</translation>
    </message>
    <message>
        <source>Filmkorn</source>
        <translation>Film grain</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Filmkorn</source>
        <translation>Adds film grain</translation>
    </message>
    <message>
        <source>Verlauf oben</source>
        <translation>Gradient top</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Oben</source>
        <translation>Graduated filter from the top</translation>
    </message>
    <message>
        <source>Verlauf unten</source>
        <translation>Gradient bottom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Unten</source>
        <translation>Graduated filter from the bottom</translation>
    </message>
    <message>
        <source>Verlauf links</source>
        <translation>Gradient left</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Links</source>
        <translation>Graduated filter from the left</translation>
    </message>
    <message>
        <source>Verlauf rechts</source>
        <translation>Gradient right</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window FX Verlauf Rechts</source>
        <translation>Graduated filter from the right</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>Value of this colour channel for the white balance</translation>
    </message>
</context>
<context>
    <name>CRawModuleValueContainer</name>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Denoise / sharpen</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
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
        <translation>Sequence player</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Enable Image Blend</source>
        <translation>Blend between pictures</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Weight Blend</source>
        <translation>Strength of the blend</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode PingPong</source>
        <translation>Play back and forth</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Forward</source>
        <translation>Play forwards</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Mode Backward</source>
        <translation>Play backwards</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Play Pause</source>
        <translation>Play or pause</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Speed</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Defaults</source>
        <translation>Reset the player's settings</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Sequence Player Window Close</source>
        <translation>Close the player</translation>
    </message>
</context>
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Sensor spot correction</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Apply the corrections and close</translation>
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
        <translation>Zoom of the view</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Show where the picture varies most</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Strength of the variation display</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Show the corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Show where each correction takes its pixels from</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Recompute all corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Click a spot in the picture to correct it</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Size of new corrections</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selected area</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Size of the selected correction</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Find the best source for the selected correction</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Delete the selected correction</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Really delete all corrections?</translation>
    </message>
    <message>
        <source>Korrektur löschen</source>
        <translation>Delete correction</translation>
    </message>
    <message>
        <source>Soll die ausgewählte Korrektur wirklich gelöscht werden?</source>
        <translation>Really delete the selected correction?</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Select a texture</translation>
    </message>
</context>
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über Mireval</source>
        <translation>About Mireval</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Qt, FreeImage, PoCL.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Licences</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;Qt is used under the LGPL; FreeImage under the FreeImage Public License.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>MIREVAL About copyright text &amp; links</source>
        <translation>&lt;/H4&gt;&lt;p&gt;Photo editor for noise reduction.&lt;/p&gt;&lt;p&gt;&lt;a href="CODE_HOMEPAGEURL"&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Variant browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Close browser</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Close the variant browser</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Client Version</source>
        <translation>Client version</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>A serious memory error has occurred</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>A serious error has occurred</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>A project file has been saved - it will be loaded automatically at the next regular start of the program.</translation>
    </message>
    <message>
        <source>Betriebssystem</source>
        <translation>Operating system</translation>
    </message>
</context>
<context>
    <name>HDRBatchExposureWidget</name>
    <message>
        <source>gefundene Belichtungsreihe mireval Browser</source>
        <translation>Exposure series found</translation>
    </message>
    <message>
        <source>Als Projekt öffnen</source>
        <translation>Open as project</translation>
    </message>
</context>
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Batchbutton Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Browser beenden</source>
        <translation>Close the browser</translation>
    </message>
    <message>
        <source>Quelldaten</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Quellordner:</source>
        <translation>Source folder:</translation>
    </message>
    <message>
        <source>Tooltip Quellpfad auswählen</source>
        <translation>Choose the folder to search for pictures</translation>
    </message>
    <message>
        <source>Zuordnung:</source>
        <translation>Grouping:</translation>
    </message>
    <message>
        <source>Automatische Zuordnung</source>
        <translation>Automatic grouping</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single pictures</translation>
    </message>
    <message>
        <source>2-Bilder Gruppierung</source>
        <translation>Groups of 2 pictures</translation>
    </message>
    <message>
        <source>3-Bilder Gruppierung</source>
        <translation>Groups of 3 pictures</translation>
    </message>
    <message>
        <source>4-Bilder Gruppierung</source>
        <translation>Groups of 4 pictures</translation>
    </message>
    <message>
        <source>5-Bilder Gruppierung</source>
        <translation>Groups of 5 pictures</translation>
    </message>
    <message>
        <source>6-Bilder Gruppierung</source>
        <translation>Groups of 6 pictures</translation>
    </message>
    <message>
        <source>7-Bilder Gruppierung</source>
        <translation>Groups of 7 pictures</translation>
    </message>
    <message>
        <source>8-Bilder Gruppierung</source>
        <translation>Groups of 8 pictures</translation>
    </message>
    <message>
        <source>9-Bilder Gruppierung</source>
        <translation>Groups of 9 pictures</translation>
    </message>
    <message>
        <source>Zuordnungsverfahren wählen</source>
        <translation>Choose how pictures are grouped</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einbeziehen</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>Checkbox rekursiv</source>
        <translation>Also search the folders inside the source folder</translation>
    </message>
    <message>
        <source>Dateifilter</source>
        <translation>File filter</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>alle Bilder</source>
        <translation>all pictures</translation>
    </message>
    <message>
        <source>Kamera RAW</source>
        <translation>Camera RAW</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Tif</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>HDR-Formate</source>
        <translation>HDR formats</translation>
    </message>
    <message>
        <source>tooltip Dateiextension Filter wählen</source>
        <translation>Show only pictures of this type</translation>
    </message>
    <message>
        <source>Textfilter:</source>
        <translation>Text filter:</translation>
    </message>
    <message>
        <source>tooltip Textfilter eingeben</source>
        <translation>Show only pictures whose name holds this text</translation>
    </message>
    <message>
        <source>Tooltip Textfilter zurücksetzen</source>
        <translation>Clear the text filter</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Batch Einzelbildbereich</source>
        <translation>Single pictures</translation>
    </message>
    <message>
        <source>Bilddaten-Browser</source>
        <translation>Picture browser</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>The source folder holds no pictures.</translation>
    </message>
    <message>
        <source>Previews der gefundenen Bilder werden erzeugt...</source>
        <translation>Making previews of the pictures found...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Search finished</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine verwendbaren Bilder. %1</source>
        <translation>The source folder holds no usable pictures. %1</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen. %1</source>
        <translation>Search finished. %1</translation>
    </message>
    <message>
        <source>zu klein, eine Seite unter %1 Pixel: %2</source>
        <translation>too small, a side under %1 pixels: %2</translation>
    </message>
    <message>
        <source>nicht lesbar: %1</source>
        <translation>unreadable: %1</translation>
    </message>
    <message>
        <source>kein Bild: %1</source>
        <translation>not a picture: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n Datei(en) ausgelassen</source>
        <translation><numerusform>%n file left out</numerusform><numerusform>%n files left out</numerusform></translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Choose source folder</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Please choose a valid source and target folder...</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Searching the source folder for files.</translation>
    </message>
    <message>
        <source>Order wird nach Bildmaterial durchsucht...</source>
        <translation>Searching the folder for pictures...</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext mireval</source>
        <translation>Choose a folder: its pictures and exposure series appear here. Double-click one to open it.</translation>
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
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip BenchnarkWindow verlassen</source>
        <translation>Close the benchmark</translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>Open GPS position on the map</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Opens the picture's GPS position on a web map</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Agreement</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Brightness and agreement</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Show or hide the exposures</translation>
    </message>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Weighting</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>How the exposures are weighted in the HDR picture</translation>
    </message>
    <message>
        <source>HDRExposureDockWidget mireval</source>
        <translation>Exposure series</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation><numerusform>Exposure series with %n picture</numerusform><numerusform>Exposure series with %n pictures</numerusform></translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>The exposure</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Where this exposure is used in the HDR picture</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetic</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Make this exposure from the master picture</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Overall weight</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>How much this exposure counts in the HDR picture</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Exposure value</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>Exposure value of this picture</translation>
    </message>
</context>
<context>
    <name>HDRGradientWindow</name>
    <message>
        <source>Select a Gradient Preset</source>
        <translation>Select a gradient preset</translation>
    </message>
    <message>
        <source>Tooltip GradientButtonPreset auswählen</source>
        <translation>Choose this gradient</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Show the brightness</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Show the red channel</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Show the green channel</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Show the blue channel</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulative</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Show the cumulative histogram</translation>
    </message>
</context>
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Preview mode on/off</translation>
    </message>
    <message>
        <source>Echtzeitberechnung an/aus</source>
        <translation>Real-time computing on/off</translation>
    </message>
    <message>
        <source>neu berechnen</source>
        <translation>Recompute</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Show/hide extra tools</translation>
    </message>
    <message>
        <source>horizontal spiegeln COLOR SILVER</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>vertikal spiegeln COLOR SILVER</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen COLOR SILVER</source>
        <translation>Rotate 90° left</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen COLOR SILVER</source>
        <translation>Rotate 90° right</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>pixels</translation>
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
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>deactivated</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>requires</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>changed files were detected.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Add-on</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>No imported add-ons could be found.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>RESTART required</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>activation</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>deactivation</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>RESTART required:</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Import add-on</translation>
    </message>
    <message>
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>This add-on is not compatible with</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>This add-on requires at least program version</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Your program version is</translation>
    </message>
    <message>
        <source>Das Addon verweist auf einen Pfad außerhalb seines Ordners und wurde nicht importiert:</source>
        <translation>The add-on refers to a path outside its folder and was not imported:</translation>
    </message>
    <message>
        <source>Eine Datei des Addons konnte nicht kopiert werden; es wurde nichts verändert:</source>
        <translation>A file of the add-on could not be copied; nothing was changed:</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Add-on imported</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>The add-on was imported successfully.</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>To use the add-on, please close the program and start it again.</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Remove add-on</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Do you really want to remove the add-on?</translation>
    </message>
    <message>
        <source>Die Dateiliste des Addons wurde nicht gefunden; es wurde nichts entfernt:</source>
        <translation>The add-on's file list was not found; nothing was removed:</translation>
    </message>
    <message>
        <source>Diese Dateien des Addons konnten nicht gelöscht werden:</source>
        <translation>These files of the add-on could not be deleted:</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Add-on removed</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>The add-on was removed successfully.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>The removal takes effect when the program is started again.</translation>
    </message>
    <message>
        <source>Es ist kein Bild zum Drucken vorhanden.</source>
        <translation>There is no image to print.</translation>
    </message>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Rotating the picture</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Mirroring the picture</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Not enough memory available.</translation>
    </message>
    <message>
        <source>MyImage</source>
        <translation>MyImage</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Saving depth map</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Not enough memory to save.</translation>
    </message>
    <message>
        <source>"%1" ist ein Ordner. Bitte ein Bild oder eine Projektdatei angeben.</source>
        <translation>"%1" is a folder. Please choose an image or a project file.</translation>
    </message>
    <message>
        <source>Die Datei "%1" existiert nicht oder kann nicht gelesen werden.</source>
        <translation>The file "%1" does not exist or cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei "%1" ist kein lesbares Bild.</source>
        <translation>The file "%1" is not a readable picture.</translation>
    </message>
    <message>
        <source>Die Projektdatei "%1" kann nicht gelesen werden.</source>
        <translation>The project file "%1" cannot be read.</translation>
    </message>
    <message>
        <source>Der Datenordner "%1" fehlt.</source>
        <translation>The data folder "%1" is missing.</translation>
    </message>
    <message>
        <source>Die Datei "%1" fehlt oder ist unvollständig.</source>
        <translation>The file "%1" is missing or incomplete.</translation>
    </message>
    <message>
        <source>Der Undo-Punkt kann nicht geladen werden und bleibt erhalten.</source>
        <translation>The undo point cannot be loaded and is kept.</translation>
    </message>
    <message>
        <source>Das vorherige Dokument wurde wiederhergestellt.</source>
        <translation>The previous document has been restored.</translation>
    </message>
    <message>
        <source>Das vorherige Dokument konnte nicht wiederhergestellt werden.</source>
        <translation>The previous document could not be restored.</translation>
    </message>
    <message>
        <source>Das vorherige Dokument konnte nicht wiederhergestellt werden; es bleibt als neuester Undo-Punkt in der Timeline erhalten.</source>
        <translation>The previous document could not be restored; it is kept as the newest undo point in the timeline.</translation>
    </message>
    <message>
        <source>Nur %1 von %2 Undo-Punkten des Projekts konnten übernommen werden; %3 konnte nicht nach %4 kopiert werden.</source>
        <translation>Only %1 of the project's %2 undo points could be taken over; %3 could not be copied to %4.</translation>
    </message>
    <message>
        <source>Das geöffnete Dokument konnte nicht gesichert werden.</source>
        <translation>The open document could not be kept as a protective point.</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Es können maximal %1 Bilder geladen werden.</source>
        <translation>At most %1 pictures can be loaded.</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>mireval Einzelbild laden</source>
        <translation>Load single picture</translation>
    </message>
    <message>
        <source>Bildsequenz laden</source>
        <translation>Load picture sequence</translation>
    </message>
    <message>
        <source>Kurvendatei speichern</source>
        <translation>Save curve file</translation>
    </message>
    <message>
        <source>Kurvendatei einladen</source>
        <translation>Load curve file</translation>
    </message>
    <message>
        <source>Kuvendatei</source>
        <translation>Curve file</translation>
    </message>
    <message>
        <source>Mireval Projektdatei</source>
        <translation>Mireval project file</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Cannot overwrite project</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Example projects cannot be overwritten.</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MyProject</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Project files incomplete.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Project files are not compatible.</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>File error:</translation>
    </message>
    <message>
        <source>konnte nicht erstellt werden</source>
        <translation>could not be created</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden. Das zuletzt gespeicherte Projekt ist unverändert.</source>
        <translation>The file %1 could not be written. The last saved project is unchanged.</translation>
    </message>
    <message>
        <source>Der Undo-Punkt konnte nicht gesetzt werden: Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The undo point could not be set: the file %1 could not be written.</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Save result picture</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Preview mode! Recompute before sending?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Preview mode! Recompute?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Preparing to save.</translation>
    </message>
    <message>
        <source>Der Auftrag des Filter-Plugins nennt keinen Exportordner. Es wird nichts gespeichert, und das Fenster wird geschlossen.</source>
        <translation>The filter plug-in's job names no export folder. Nothing is saved, and the window closes.</translation>
    </message>
    <message>
        <source>Programm nicht ausführbar:</source>
        <translation>Program cannot be run:</translation>
    </message>
    <message>
        <source>Programm konnte nicht gestartet werden:</source>
        <translation>Program could not be started:</translation>
    </message>
    <message>
        <source>Export nicht möglich</source>
        <translation>Export not possible</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht exportiert werden.</source>
        <translation>Example projects cannot be exported.</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Restore undo point</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher zum Speichern verfügbar.</source>
        <translation>Not enough memory to save.</translation>
    </message>
    <message>
        <source>Speichern erfolgreich</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Der Ordner der Auftragsdatei ist nicht privat:</source>
        <translation>The job file's folder is not private:</translation>
    </message>
    <message>
        <source>ImportPath ist nicht der Ordner der Auftragsdatei:</source>
        <translation>ImportPath is not the job file's folder:</translation>
    </message>
    <message>
        <source>ExportPath ist nicht der Ordner der Auftragsdatei:</source>
        <translation>ExportPath is not the job file's folder:</translation>
    </message>
    <message>
        <source>Ungültiger Bildname in der Auftragsdatei:</source>
        <translation>Invalid picture name in the job file:</translation>
    </message>
    <message>
        <source>Ungültiger ExportImage-Name in der Auftragsdatei:</source>
        <translation>Invalid ExportImage name in the job file:</translation>
    </message>
    <message>
        <source>Die Auftragsdatei ist fehlerhaft:</source>
        <translation>The job file is faulty:</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.</source>
        <translation>Not enough memory to crop the picture.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .tif gespeichert.</source>
        <translation>is being saved as 8-bit .tif.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .png gespeichert.</source>
        <translation>is being saved as 8-bit .png.</translation>
    </message>
    <message>
        <source>wird als 8-Bit .jpg gespeichert.</source>
        <translation>is being saved as 8-bit .jpg.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .tiff gespeichert.</source>
        <translation>is being saved as 16-bit .tiff.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .png gespeichert.</source>
        <translation>is being saved as 16-bit .png.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .jp2 gespeichert.</source>
        <translation>is being saved as 16-bit .jp2.</translation>
    </message>
    <message>
        <source>wird als 16-Bit .ppm gespeichert.</source>
        <translation>is being saved as 16-bit .ppm.</translation>
    </message>
    <message>
        <source>wird als HDR .hdr gespeichert.</source>
        <translation>is being saved as HDR .hdr.</translation>
    </message>
    <message>
        <source>wird als OpenEXR .exr gespeichert.</source>
        <translation>is being saved as OpenEXR .exr.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .tif32 gespeichert.</source>
        <translation>is being saved as 32-bit .tif32.</translation>
    </message>
    <message>
        <source>wird als 32-Bit .pfm gespeichert.</source>
        <translation>is being saved as 32-bit .pfm.</translation>
    </message>
    <message>
        <source>Projekt nicht gespeichert. Speichern?</source>
        <translation>Project not saved. Save it?</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Open project...</translation>
    </message>
    <message>
        <source>Beispiel laden: rauscharmes Foto</source>
        <translation>Load example: clean photo</translation>
    </message>
    <message>
        <source>Beispiel laden: verrauschtes Foto</source>
        <translation>Load example: noisy photo</translation>
    </message>
    <message>
        <source>Beispiel laden: dunkles, stark verrauschtes Foto</source>
        <translation>Load example: dark, very noisy photo</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Save project as...</translation>
    </message>
    <message>
        <source>Mireval Einzelbild laden...</source>
        <translation>Load single picture...</translation>
    </message>
    <message>
        <source>Belichtungsreihe laden...</source>
        <translation>Load exposure series...</translation>
    </message>
    <message>
        <source>Bilddaten-Browser...</source>
        <translation>Picture browser...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Save result picture...</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Print result picture...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'orvik'-Produktfamilie.</source>
        <translation>Sends the current picture to the chosen 'orvik' application.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Open result picture in another program</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Set undo point</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Go back to undo point</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Sequence player</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama viewer</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/post-processing</translation>
    </message>
    <message>
        <source>Belichtungsreihe bearbeiten</source>
        <translation>Edit exposure series</translation>
    </message>
    <message>
        <source>RAW-Entwicklung mireval...</source>
        <translation>RAW development...</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Reset windows</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Mireval Homepage</source>
        <translation>Mireval home page</translation>
    </message>
    <message>
        <source>Für diese Programmversion ist keine Adresse der Homepage hinterlegt.</source>
        <translation>No home page address is set for this version of the program.</translation>
    </message>
    <message>
        <source>Bestellen</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Mireval updatePage</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Über Mireval...</source>
        <translation>About Mireval...</translation>
    </message>
    <message>
        <source>Shortcut Window...</source>
        <translation>Keyboard shortcuts...</translation>
    </message>
    <message>
        <source>Rawformat Window...</source>
        <translation>RAW formats...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Information window</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>EXIF</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Show/hide interface</translation>
    </message>
    <message>
        <source>StyleSheet %1</source>
        <translation>Style %1</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Custom style</translation>
    </message>
    <message>
        <source>Fontsize %1</source>
        <translation>Font size %1</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der 'orvik'-Produktfamilie für die Übertragung.</source>
        <translation>Choose the 'orvik' application to send to.</translation>
    </message>
    <message>
        <source>Kein Programm konnte die Hilfe anzeigen. Die Hilfe ist die PDF-Datei:</source>
        <translation>No program could show the help. The help is the PDF file:</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR methods</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>EXIF information</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR histogram</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Mireval Start</source>
        <translation>Mireval start</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Loading refused</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Projekte...</source>
        <translation>Projects...</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Styles...</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Add-ons</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Picture tools</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatically saved project</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>An automatically saved project was found. Do you want to load it?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Ambient</source>
        <translation>Frame colour: ambient</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Graukarte</source>
        <translation>Frame colour: grey card</translation>
    </message>
    <message>
        <source>RAW-Modul...</source>
        <translation>RAW module...</translation>
    </message>
    <message>
        <source>Bild zuschneiden...</source>
        <translation>Crop image...</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Undo storage</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Little space is left for further undo points. Do you want to clean up the undo points automatically?</translation>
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
        <translation>News</translation>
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
        <translation>Computing post-processing</translation>
    </message>
    <message>
        <source>64-Bit</source>
        <translation>64-Bit</translation>
    </message>
    <message>
        <source>Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden.</source>
        <translation>The image size cannot be changed in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden.</source>
        <translation>New image data cannot be loaded in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden.</source>
        <translation>Batch processing cannot be started in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.</source>
        <translation>Image browsers cannot be used in filter plug-in mode.</translation>
    </message>
    <message>
        <source>Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den Stand-Alone-Modus.</source>
        <translation>Image data from the filter plug-in cannot be loaded in stand-alone mode. Please close the stand-alone mode.</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update information</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Please click the link to download</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIFF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>Radiance RGBE (*.hdr)</source>
        <translation>Radiance RGBE (*.hdr)</translation>
    </message>
    <message>
        <source>Open EXR (*.exr)</source>
        <translation>OpenEXR (*.exr)</translation>
    </message>
    <message>
        <source>TIFF 32-Bit (*.tif32 *.tif)</source>
        <translation>TIFF 32-bit (*.tif32 *.tif)</translation>
    </message>
    <message>
        <source>Portable Floatmap 32-Bit (*.pfm)</source>
        <translation>Portable float map 32-bit (*.pfm)</translation>
    </message>
    <message>
        <source>PNG 16-Bit (*.png)</source>
        <translation>PNG 16-bit (*.png)</translation>
    </message>
    <message>
        <source>Jpeg 16-Bit (*.jp2)</source>
        <translation>JPEG 2000 16-bit (*.jp2)</translation>
    </message>
    <message>
        <source>PPM 16-Bit (*.ppm)</source>
        <translation>PPM 16-bit (*.ppm)</translation>
    </message>
    <message>
        <source>Die Datei %1 existiert bereits. Ersetzen?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Voreinstellungen kombinieren...</source>
        <translation>Combine presets...</translation>
    </message>
</context>
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDROperatorDockWidget mireval</source>
        <translation>HDR methods</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR presets</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Ready-made combinations of HDR method and settings</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Smoothing of the HDR method</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>very soft</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropy, sharp</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropy, normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropy, soft</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropy, very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Luminance distance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Luminance distance, normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Luminance distance, soft</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Luminance distance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Colour mix, sharp</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Colour mix, soft</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Colour mix, very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Luminance entropy, sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Luminance entropy, soft</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Luminance entropy, very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminance RGB, sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminance RGB, soft</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminance RGB, very soft</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Linear luminance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Linear luminance, soft</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Linear luminance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset logLum scharf</source>
        <translation>Logarithmic luminance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset logLum weich</source>
        <translation>Logarithmic luminance, soft</translation>
    </message>
    <message>
        <source>HDR Preset logLum sehr weich</source>
        <translation>Logarithmic luminance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset quadLum scharf</source>
        <translation>Quadratic luminance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset quadLum weich</source>
        <translation>Quadratic luminance, soft</translation>
    </message>
    <message>
        <source>HDR Preset quadLum sehr weich</source>
        <translation>Quadratic luminance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset Sat scharf</source>
        <translation>Saturation, sharp</translation>
    </message>
    <message>
        <source>HDR Preset Sat weich</source>
        <translation>Saturation, soft</translation>
    </message>
    <message>
        <source>HDR Preset Sat sehr weich</source>
        <translation>Saturation, very soft</translation>
    </message>
    <message>
        <source>HDR Preset absDist scharf</source>
        <translation>Absolute distance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset absDist normal</source>
        <translation>Absolute distance, normal</translation>
    </message>
    <message>
        <source>HDR Preset absDist weich</source>
        <translation>Absolute distance, soft</translation>
    </message>
    <message>
        <source>HDR Preset absDist sehr weich</source>
        <translation>Absolute distance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Detail, sharp</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Detail, soft</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Detail, very soft</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>RGB detail, sharp</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>RGB detail, soft</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>RGB detail, very soft</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>RGB absolute distance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>RGB absolute distance, normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>RGB absolute distance, soft</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>RGB absolute distance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Maximum entropy, sharp</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Maximum entropy, normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Maximum entropy, soft</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Maximum entropy, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE scharf</source>
        <translation>Focus stacking MSE, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE weich</source>
        <translation>Focus stacking MSE, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMSE sehr weich</source>
        <translation>Focus stacking MSE, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE scharf</source>
        <translation>Focus stacking MCE, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE weich</source>
        <translation>Focus stacking MCE, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackMCE sehr weich</source>
        <translation>Focus stacking MCE, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE scharf</source>
        <translation>Focus stacking pyramid MSE, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE weich</source>
        <translation>Focus stacking pyramid MSE, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMSE sehr weich</source>
        <translation>Focus stacking pyramid MSE, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE scharf</source>
        <translation>Focus stacking pyramid MCE, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE weich</source>
        <translation>Focus stacking pyramid MCE, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackPMCE sehr weich</source>
        <translation>Focus stacking pyramid MCE, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB scharf</source>
        <translation>Focus stacking RGB, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB weich</source>
        <translation>Focus stacking RGB, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackRGB sehr weich</source>
        <translation>Focus stacking RGB, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar scharf</source>
        <translation>Focus stacking variance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar weich</source>
        <translation>Focus stacking variance, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackVar sehr weich</source>
        <translation>Focus stacking variance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin scharf</source>
        <translation>Focus stacking linear, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin weich</source>
        <translation>Focus stacking linear, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLin sehr weich</source>
        <translation>Focus stacking linear, very soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum scharf</source>
        <translation>Focus stacking luminance, sharp</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum weich</source>
        <translation>Focus stacking luminance, soft</translation>
    </message>
    <message>
        <source>HDR Preset FocusStackLum sehr weich</source>
        <translation>Focus stacking luminance, very soft</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian scharf</source>
        <translation>Remove detail (median), sharp</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian normal</source>
        <translation>Remove detail (median), normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRemoveMedian weich</source>
        <translation>Remove detail (median), soft</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM scharf</source>
        <translation>Reveal detail (luminance), sharp</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM normal</source>
        <translation>Reveal detail (luminance), normal</translation>
    </message>
    <message>
        <source>HDR Preset DetailRevealLUM weich</source>
        <translation>Reveal detail (luminance), soft</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>HDR Methode</source>
        <translation>HDR method</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>How the exposures are merged</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>Merge into a 32-bit HDR picture</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Merge into a 64-bit HDR picture with the widest range</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Scene: daylight</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Scene: landscape</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Scene: blue hour</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Scene: architecture</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Scene: interior</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Scene: night</translation>
    </message>
    <message>
        <source>Metrik: Innen &amp; Außen</source>
        <translation>Scene: indoor &amp; outdoor</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>The kind of scene the merge is tuned for</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Discrete merge (standard)</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integral merge (ultra HDR)</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>The merge method</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Local ghost detection</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Detect moving objects area by area</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Kind of movement to detect</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Fast cars/fire</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Strength of the ghost removal</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Sharpness of the ghost removal's edges</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Treat the picture as a 360° panorama</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Invert depth map</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Swap near and far in the depth map</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Depth map smoothing</translation>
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
        <translation>How much the depth map is smoothed</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Save the depth map as a picture</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Compression of the HDR range</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Strong contrast, less compression</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Balanced contrast and compression</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Compressed</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Strong compression, softer contrast</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>The range of the HDR picture</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>Shows the range of the HDR picture</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>Turn on automatic ghost removal?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>Turn off automatic ghost removal?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Really delete the current weights and turn on automatic ghost removal?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Really delete the current weights and turn off ghost removal?</translation>
    </message>
    <message>
        <source>HDR-Dynamik Optimierung</source>
        <translation>HDR range optimisation</translation>
    </message>
    <message>
        <source>Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?</source>
        <translation>Optimising the HDR range is best done in preview mode. Turn preview mode on for now?</translation>
    </message>
    <message>
        <source>Dynamik: nur im Vollbild-Modus</source>
        <translation>Range: full view only</translation>
    </message>
    <message>
        <source>Dynamik:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export to Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Finish and hand the picture to Lightroom</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export to Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Finish and hand the picture to Photoshop</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export to Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Finish and hand the picture to Photoshop Elements</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Cancel without handing the picture back</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRaverage</source>
        <translation>Averages all exposures</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Size of the area each pixel looks at</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Halo correction</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>tooltip Halo Anpassung</source>
        <translation>Reduces bright or dark rims at edges</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>tooltip Entrauschung</source>
        <translation>Reduces noise while merging</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Night-day</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>night</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>tooltip Nacht-Tag</source>
        <translation>Favours darker or brighter exposures</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Smoothness of the transitions between exposures</translation>
    </message>
    <message>
        <source>Entropie</source>
        <translation>Entropy</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRentropy</source>
        <translation>Weights each exposure by its detail</translation>
    </message>
    <message>
        <source>Luminanz Distanz</source>
        <translation>Luminance distance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRdistance</source>
        <translation>Weights each exposure by how well exposed it is</translation>
    </message>
    <message>
        <source>Farbmix</source>
        <translation>Colour mix</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRrgrbgb</source>
        <translation>Weights each colour channel on its own</translation>
    </message>
    <message>
        <source>Luminanz Entropie</source>
        <translation>Luminance entropy</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRlumentropy</source>
        <translation>Weights by brightness and detail</translation>
    </message>
    <message>
        <source>Luminanz RGB</source>
        <translation>Luminance RGB</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRlumrgb</source>
        <translation>Weights by brightness of the colour channels</translation>
    </message>
    <message>
        <source>lineare Luminanz</source>
        <translation>Linear luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRlinear</source>
        <translation>Weights linearly by brightness</translation>
    </message>
    <message>
        <source>logarithmische Luminanz</source>
        <translation>Logarithmic luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRloglinear</source>
        <translation>Weights logarithmically by brightness</translation>
    </message>
    <message>
        <source>quadrische Luminanz</source>
        <translation>Quadratic luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRquadriclinear</source>
        <translation>Weights quadratically by brightness</translation>
    </message>
    <message>
        <source>Farbsättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRsatlig</source>
        <translation>Weights by colour saturation</translation>
    </message>
    <message>
        <source>absolute Distanz</source>
        <translation>Absolute distance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFastHDRabsdist</source>
        <translation>Weights by the distance from mid-grey</translation>
    </message>
    <message>
        <source>Focus Stacking MSE</source>
        <translation>Focus stacking MSE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackmse</source>
        <translation>Takes the sharpest picture at each point (mean square error)</translation>
    </message>
    <message>
        <source>tooltip Focus Radius</source>
        <translation>Size of the area judged for sharpness</translation>
    </message>
    <message>
        <source>Focus Stacking MCE</source>
        <translation>Focus stacking MCE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackmce</source>
        <translation>Takes the sharpest picture at each point (mean contrast)</translation>
    </message>
    <message>
        <source>Focus Stacking Pyramid MSE</source>
        <translation>Focus stacking pyramid MSE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackpyramidmse</source>
        <translation>Focus stacking over several scales (mean square error)</translation>
    </message>
    <message>
        <source>Focus Glättung</source>
        <translation>Focus smoothing</translation>
    </message>
    <message>
        <source>tooltip Focus Glättung</source>
        <translation>Smoothness of the transitions between sharp areas</translation>
    </message>
    <message>
        <source>Focus Stacking Pyramid MCE</source>
        <translation>Focus stacking pyramid MCE</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackpyramidmce</source>
        <translation>Focus stacking over several scales (mean contrast)</translation>
    </message>
    <message>
        <source>Focus Stacking RGB</source>
        <translation>Focus stacking RGB</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackrgb</source>
        <translation>Focus stacking for each colour channel</translation>
    </message>
    <message>
        <source>Focus Stacking Varianz</source>
        <translation>Focus stacking variance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstackvar</source>
        <translation>Takes the picture with the highest local variance</translation>
    </message>
    <message>
        <source>Focus Stacking Lin</source>
        <translation>Focus stacking linear</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstacklin</source>
        <translation>Blends the sharpest pictures linearly</translation>
    </message>
    <message>
        <source>Focus Stacking Lum</source>
        <translation>Focus stacking luminance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDRfocusstacklum</source>
        <translation>Judges sharpness by brightness only</translation>
    </message>
</context>
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Speicherformate</source>
        <translation>File formats</translation>
    </message>
    <message>
        <source>Einstellungen auf Dadazuzuwerte zurücksetzen</source>
        <translation>Reset the settings to their defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Apply the settings and close</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Close without applying</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Apply the settings</translation>
    </message>
    <message>
        <source>Messagebox Erfordert einen Neustart des Programms.</source>
        <translation>The change takes effect when the program is started again.</translation>
    </message>
    <message>
        <source>Das Abschalten der Sicherheitsabfragen ist gefährlich.</source>
        <translation>Turning off the safety questions is risky.</translation>
    </message>
    <message>
        <source>Unzulässiger Export exe Pfad gefunden</source>
        <translation>Invalid program path for export</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Choose program</translation>
    </message>
    <message>
        <source>Die gewählte Datei ist kein ausführbares Programm:</source>
        <translation>The chosen file is not a program:</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm mireval</source>
        <translation>&lt;p&gt;&lt;b&gt;Program&lt;/b&gt;: folders, language, graphics card, tool tips and undo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;&lt;b&gt;Tool tips&lt;/b&gt;: turn the help texts on or off.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;&lt;b&gt;Undo&lt;/b&gt;: how many undo points are kept and whether projects store them.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;p&gt;&lt;b&gt;File formats&lt;/b&gt;: quality and compression of saved pictures.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Berechnung mireval</source>
        <translation>&lt;p&gt;&lt;b&gt;Computing&lt;/b&gt;: quality and speed of the computation.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;p&gt;&lt;b&gt;Automatics&lt;/b&gt;: what the program does on its own.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>ultra</source>
        <translation>ultra</translation>
    </message>
    <message>
        <source>extrem</source>
        <translation>extreme</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimate</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Higher values give better results but take longer.</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Computing quality</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Quality of the computation: higher is better and slower</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadric</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Shape of the area each pixel looks at</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Preview of the computing quality</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Sampling rate</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Sampling density of the computation: higher is finer and slower</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR options</translation>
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
        <translation>How the weight maps are smoothed</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Smoothing mode</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Exposure curve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Shifts the exposure curve darker or brighter</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Preview of the exposure curve</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tone mapping options</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Number of refinement passes of the tone mapping</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminance conversion</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>How colours are turned into brightness</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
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
        <translation>Presets</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Share of red in the brightness</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Share of green in the brightness</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Share of blue in the brightness</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Colour sample</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>The sample as brightness</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>First view</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR picture</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/post-processing</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Which picture is shown first after loading</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>Show first:</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Always ask before risky steps</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Ask before deleting or resetting</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Safety questions</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>Automatic undo points</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>Undo point before RAW development</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Set an undo point before the RAW window opens</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>Undo point before HDR painting</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Set an undo point before HDR painting</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>Undo point before sensor spot correction</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Set an undo point before the sensor spot correction</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>Undo point before selective painting</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Set an undo point before selective painting</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Show picture preparation on import</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Show the preparation window when pictures are loaded</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Picture preparation</translation>
    </message>
    <message>
        <source>Bilddatenbrowser / Stapelverarbeitung</source>
        <translation>Picture browser / batch</translation>
    </message>
    <message>
        <source>den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten</source>
        <translation>open the picture browser in the last folder used</translation>
    </message>
    <message>
        <source>Tooltip BatchAutoLoad CheckBox</source>
        <translation>The picture browser starts in the folder used last</translation>
    </message>
    <message>
        <source>im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren</source>
        <translation>turn on 'include subfolders' in the picture browser</translation>
    </message>
    <message>
        <source>Tooltip BatchRecursive CheckBox</source>
        <translation>The picture browser also searches subfolders</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Note: sampling level 5 takes much longer.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Note: sampling level 6 takes very much longer.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single pictures</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Result pictures</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Folder where projects are saved</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Folder where exposure series are loaded from</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Folder where single pictures are loaded from</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Folder where result pictures are saved</translation>
    </message>
    <message>
        <source>Dadazuzupfade</source>
        <translation>Default folders</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma options</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma used for floating-point pictures</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>Use HDR gamma in the view</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Show the picture with the HDR gamma</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR gamma</translation>
    </message>
    <message>
        <source>Wird nur bei Fließkomma-Bildformaten genutzt.</source>
        <translation>Used for floating-point formats only.</translation>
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
        <translation>Language</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Takes effect after a restart.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>Graphics card acceleration</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>Use OpenCL</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Compute on the graphics card with OpenCL</translation>
    </message>
    <message>
        <source>OpenCL nicht verfügbar</source>
        <translation>OpenCL not available</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tool tips</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Show tool tips</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Show help texts over the controls</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Compression of project files: higher is smaller and slower</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Save undo points in projects</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Projects keep their undo points</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Undo saving</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Largest number of undo points kept</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Disk space that must stay free for undo points</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>Maximum undo points</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>Minimum free space</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 pixels</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Preview at the picture's own size</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Smaller preview for faster computing</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Size of the preview in megapixels</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>megapixels</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>Other programs</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Export format:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIFF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>File format handed to other programs</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Save exported files beside the original</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Exported files go into the original picture's folder</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>File prefix:</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Text put before the file name</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>File suffix:</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Text put after the file name</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Picture editor</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Picture editor 2</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Picture editor 3</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Picture editor 4</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Program that opens the result picture</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>small file</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>JPEG quality: higher is better and larger</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimised JPEG</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Smaller files at the same quality</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Save progressive JPEG</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>The picture builds up in steps while loading</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>uncompressed</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>PackBits</translation>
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
        <translation>Compression of TIFF files</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>Compression of PNG files</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>The picture builds up in steps while loading</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden:</source>
        <translation>The settings could not be saved:</translation>
    </message>
</context>
<context>
    <name>HDRPanoramaView</name>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama viewer</translation>
    </message>
    <message>
        <source>Panorama Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Panoramaview reset</source>
        <translation>Return to the starting view</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseVertikalInvert</source>
        <translation>Invert vertical mouse movement</translation>
    </message>
    <message>
        <source>tooltip Panoramaview MouseHorizontalInvert</source>
        <translation>Invert horizontal mouse movement</translation>
    </message>
    <message>
        <source>Panorama Automatic</source>
        <translation>Auto-rotate</translation>
    </message>
    <message>
        <source>tooltip Panoramaview automatic</source>
        <translation>Turn the panorama by itself</translation>
    </message>
    <message>
        <source>Panorama Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Panoramaview verlassen</source>
        <translation>Close the panorama viewer</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>Pipette</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Pick the position in the picture</translation>
    </message>
    <message>
        <source>tooltip SplineToClipboard</source>
        <translation>Copy the curve</translation>
    </message>
    <message>
        <source>tooltip SplineFromClipboard</source>
        <translation>Paste a curve</translation>
    </message>
    <message>
        <source>tooltip SaveSpline</source>
        <translation>Save the curve to a file</translation>
    </message>
    <message>
        <source>tooltip LoadSpline</source>
        <translation>Load a curve from a file</translation>
    </message>
    <message>
        <source>eSplGradation custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Overexposed</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Underexposed</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Compress strongly</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Expand strongly</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Bright light</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Deep shadow</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Artwork</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Inverted</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extremes</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Constant low</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Cut extremes</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Protect highlights</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Protect shadows</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Protect highlights and shadows</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Centred</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>All</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>None</translation>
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
        <translation>Lighten</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Double strength</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Cubic</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euclidean</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Inverse add</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Negative multiply</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Soft light</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Hard light</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Linear light</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Vivid light</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Pin light</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Colour dodge</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Colour burn</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Linear dodge</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Linear burn</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Reflect</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Expand colour</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Compress colour</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Hard mix</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Square division</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Paste shapes</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Paste all shapes from the clipboard?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all shapes</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Remove all shapes of this effect?</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Mittelwert</source>
        <translation>Noise reduction for all colours</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB weiss</source>
        <translation>Noise reduction for neutral tones</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB rot</source>
        <translation>Noise reduction for reds</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB orange</source>
        <translation>Noise reduction for oranges</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB gelb</source>
        <translation>Noise reduction for yellows</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB grun</source>
        <translation>Noise reduction for greens</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB cyan</source>
        <translation>Noise reduction for cyans</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB blau</source>
        <translation>Noise reduction for blues</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB violett</source>
        <translation>Noise reduction for violets</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseRGB Auge</source>
        <translation>Show which colours are affected</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowRGB</source>
        <translation>Show the colour picture</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowLum</source>
        <translation>Show the brightness only</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowColormap</source>
        <translation>Show the noise as a colour map</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowRed</source>
        <translation>Show the red channel</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowGreen</source>
        <translation>Show the green channel</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowBlue</source>
        <translation>Show the blue channel</translation>
    </message>
    <message>
        <source>Tooltip DeNoiseShowDifference</source>
        <translation>Show what the noise reduction removes</translation>
    </message>
    <message>
        <source>Rauschverhalten</source>
        <translation>Noise character</translation>
    </message>
    <message>
        <source>tooltip Rauschverhalten</source>
        <translation>How grainy or even the noise is</translation>
    </message>
    <message>
        <source>ISO-Wert der Aufnahme</source>
        <translation>ISO of the shot</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Quellbild-Rauschen:</source>
        <translation>Source noise:</translation>
    </message>
    <message>
        <source>Ergebnisbild-Rauschen:</source>
        <translation>Result noise:</translation>
    </message>
    <message>
        <source>tooltip Messbereiche anzeigen</source>
        <translation>Show the areas where noise is measured</translation>
    </message>
    <message>
        <source>tooltip optimales Preset auswählen</source>
        <translation>Choose the best settings for this noise</translation>
    </message>
    <message>
        <source>tooltip schärfen Preset auswählen</source>
        <translation>Choose settings that keep more sharpness</translation>
    </message>
    <message>
        <source>tooltip Customize auswählen</source>
        <translation>Set the noise reduction yourself</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>homogen</source>
        <translation>even</translation>
    </message>
    <message>
        <source>körnig</source>
        <translation>grainy</translation>
    </message>
    <message>
        <source>tooltip DeNoise AutoLevel1</source>
        <translation>Light automatic noise reduction</translation>
    </message>
    <message>
        <source>tooltip DeNoise AutoLevel2</source>
        <translation>Medium automatic noise reduction</translation>
    </message>
    <message>
        <source>tooltip DeNoise AutoLevel3</source>
        <translation>Strong automatic noise reduction</translation>
    </message>
    <message>
        <source>Quellbild-Farbrauschen:</source>
        <translation>Source colour noise:</translation>
    </message>
    <message>
        <source>tooltip Quellbid-Farbrauschen</source>
        <translation>Colour noise measured in the source picture</translation>
    </message>
    <message>
        <source>Entrauschungs-Farbraum</source>
        <translation>Denoising colour space</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Differenz-Kontrast</source>
        <translation>Difference contrast</translation>
    </message>
    <message>
        <source>tooltip DeNoiseChannelDifference Slider</source>
        <translation>Contrast of the difference display</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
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
        <translation>Finish</translation>
    </message>
    <message>
        <source>Experte</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Apply the noise reduction and finish</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Show all settings</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>Chosen filters</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>The filters applied to the picture, in order</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360° panorama mode</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-processing filters</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget mireval VERSION_NORMAL</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Magnified view of the picture</translation>
    </message>
    <message>
        <source>Layer Effekt: </source>
        <translation>Layer effect: </translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>active</translation>
    </message>
    <message>
        <source>nicht verfügbar</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Remove filter</translation>
    </message>
    <message>
        <source>Soll der Operator "%1" aus der Liste entfernt werden?</source>
        <translation>Remove the filter "%1" from the list?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Remove all filters</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Remove all filters from the list?</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Filters that can be added to the picture</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Search the filters by name</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Export to Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Finish and hand the picture to Lightroom</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Export to Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Finish and hand the picture to Photoshop</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Export to Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Finish and hand the picture to Photoshop Elements</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Export Abbrechen</source>
        <translation>Cancel without handing the picture back</translation>
    </message>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Scratches/sensor dust</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Open correction window</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Opens the correction window for scratches and sensor spots.</translation>
    </message>
    <message>
        <source>Stencil an/aus</source>
        <translation>Stencil on/off</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Switches the corrections on or off.</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>no settings available</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Opacity of the filter's layer</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt Browser</source>
        <translation>Shows the filter with every layer mode side by side; a double click chooses one</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Limit the filter to shapes</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Copy the shapes</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Paste copied shapes</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Remove the shapes</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Choose a texture</translation>
    </message>
</context>
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Combine presets</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>First preset</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Second preset</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>The combined preset</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Choose the first preset</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Choose the second preset</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Combine now</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Cancel combining</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>Chains the filters of both presets into one new preset.</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden.</source>
        <translation>The file "%1" could not be written.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Die kombinierte Voreinstellung enthält keine Filter.</source>
        <translation>The combined preset holds no filters.</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Favourit</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Voreinstellung speichern</source>
        <translation>Save preset</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden.</source>
        <translation>The file "%1" could not be written.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copy preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Rename preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Enter a new name:</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Reset preset</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich zurückgesetzt werden?</source>
        <translation>Really reset the preset "%1"?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich gelöscht werden?</source>
        <translation>Really delete the preset "%1"?</translation>
    </message>
    <message>
        <source>Favoriten</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Eine Voreinstellung braucht einen Namen.</source>
        <translation>A preset needs a name.</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Prozentual</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>No post-processing presets found! Please reinstall the program.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Presets: click one to apply it</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget mireval</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetImportExport</source>
        <translation>Import/export</translation>
    </message>
    <message>
        <source>Vorschaumodus?</source>
        <translation>Preview mode?</translation>
    </message>
    <message>
        <source>Soll die Gallerie in der Vorschaugröße erzeugt werden?</source>
        <translation>Make the gallery at preview size?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choose where to save</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Original picture</translation>
    </message>
    <message>
        <source>Berechnung abbrechen?</source>
        <translation>Stop computing?</translation>
    </message>
    <message>
        <source>Soll die Berechnung der Galerie wirklich abgebrochen werden?</source>
        <translation>Really stop computing the gallery?</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Kamera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>created with</source>
        <translation>made with</translation>
    </message>
    <message>
        <source>Leere Auswahl</source>
        <translation>Nothing chosen</translation>
    </message>
    <message>
        <source>Aktuell sind keine Voreinstellungen ausgewählt</source>
        <translation>No presets are chosen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Viele Bilder zur Berechnung</source>
        <translation>Many pictures to compute</translation>
    </message>
    <message>
        <source>Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich berechnen lassen?</source>
        <translation>Very many presets are active for the browser. Really compute them all?</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Import presets</translation>
    </message>
    <message>
        <source>Importierte Presets:</source>
        <translation>Imported presets:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Presets already present:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Incompatible presets:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Faulty presets:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Presets belonging to add-ons:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset import</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MyPreset</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Export preset</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden: %2</source>
        <translation>The file "%1" could not be written: %2</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden.</source>
        <translation>The file "%1" could not be written.</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht gelöscht werden.</source>
        <translation>The file "%1" could not be deleted.</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Sharpen</translation>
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
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Preset Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Tooltip Preset Import</source>
        <translation>Import presets from a file</translation>
    </message>
    <message>
        <source>Tooltip Shop</source>
        <translation>More presets</translation>
    </message>
    <message>
        <source>Preset Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Tooltip Preset Export</source>
        <translation>Export the presets to a file</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Search the presets by name</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Show presets of one kind only</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>Own search</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>All tags</translation>
    </message>
    <message>
        <source>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden. Sie wurde aus der Kopie im Projekt als Benutzer-Voreinstellung "%2" wiederhergestellt.</source>
        <translation>The preset "%1" this project was saved with is no longer installed. It has been restored from the project's copy as the user preset "%2".</translation>
    </message>
    <message>
        <source>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden (etwa, weil ihr Addon entfernt wurde). Das Bild sieht daher anders aus als beim Speichern.</source>
        <translation>The preset "%1" this project was saved with is no longer installed (for example because its add-on was removed). The picture therefore looks different from when it was saved.</translation>
    </message>
    <message>
        <source>Die Voreinstellung "%1", mit der dieses Projekt gespeichert wurde, ist nicht mehr vorhanden und konnte nicht als Benutzer-Voreinstellung wiederhergestellt werden: Die Datei %2 konnte nicht geschrieben werden (%3). Das Projekt behält seine Kopie der Voreinstellung, auch beim Speichern, und stellt sie beim nächsten Öffnen wieder her.</source>
        <translation>The preset "%1" this project was saved with is no longer installed and could not be restored as a user preset: the file %2 could not be written (%3). The project keeps its copy of the preset, also when it is saved, and restores it the next time it is opened.</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>An error occurred: see the log or continue</translation>
    </message>
</context>
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Candlelight</translation>
    </message>
    <message>
        <source>Glühbirne 60 Watt</source>
        <translation>Light bulb 60 W</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Light bulb 100 W</translation>
    </message>
    <message>
        <source>Glühbirne 200 Watt</source>
        <translation>Light bulb 200 W</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Halogen lamp</translation>
    </message>
    <message>
        <source>Leuchtstofflampe</source>
        <translation>Fluorescent lamp</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Morning/evening sun</translation>
    </message>
    <message>
        <source>Vor-/Nachmittagssonne</source>
        <translation>Morning/afternoon sun</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Midday sun</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>Overcast sky</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Blue sky (shade)</translation>
    </message>
    <message>
        <source>nördliches Himmelslicht</source>
        <translation>North skylight</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>White balance of the RAW pictures</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Choose the light the picture was taken in</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Colour temperature in kelvin</translation>
    </message>
    <message>
        <source>RAW-Entwicklung mireval</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>The kind of subject: tunes the development</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Night shot</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Old vaults and churches</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Plants</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Size of the developed picture</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Scale in percent</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>How the picture is scaled</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>B-spline, first order</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>bilinear</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>cubic B-spline</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>cubic</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>O-spline</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>sinc filter</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Colour space</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Colour space of the developed picture</translation>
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
        <translation>RAW colour space</translation>
    </message>
    <message>
        <source>RAW-Optionen</source>
        <translation>RAW options</translation>
    </message>
    <message>
        <source>RAW Optionen Groupbox</source>
        <translation>Options of the RAW development</translation>
    </message>
    <message>
        <source>automatische Optimieren</source>
        <translation>Optimise automatically</translation>
    </message>
    <message>
        <source>tooltip RAW auto-Optimize </source>
        <translation>Let the program choose good settings</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>Rotate automatically</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Turn the picture upright as the camera recorded it</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Normal quality</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>High quality</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Ultra quality</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Normal noise reduction, fast</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Better noise reduction, slower</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Best noise reduction, slowest</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Sharpness kept by the noise reduction</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>Denoise dark pictures more</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Stronger noise reduction for darker exposures</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Correct hot pixels</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Remove single bright sensor pixels</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Exposure optimisation</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Optimisation of the exposure</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Optimise exposure</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Balance the exposure of the pictures</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>Improve colours in dark areas</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Cleaner colours in dark areas</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Recover detail in highlights</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Bring back detail in bright areas</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>Use the original sensor data (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Develop from the unprocessed sensor data</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Alignment of the exposures</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Fast quality</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Fast alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Normal alignment</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Precise alignment, slower</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Most precise alignment, slowest</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>Crop aligned pictures automatically</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Cut off the edges alignment leaves empty</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Reduce artefacts of the alignment</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>No interpolation</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>Linear interpolation</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>Quadratic interpolation</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>Cubic interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>S-curve interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>Quadratic S-curve interpolation</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>Cubic S-curve interpolation</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Correct shift</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Correct camera movement between shots</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Correct rotation</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Correct camera rotation between shots</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Correct zoom</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Correct movement/shear/rotation</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Correct local movement and shear</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Correct fine details</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Align the finest details</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Precision of the alignment</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Search radius</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>How far the alignment searches</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>Use genetic search</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Slower search that finds difficult alignments</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Local ghost detection</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Detect moving objects area by area</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Kind of movement to detect</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Fast cars/fire</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Strength of the ghost removal</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Sharpness of the ghost removal's edges</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Treat the picture as a 360° panorama</translation>
    </message>
    <message>
        <source>RAW auf Dadazuzuwerte zurücksetzen</source>
        <translation>Reset to defaults</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Show this window every time pictures are loaded</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Develop the pictures with these settings</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow mireval Topic</source>
        <translation>Prepare the pictures</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow mireval VERSION_NORMAL</source>
        <translation>RAW development</translation>
    </message>
</context>
<context>
    <name>HDRRawformatWindow</name>
    <message>
        <source>Rawformat Window Title</source>
        <translation>RAW formats</translation>
    </message>
    <message>
        <source>Hersteller:</source>
        <translation>Maker:</translation>
    </message>
    <message>
        <source>Tooltip Hersteller wählen</source>
        <translation>Show the cameras of one maker</translation>
    </message>
    <message>
        <source>alle Hersteller</source>
        <translation>all makers</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Tooltip Rawformat im Browser öffnen</source>
        <translation>Open this list in the web browser</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Rawformat Window verlassen</source>
        <translation>Close the list</translation>
    </message>
    <message>
        <source>Rawformat Title</source>
        <translation>Supported RAW formats</translation>
    </message>
    <message>
        <source>Suchfilter</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden: %2</source>
        <translation>The file "%1" could not be written: %2</translation>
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
        <translation>Menu</translation>
    </message>
    <message>
        <source>[Menu]newprojectact</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>[Menu]openProjectAct</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAct</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>[Menu]saveProjectAsAct</source>
        <translation>Save project as</translation>
    </message>
    <message>
        <source>[Menu]loadImageAct</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>[Menu]saveResultImageAct</source>
        <translation>Save result picture</translation>
    </message>
    <message>
        <source>[Menu]sendResultImageToAct</source>
        <translation>Open result picture in another program</translation>
    </message>
    <message>
        <source>[Menu]setUndoAct</source>
        <translation>Set undo point</translation>
    </message>
    <message>
        <source>[Menu]timelineWindowAct</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>[Menu]exitAct</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>[Menu]postProcessingAct</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>[Menu]rawDevelopmentAct</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>[Menu]restoreDefaultWindowStateAct</source>
        <translation>Reset windows</translation>
    </message>
    <message>
        <source>[Menu]propertiesAct</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>[Menu]homepageAct</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>[Menu]helpAct</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>[Menu]aboutAct</source>
        <translation>About</translation>
    </message>
    <message>
        <source>[Menu]showExifAct</source>
        <translation>Show EXIF data</translation>
    </message>
    <message>
        <source>[Menu]showHistogramMenuAct</source>
        <translation>Show histogram</translation>
    </message>
    <message>
        <source>[Menu]showFullscreenAct</source>
        <translation>Show/hide interface</translation>
    </message>
    <message>
        <source>[Menu]frameColorAct</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>[Menu]loadExposureLatitudeAct</source>
        <translation>Load exposure series</translation>
    </message>
    <message>
        <source>[Menu]exportExposureSeriesAct</source>
        <translation>Export exposure series</translation>
    </message>
    <message>
        <source>[Menu]getUndoAct</source>
        <translation>Go back to the last undo point</translation>
    </message>
    <message>
        <source>Category [Other]</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>[Other]zoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>[Other]zoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>[Other]zoomActualSize</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>[Other]magnifierLock</source>
        <translation>Lock magnifier</translation>
    </message>
    <message>
        <source>Category [GeometryPainter]</source>
        <translation>Geometry painter</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[GeometryPainter]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>[GeometryPainter]selectPrevious</source>
        <translation>Select previous shape</translation>
    </message>
    <message>
        <source>[GeometryPainter]selectNext</source>
        <translation>Select next shape</translation>
    </message>
    <message>
        <source>[GeometryPainter]deleteSelected</source>
        <translation>Delete selected shape</translation>
    </message>
    <message>
        <source>[GeometryPainter]displayNone</source>
        <translation>Show no shapes</translation>
    </message>
    <message>
        <source>[GeometryPainter]displaySelected</source>
        <translation>Show selected shape</translation>
    </message>
    <message>
        <source>[GeometryPainter]displayAll</source>
        <translation>Show all shapes</translation>
    </message>
    <message>
        <source>Category [CropWindow]</source>
        <translation>Crop window</translation>
    </message>
    <message>
        <source>[CropWindow]moveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>[CropWindow]moveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>[CropWindow]moveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>[CropWindow]moveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Shortcut Window Title</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>im Browser öffnen</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Tooltip im Browser öffnen</source>
        <translation>Opens this overview in your web browser</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Shortcut Window verlassen</source>
        <translation>Close the overview</translation>
    </message>
    <message>
        <source>KEY_PgU</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>KEY_PgD</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>KEY_Up</source>
        <translation>Arrow up</translation>
    </message>
    <message>
        <source>KEY_Down</source>
        <translation>Arrow down</translation>
    </message>
    <message>
        <source>KEY_Left</source>
        <translation>Arrow left</translation>
    </message>
    <message>
        <source>KEY_Right</source>
        <translation>Arrow right</translation>
    </message>
    <message>
        <source>KEY_Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>KEY_Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>KEY_Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>KEY_Del</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>KEY_Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>KEY_Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>KEY_Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>KEY_End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Shortcut Title</source>
        <translation>Keyboard shortcuts</translation>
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
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Statistic Exit</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Close the statistics</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Adjust interface style</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Adjust style</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Click or drag to pick the interface colour</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>The picked colour</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>Bright design</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>Round design</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Shows the bright colour field</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Draws bordered, rounded controls</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Apply the picked style</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Close without changing the style</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>Undo-Eintrag</source>
        <translation>undo entry</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>undo entries</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>available</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Go back to this point</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Delete this point</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Delete undo point</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Really delete this undo point?</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>add</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Show this window at every start</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Close the welcome window</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>The file could not be loaded.</translation>
    </message>
    <message>
        <source>Bilddatei übersteigt die maximale Bildgröße des Programms von %1 Megapixeln.</source>
        <translation>The picture file exceeds the program's maximum picture size of %1 megapixels.</translation>
    </message>
    <message>
        <source>Das Bild mit %1 x %2 Pixeln übersteigt die maximale Bildgröße des Programms von %3 Megapixeln und wurde auf %4 x %5 Pixel verkleinert.</source>
        <translation>The picture of %1 x %2 pixels exceeds the program's maximum picture size of %3 megapixels and was reduced to %4 x %5 pixels.</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>The picture could not be reloaded</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>The reloaded picture does not have the matching resolution</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Removing hot pixels</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>Improving dark areas</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Computing white balance</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Computing noise reduction</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>Not enough memory is available.</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>Not enough memory is available.</translation>
    </message>
    <message>
        <source>Exif - main info</source>
        <translation>Exif - main info</translation>
    </message>
    <message>
        <source>Exif - advanced info</source>
        <translation>Exif - advanced info</translation>
    </message>
    <message>
        <source>Exif interoperability</source>
        <translation>Exif interoperability</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Tonemapping Fattal</source>
        <translation>Tone mapping (gradient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMfattal</source>
        <translation>Compresses the range by damping strong gradients</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>tooltip TM Radius</source>
        <translation>Size of the area each pixel looks at</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip TM Intensität</source>
        <translation>Strength of the tone mapping</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Highlight compression</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip TM Lichtkompression</source>
        <translation>How much the highlights are compressed</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Macro detail</translation>
    </message>
    <message>
        <source>tooltip TM Makrodetail</source>
        <translation>Contrast of large structures</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Micro detail</translation>
    </message>
    <message>
        <source>tooltip TM Mikrodetail</source>
        <translation>Contrast of fine structures</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Masking</translation>
    </message>
    <message>
        <source>tooltip TM Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>tooltip LayerEffekt Combo</source>
        <translation>How the filter's layer is blended with the picture below</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Limit the filter to shapes you draw</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert</source>
        <translation>Tone mapping (mean)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeanlog</source>
        <translation>Tone mapping by the logarithmic mean</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Exponent</source>
        <translation>Tone mapping (mean exponent)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeanexp</source>
        <translation>Tone mapping by an exponential mean</translation>
    </message>
    <message>
        <source>Tonemapping Sigmoid</source>
        <translation>Tone mapping (sigmoid)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMsigmoid</source>
        <translation>Tone mapping with an S-shaped curve</translation>
    </message>
    <message>
        <source>Tonemapping Surreal</source>
        <translation>Tone mapping (surreal)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeandiff</source>
        <translation>Strong local tone mapping for a surreal look</translation>
    </message>
    <message>
        <source>Tonemapping Quotient</source>
        <translation>Tone mapping (quotient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMmeanlin</source>
        <translation>Tone mapping by the ratio to the local mean</translation>
    </message>
    <message>
        <source>Tonemapping Gradient-Luminanz</source>
        <translation>Tone mapping (gradient luminance)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMgradlum</source>
        <translation>Tone mapping guided by brightness gradients</translation>
    </message>
    <message>
        <source>Tonemapping Konstanter Gradient</source>
        <translation>Tone mapping (constant gradient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMconstgradlum</source>
        <translation>Tone mapping with even gradients</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Gradient</source>
        <translation>Tone mapping (mean gradient)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelTMlummeangrad</source>
        <translation>Tone mapping by the mean gradient</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Denoise colour blotches</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorClouds</source>
        <translation>Removes coloured blotches from noise</translation>
    </message>
    <message>
        <source>tooltip EH ColorClouds Radius</source>
        <translation>Size of the blotches</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>tooltip EH ColorClouds Stärke</source>
        <translation>Strength of the removal</translation>
    </message>
    <message>
        <source>tooltip EH ColorClouds Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Denoise (gap fill)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseGapfill</source>
        <translation>Fills noisy pixels from their neighbours</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Grenze</source>
        <translation>How different a pixel must be to count as noise</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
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
        <translation>Number of passes</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Soften</source>
        <translation>Smoothness of the filling</translation>
    </message>
    <message>
        <source>tooltip EH DeNoiseGapFill Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Dither (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDitherFS</source>
        <translation>Hides banding in smooth gradients</translation>
    </message>
    <message>
        <source>tooltip EH DitherFS Intensität</source>
        <translation>Strength of the dither</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Denoise (colour)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseColor</source>
        <translation>Removes colour noise</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseColor Radius</source>
        <translation>Size of the area smoothed</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseColor Intensität</source>
        <translation>Strength of the removal</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseColor Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Denoise (smooth areas)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseFlatten</source>
        <translation>Smooths even areas like sky</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseFlatten Radius</source>
        <translation>Size of the area smoothed</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseFlatten Intensität</source>
        <translation>Strength of the smoothing</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseFlatten Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Denoise (banding)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseBanding</source>
        <translation>Removes stripes of sensor banding</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseBanding Radius</source>
        <translation>Width of the stripes</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseBanding Intensität</source>
        <translation>Strength of the removal</translation>
    </message>
    <message>
        <source>tooltip CO DeNoiseBanding Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Denoise (soften)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradientSoften</source>
        <translation>Softens noise while keeping contours</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Radius</source>
        <translation>Size of the area that is softened</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>few</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>many</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Konturen</source>
        <translation>How many contours are kept</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Stärke</source>
        <translation>Strength of the softening</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Qualität</source>
        <translation>Quality: higher is better and slower</translation>
    </message>
    <message>
        <source>tooltip EH GradientSoften Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Sharpen luminance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHDLumSharpen</source>
        <translation>Sharpens the brightness without touching the colours</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Stärke</source>
        <translation>Strength of the sharpening</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Qualität</source>
        <translation>Quality: higher is better and slower</translation>
    </message>
    <message>
        <source>tooltip EH Sharpen Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Entrauschen (Median)</source>
        <translation>Denoise (median)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseMedian</source>
        <translation>Removes noise with a median filter</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Schärfe</source>
        <translation>Sharpness kept</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Denoise luminance (HD)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumHD</source>
        <translation>Removes brightness noise while keeping detail</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Qualität</source>
        <translation>Quality: higher is better and slower</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Denoise luminance (HD, repeated)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelDeNoiseLumIterHD</source>
        <translation>Removes brightness noise in several passes</translation>
    </message>
    <message>
        <source>200</source>
        <translation>200</translation>
    </message>
    <message>
        <source>tooltip CO DeNoise Iterationen</source>
        <translation>Number of passes</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Soft detail</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftDetail</source>
        <translation>Brings out detail softly</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>tooltip LI SoftDetail Glättung</source>
        <translation>Smoothness of the detail</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>tooltip LI SoftDetail Details</source>
        <translation>Strength of the detail</translation>
    </message>
    <message>
        <source>tooltip LI SoftDetail Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Brightness, contrast, gamma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBasicTools</source>
        <translation>Basic brightness, contrast and gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Helligkeit</source>
        <translation>Overall brightness</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Kontrast</source>
        <translation>Overall contrast</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Gamma correction</translation>
    </message>
    <message>
        <source>geringer</source>
        <translation>less</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>more</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Gamma Korrektur</source>
        <translation>Brightness of the midtones</translation>
    </message>
    <message>
        <source>tooltip LI BasicTools Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Adjust highlights/shadows</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightShadow</source>
        <translation>Adjusts highlights and shadows on their own</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Clip highlights</translation>
    </message>
    <message>
        <source>50% grau</source>
        <translation>50% grey</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>white</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Lichter abschneiden</source>
        <translation>Which bright tones become white</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Clip shadows</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Schatten abschneiden</source>
        <translation>Which dark tones become black</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Adjust highlights</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>darker</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>brighter</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Lichter anpassen</source>
        <translation>Brightness of the highlights</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Adjust shadows</translation>
    </message>
    <message>
        <source>tooltip LI LightShadow Schatten anpassen</source>
        <translation>Brightness of the shadows</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>Manual black/white point</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelmanualbwpoint</source>
        <translation>Sets the black and white points by hand</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>tooltip LI manualbwpoint Schwarzpunkt</source>
        <translation>Which tone becomes pure black</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>tooltip LI manualbwpoint Weißpunkt</source>
        <translation>Which tone becomes pure white</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Tone curve</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGradationLagrange</source>
        <translation>Changes the tones with a curve</translation>
    </message>
    <message>
        <source>tooltip LI Gradation spline</source>
        <translation>Drag the points to shape the curve</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Adjust tones</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAdjustLuminance</source>
        <translation>Adjusts eight brightness ranges on their own</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>Deep shadows</translation>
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
        <translation>Brightness of the deep shadows</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance Schatten</source>
        <translation>Brightness of the shadows</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>Light shadows</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance helle Schatten</source>
        <translation>Brightness of the light shadows</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>Dark midtones</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance dunkle Mitteltöne</source>
        <translation>Brightness of the dark midtones</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>Light midtones</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance helle Mitteltöne</source>
        <translation>Brightness of the light midtones</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>Dark highlights</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance dunkle Lichter</source>
        <translation>Brightness of the dark highlights</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance Lichter</source>
        <translation>Brightness of the highlights</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>Bright highlights</translation>
    </message>
    <message>
        <source>tooltip LI AdjustLuminance helle Lichter</source>
        <translation>Brightness of the brightest highlights</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Add grain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAddGrain</source>
        <translation>Adds film grain</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>tooltip LI AddGrain Körnung</source>
        <translation>Amount of grain</translation>
    </message>
    <message>
        <source>tooltip LI AddGrain Glättung</source>
        <translation>Softness of the grain</translation>
    </message>
    <message>
        <source>tooltip LI AddGrain Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Local contrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLocalContrast</source>
        <translation>Raises the contrast of nearby areas</translation>
    </message>
    <message>
        <source>tooltip LI LocalContrast Radius</source>
        <translation>Size of the areas compared</translation>
    </message>
    <message>
        <source>tooltip LI LocalContrast Stärke</source>
        <translation>Strength of the local contrast</translation>
    </message>
    <message>
        <source>tooltip LI LocalContrast Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Soft contrast</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoftContrast</source>
        <translation>Raises the contrast softly</translation>
    </message>
    <message>
        <source>tooltip LI SoftContrast Glättung</source>
        <translation>Smoothness of the contrast</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>tooltip LI SoftContrast Stärke</source>
        <translation>Strength of the contrast</translation>
    </message>
    <message>
        <source>tooltip LI SoftContrast Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Balance chroma</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelBalanceChroma</source>
        <translation>Evens out uneven colours</translation>
    </message>
    <message>
        <source>tooltip CO BalanceChroma Stärke</source>
        <translation>Strength of the balancing</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>tooltip CO BalanceChroma Iterationen</source>
        <translation>Number of passes</translation>
    </message>
    <message>
        <source>tooltip CO BalanceChroma Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>Correct chromatic aberration</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelChromaticAberration</source>
        <translation>Removes coloured fringes at edges</translation>
    </message>
    <message>
        <source>tooltip CO ChromaticAberration Radius</source>
        <translation>Width of the fringes</translation>
    </message>
    <message>
        <source>tooltip CO ChromaticAberration Schärfe</source>
        <translation>Sharpness of the correction</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Colour intensity</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorIntensity</source>
        <translation>Makes colours stronger or weaker</translation>
    </message>
    <message>
        <source>tooltip CO ColorIntensity Stärke</source>
        <translation>Strength of the colours</translation>
    </message>
    <message>
        <source>tooltip CO ColorIntensity Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorTemperature</source>
        <translation>Makes the picture cooler or warmer</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>cool</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>tooltip CO ColorTemperature Temperatur</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>tooltip CO ColorTemperature Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Hue, saturation, exposure</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHSL</source>
        <translation>Changes hue, saturation and exposure</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>turn left</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>turn right</translation>
    </message>
    <message>
        <source>tooltip CO HSL Farbton</source>
        <translation>Turns all hues around the colour wheel</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>tooltip CO HSL Sättigung</source>
        <translation>Saturation of the colours</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>tooltip CO HSL Belichtung</source>
        <translation>Exposure of the picture</translation>
    </message>
    <message>
        <source>tooltip CO HSL Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Tint highlights/shadows</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorLightShadow</source>
        <translation>Tints highlights and shadows in different colours</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Tint highlights</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>colourless</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>colourful</translation>
    </message>
    <message>
        <source>tooltip CO ColorLightShadow Lichter färben</source>
        <translation>Colour of the highlights</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Tint shadows</translation>
    </message>
    <message>
        <source>tooltip CO ColorLightShadow Schatten färben</source>
        <translation>Colour of the shadows</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>Manual white balance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelWhitebalance</source>
        <translation>Sets the white balance by hand</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>tooltip CO manualWhiteBalance Farbe</source>
        <translation>The colour that should become neutral</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorBalance</source>
        <translation>Shifts the colour balance</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-red</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>tooltip CO ColorBalance Cyan-Rot</source>
        <translation>Shifts the colours between cyan and red</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-green</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>tooltip CO ColorBalance Magenta-Grün</source>
        <translation>Shifts the colours between magenta and green</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Yellow-blue</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>tooltip CO ColorBalance Gelb-Blau</source>
        <translation>Shifts the colours between yellow and blue</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>Edge-preserving blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelImageSmooth</source>
        <translation>Smooths the picture while keeping edges</translation>
    </message>
    <message>
        <source>tooltip SM ImageSmooth Radius</source>
        <translation>Size of the smoothing</translation>
    </message>
    <message>
        <source>tooltip SM ImageSmooth Schärfe</source>
        <translation>Sharpness of the edges kept</translation>
    </message>
    <message>
        <source>tooltip SM ImageSmooth Maskierung</source>
        <translation>Where the filter acts, by brightness</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Hue blur</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelColorSmooth</source>
        <translation>Smooths the colours of one hue</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Radius</source>
        <translation>Size of the smoothing</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Schärfe</source>
        <translation>Sharpness of the edges kept</translation>
    </message>
    <message>
        <source>tooltip CO ColorSmooth Color</source>
        <translation>The hue that is smoothed</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSinCity</source>
        <translation>Black and white with one colour kept</translation>
    </message>
    <message>
        <source>tooltip Overlay SinCity Gradationskurve</source>
        <translation>Tone curve of the black-and-white picture</translation>
    </message>
    <message>
        <source>tooltip Overlay SinCity Farbton</source>
        <translation>The colour that stays in colour; all else turns black and white</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City inverted</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelInvSinCity</source>
        <translation>Colour kept, one colour turned black and white</translation>
    </message>
    <message>
        <source>tooltip Overlay InvSinCity Gradationskurve</source>
        <translation>Tone curve of the black-and-white part</translation>
    </message>
    <message>
        <source>tooltip Overlay InvSinCity Farbton</source>
        <translation>The colour that turns black and white; all else stays in colour</translation>
    </message>
    <message>
        <source>Sternenhimmel</source>
        <translation>Starry sky</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStars</source>
        <translation>Puts stars into the sky</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Dichte</source>
        <translation>How many stars are drawn</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Größe</source>
        <translation>Size of the stars</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Sky match</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Himmelschärfe</source>
        <translation>How closely the sky must match the sky colour to get stars</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Horizont</source>
        <translation>Stars appear only above this line</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Sky colour</translation>
    </message>
    <message>
        <source>tooltip Overlay Stars Himmelfarbe</source>
        <translation>The colour of the sky that gets stars</translation>
    </message>
    <message>
        <source>Spiegelung</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelReflection</source>
        <translation>Mirrors the picture in water below a horizon</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Intensität</source>
        <translation>How strongly the reflection shows</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Winkel</source>
        <translation>Angle of the waves that break the reflection</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Refraction</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Brechung</source>
        <translation>How much the water blurs the reflection</translation>
    </message>
    <message>
        <source>tooltip Overlay Reflection Horizont</source>
        <translation>The water line below which the picture is mirrored</translation>
    </message>
    <message>
        <source>Ornament</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelOrnament</source>
        <translation>Draws a flowing ornament of light lines</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Länge</source>
        <translation>Length of the ornament's lines</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Radius</source>
        <translation>Radius of the ornament's loops</translation>
    </message>
    <message>
        <source>Ausdehnung</source>
        <translation>Extent</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Ausdehnung</source>
        <translation>How far the ornament spreads</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Strahlen</source>
        <translation>Number of the ornament's rays</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluctuation</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Fluktuation</source>
        <translation>How much the lines waver</translation>
    </message>
    <message>
        <source>Anziehung</source>
        <translation>Attraction</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Anziehung</source>
        <translation>How strongly the lines are drawn towards the centre</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Zufall</source>
        <translation>Another random variant of the ornament</translation>
    </message>
    <message>
        <source>tooltip Overlay Ornament Farbe</source>
        <translation>Colour of the ornament</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelRain</source>
        <translation>Lets it rain</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Dichte</source>
        <translation>How many raindrops fall</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Länge</source>
        <translation>Length of the rain's streaks</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Richtung</source>
        <translation>Slant of the rain</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>tooltip Overlay Rain Transparenz</source>
        <translation>How see-through the rain is</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hatching</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHatching</source>
        <translation>Covers the picture with pencil strokes</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Dichte</source>
        <translation>How many strokes are drawn</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Länge</source>
        <translation>Length of the strokes</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Richtung</source>
        <translation>Slant of the strokes</translation>
    </message>
    <message>
        <source>tooltip Overlay Hatching Intensität</source>
        <translation>How dark the strokes are</translation>
    </message>
    <message>
        <source>Schnee</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSnow</source>
        <translation>Lets it snow</translation>
    </message>
    <message>
        <source>tooltip Overlay Snow Dichte</source>
        <translation>How many snowflakes fall</translation>
    </message>
    <message>
        <source>tooltip Overlay Snow Größe</source>
        <translation>Size of the snowflakes</translation>
    </message>
    <message>
        <source>tooltip Overlay Snow Intensität</source>
        <translation>How bright the snowflakes are</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Air bubbles</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelAirBubbles</source>
        <translation>Air bubbles rising as under water</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Dichte</source>
        <translation>How many bubbles rise</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Größe</source>
        <translation>Size of the bubbles</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Intensität</source>
        <translation>How clearly the bubbles show</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Emitter</source>
        <translation>How widely the bubbles spread from where they start</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>tooltip Overlay AirBubbles Position</source>
        <translation>Where the bubbles start</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Soap bubbles</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelSoapBubbles</source>
        <translation>Soap bubbles floating over the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Dichte</source>
        <translation>How many bubbles float</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Größe</source>
        <translation>Size of the bubbles</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Intensität</source>
        <translation>How clearly the bubbles show</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Emitter</source>
        <translation>How widely the bubbles spread from where they start</translation>
    </message>
    <message>
        <source>tooltip Overlay SoapBubbles Position</source>
        <translation>Where the bubbles start</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMoon</source>
        <translation>Puts a moon into the sky</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Größe</source>
        <translation>Size of the moon</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Phase</source>
        <translation>Phase of the moon, from new to full</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Intensität</source>
        <translation>Brightness of the moon</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Farbe</source>
        <translation>How much the moon is tinted</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Leuchten</source>
        <translation>Size of the glow around the moon</translation>
    </message>
    <message>
        <source>tooltip Overlay Moon Position</source>
        <translation>Where the moon stands</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Glass pane</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelGlasStruct</source>
        <translation>The picture seen through a patterned glass pane</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>tooltip Overlay GlasStruct Struktur</source>
        <translation>How fine the pattern of the glass is</translation>
    </message>
    <message>
        <source>tooltip Overlay GlasStruct Brechung</source>
        <translation>How far the glass bends the picture behind it</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>tooltip Overlay GlasStruct Lichtquelle</source>
        <translation>Where the light falls on the glass from</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Texture (double exposure)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDouble</source>
        <translation>Blends in a second picture as a double exposure</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Intensität</source>
        <translation>How strongly the second picture shows</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Kontrast</source>
        <translation>Contrast of the second picture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Sättigung</source>
        <translation>Saturation of the second picture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Position</source>
        <translation>Where the second picture is placed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDouble Maskierung</source>
        <translation>Which tones of the photo take the second picture</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Texture (film frame)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFilmframe</source>
        <translation>Puts a film frame around the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFilmframe Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFilmframe Intensität</source>
        <translation>How strongly the film frame shows</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Texture (projection)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureProjection</source>
        <translation>Projects a picture onto the photo as a slide projector would</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Belichtung</source>
        <translation>Exposure time of the projection</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspective</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Perspektive</source>
        <translation>How steeply the projection is tilted</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureProjection Spiegelung</source>
        <translation>Mirrors the projected picture</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Texture (vignette)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureVignette</source>
        <translation>Darkens the edges with a vignette made from a texture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Vignette</source>
        <translation>Darkens the corners with the texture, or brightens them below 0</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Roundness</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Rundung</source>
        <translation>How round the vignette is</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureVignette Position</source>
        <translation>Centre of the vignette</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Texture (toning)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureTone</source>
        <translation>Tones the picture with a coloured texture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Intensität</source>
        <translation>How strongly the toning shows</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Winkel</source>
        <translation>Turns the texture of the toning</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Farbton</source>
        <translation>Shifts the hue of the toning</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Sättigung</source>
        <translation>Saturation of the toning</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Schatten</source>
        <translation>How much the shadows are bleached</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Lichter</source>
        <translation>How much the highlights are bleached</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureTone Maskierung</source>
        <translation>Which tones of the photo take the toning</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelCubify</source>
        <translation>Builds the picture from small cubes</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Größe</source>
        <translation>Edge length of the cubes</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Transparenz</source>
        <translation>How much of the photo's own colour each cube keeps</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Rand</source>
        <translation>Gap between the cubes</translation>
    </message>
    <message>
        <source>tooltip Overlay Cubify Maskierung</source>
        <translation>Which tones of the photo turn into cubes</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Texture (dust)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureDust</source>
        <translation>Scatters dust and scratches over the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Dichte</source>
        <translation>How many specks of dust are scattered</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Größe</source>
        <translation>Size of the specks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Intensität</source>
        <translation>Strength of the dust: dark specks below 0, light ones above</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Zufall</source>
        <translation>Another random arrangement of the dust</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureDust Position</source>
        <translation>Where the dust is placed</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Texture (light)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLight</source>
        <translation>Lays a picture of light over the photo</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Intensität</source>
        <translation>How strongly the light shows</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Farbton</source>
        <translation>Shifts the hue of the light</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Sättigung</source>
        <translation>Saturation of the light</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Position</source>
        <translation>Where the light is placed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLight Maskierung</source>
        <translation>Which tones of the photo take the light</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Texture (glow)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureGlow</source>
        <translation>Adds a glow from a light picture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Größe</source>
        <translation>Size of the glow</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Winkel</source>
        <translation>Turns the glow</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Intensität</source>
        <translation>How strongly the glow shows</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Farbton</source>
        <translation>Shifts the hue of the glow</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Sättigung</source>
        <translation>Saturation of the glow</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Position</source>
        <translation>Where the glow is placed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureGlow Maskierung</source>
        <translation>Which tones of the photo take the glow</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Texture (spotlight)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureSpot</source>
        <translation>Lights the picture with a spotlight</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Größe</source>
        <translation>Size of the spotlight</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Winkel</source>
        <translation>Turns the spotlight</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Intensität</source>
        <translation>Brightness of the spotlight</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Sättigung</source>
        <translation>Saturation of the spotlight</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Position</source>
        <translation>Where the spotlight points</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureSpot Farbton</source>
        <translation>Colour of the spotlight</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Texture (fireworks)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureFirework</source>
        <translation>Lets fireworks light up the sky</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Größe</source>
        <translation>Size of the fireworks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Winkel</source>
        <translation>Turns the fireworks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Intensität</source>
        <translation>How strongly the fireworks show</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Farbton</source>
        <translation>Shifts the hue of the fireworks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Sättigung</source>
        <translation>Saturation of the fireworks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Zufall</source>
        <translation>Another random arrangement of the fireworks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureFirework Position</source>
        <translation>Where the fireworks are placed</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Light frame</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelLightBorder</source>
        <translation>Frames the picture with light</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Größe</source>
        <translation>Size of the light frame</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Winkel</source>
        <translation>Turns the light frame</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Intensität</source>
        <translation>How strongly the light frame shows</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Aura</source>
        <translation>Size of the soft light around the light frame</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Farbton</source>
        <translation>Shifts the hue of the light frame</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Sättigung</source>
        <translation>Saturation of the light frame</translation>
    </message>
    <message>
        <source>tooltip Overlay LightBorder Maskierung</source>
        <translation>Which tones of the photo take the light frame</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Exposure faults</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFaultExposure</source>
        <translation>Light leaks and exposure faults of old cameras</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Größe</source>
        <translation>Size of the exposure fault</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Winkel</source>
        <translation>Turns the exposure fault</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Intensität</source>
        <translation>How strongly the exposure fault shows</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Aura</source>
        <translation>Size of the soft light around the exposure fault</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Farbton</source>
        <translation>Shifts the hue of the exposure fault</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Sättigung</source>
        <translation>Saturation of the exposure fault</translation>
    </message>
    <message>
        <source>tooltip Overlay FaultExposure Maskierung</source>
        <translation>Which tones of the photo take the exposure fault</translation>
    </message>
    <message>
        <source>Struktur (Stoffe)</source>
        <translation>Texture (fabrics)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCloth</source>
        <translation>Prints the picture on fabric</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Fineness</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Feinheit</source>
        <translation>How finely the texture is tiled</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Embossing</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCloth Unschärfe</source>
        <translation>How much the texture is softened</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Texture (linen)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureLinen</source>
        <translation>Prints the picture on linen</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Feinheit</source>
        <translation>How finely the texture is tiled</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureLinen Unschärfe</source>
        <translation>How much the texture is softened</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Texture (cracks)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureCrack</source>
        <translation>Covers the picture with cracks</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Feinheit</source>
        <translation>How finely the texture is tiled</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureCrack Unschärfe</source>
        <translation>How much the texture is softened</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Texture (stone)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureStone</source>
        <translation>Puts the picture on stone</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Feinheit</source>
        <translation>How finely the texture is tiled</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Unschärfe</source>
        <translation>How much the texture is softened</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Winkel</source>
        <translation>Turns the stone texture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureStone Position</source>
        <translation>Shifts the stone texture</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Texture (paper)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePaper</source>
        <translation>Prints the picture on paper</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Feinheit</source>
        <translation>How finely the texture is tiled</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePaper Farbton</source>
        <translation>Colour of the paper</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Texture (metals)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureMetal</source>
        <translation>Puts the picture on metal</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Feinheit</source>
        <translation>How finely the texture is tiled</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Unschärfe</source>
        <translation>How much the texture is softened</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureMetal Lichtquelle</source>
        <translation>Where the light falls on the relief from</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Texture (waves)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructureWave</source>
        <translation>Embosses waves into the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Unschärfe</source>
        <translation>How much the texture is softened</translation>
    </message>
    <message>
        <source>tooltip Overlay StructureWave Lichtquelle</source>
        <translation>Where the light falls on the relief from</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Texture (puzzle)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelStructurePuzzle</source>
        <translation>Cuts the picture into puzzle pieces</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Feinheit</source>
        <translation>Size of the puzzle pieces, from 1:1 up</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Prägung</source>
        <translation>How deeply the texture is embossed</translation>
    </message>
    <message>
        <source>tooltip Overlay StructurePuzzle Lichtquelle</source>
        <translation>Where the light falls on the relief from</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelFlags</source>
        <translation>Lays a flag over the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay Flags Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay Flags Intensität</source>
        <translation>How strongly the flag shows</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motifs (football)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelMotiv</source>
        <translation>Lays a football motif over the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay Motiv Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay Motiv Intensität</source>
        <translation>How strongly the motif shows</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>tooltip MP_calcPixelHWMotiv</source>
        <translation>Lays a Halloween motif over the picture</translation>
    </message>
    <message>
        <source>tooltip Overlay HWMotiv Typ</source>
        <translation>The picture laid over the photo, chosen with the texture button</translation>
    </message>
    <message>
        <source>tooltip Overlay HWMotiv Intensität</source>
        <translation>How strongly the motif shows</translation>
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
        <translation>JPEG light</translation>
    </message>
    <message>
        <source>JPEG Artefakte</source>
        <translation>JPEG artefacts</translation>
    </message>
    <message>
        <source>JPEG stark</source>
        <translation>JPEG strong</translation>
    </message>
    <message>
        <source>RAW Standard</source>
        <translation>RAW standard</translation>
    </message>
    <message>
        <source>RAW hohe ISO</source>
        <translation>RAW high ISO</translation>
    </message>
    <message>
        <source>RAW Details</source>
        <translation>RAW details</translation>
    </message>
    <message>
        <source>Smartphone</source>
        <translation>Smartphone</translation>
    </message>
    <message>
        <source>Smartphone Nacht</source>
        <translation>Smartphone night</translation>
    </message>
    <message>
        <source>Web klar</source>
        <translation>Web clear</translation>
    </message>
    <message>
        <source>Web weich</source>
        <translation>Web soft</translation>
    </message>
    <message>
        <source>Vignette auf Stoff</source>
        <translation>Vignette on fabric</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>user</source>
        <translation>User</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>sharpen</source>
        <translation>Sharpen</translation>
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
        <translation>JPEG, artefacts</translation>
    </message>
    <message>
        <source>JPEG, Rauschen</source>
        <translation>JPEG, noise</translation>
    </message>
    <message>
        <source>raw</source>
        <translation>RAW</translation>
    </message>
    <message>
        <source>RAW, Schärfen</source>
        <translation>RAW, sharpen</translation>
    </message>
    <message>
        <source>RAW, Rauschen</source>
        <translation>RAW, noise</translation>
    </message>
    <message>
        <source>RAW, Details</source>
        <translation>RAW, detail</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Smartphone, Rauschen</source>
        <translation>Smartphone, noise</translation>
    </message>
    <message>
        <source>Smartphone, Nacht</source>
        <translation>Smartphone, night</translation>
    </message>
    <message>
        <source>web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Web, Schärfen</source>
        <translation>Web, sharpen</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Texturen</source>
        <translation>Textures</translation>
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
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Clean up undo data</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>RAW development</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Denoise</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Picture alignment</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Exposure optimisation</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Picture preparation</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Load pictures</translation>
    </message>
    <message>
        <source>Neuberechnung</source>
        <translation>Recomputing</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation>Initialising system</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Megapixel/Sekunde</source>
        <translation>megapixels/second</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Loading &amp; saving</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Single pictures loaded</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Result pictures saved</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Existing projects loaded</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>New projects created</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Largest picture loaded (megapixels)</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>Pictures sent to other programs</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Pictures received from the plug-in</translation>
    </message>
    <message>
        <source>Gesicherte Wiederherstellungspunkte</source>
        <translation>Undo points saved</translation>
    </message>
    <message>
        <source>Geladene Wiederherstellungspunkte</source>
        <translation>Undo points restored</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Single pictures loaded by drag &amp; drop</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projects loaded by drag &amp; drop</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Folders loaded by drag &amp; drop</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-processing &amp; presets</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Longest computation (seconds)</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Presets created</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Presets deleted</translation>
    </message>
    <message>
        <source>Voreinstellungen importiert</source>
        <translation>Presets imported</translation>
    </message>
    <message>
        <source>Voreinstellungen exportiert</source>
        <translation>Presets exported</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Presets renamed</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Use of windows</translation>
    </message>
    <message>
        <source>Bilddaten-Browser geöffnet</source>
        <translation>Picture browser opened</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>EXIF information opened</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Settings opened</translation>
    </message>
    <message>
        <source>Benchmark geöffnet</source>
        <translation>Benchmark opened</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Help opened</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Home page visited</translation>
    </message>
    <message>
        <source>Updatepage aufgerufen</source>
        <translation>Update page visited</translation>
    </message>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>About window shown</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Windows reset</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Extra tools</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Exposure series mirrored horizontally</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Exposure series flipped vertically</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Exposure series rotated left</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Exposure series rotated right</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Programmstarts</source>
        <translation>Program starts</translation>
    </message>
</context>
<context>
    <name>UnwrittenFile</name>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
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
        <translation>Mireval project file</translation>
    </message>
</context>
<context>
    <name>_QListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>turn on</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>turn off</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>Turn all on</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>Toggle all</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>Only this one</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>Turn all off</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>to the top of the list</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>to the end of the list</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>remove all</translation>
    </message>
</context>
<context>
    <name>_QListWidgetWithContextMenu</name>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
</context>
<context>
    <name>_QPreviewLabel</name>
    <message>
        <source>Optimale Entrauschung wird ermittelt</source>
        <translation>Finding the best noise reduction</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Making previews</translation>
    </message>
    <message>
        <source>Galerie wird erstellt</source>
        <translation>Making the gallery</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Please wait a moment</translation>
    </message>
    <message>
        <source>ESC zum abbrechen</source>
        <translation>ESC to cancel</translation>
    </message>
    <message>
        <source>verbleibende Berechnungszeit</source>
        <translation>remaining time</translation>
    </message>
</context>
</TS>

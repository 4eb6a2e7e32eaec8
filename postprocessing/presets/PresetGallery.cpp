// The gallery (every shown preset rendered into JPEG files and an HTML page)
// and the preset browser (every shown preset as a picture in the variant
// browser, the chosen one applied).
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetGallery.h"
#include "PresetsHost.h"

#include "engine/MP_WholeFile.h"
#include "postprocessing/VariantPicture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTextStream>
#include <QTime>
#include <QUrl>

#include <cstdio>
#include <vector>

namespace {

// The style of every question and information box shown from this file.
const char* const kBoxStyle = "QPushButton{min-width:50px; min-height: 20px}";

QString programName()
{
    return QCoreApplication::translate("Program", "VERSION_NAME MIREVAL");
}

// Restores the preview mode noted at the start.
void restorePreviewMode(bool noted)
{
    // togglePreviewMode flips the mode, so it is called only when the current mode differs from
    // the one noted.
    if (presetsHost().previewMode() != noted)
        presetsHost().togglePreviewMode();
}

}  // namespace

// A name that stays inside its folder: separators, control characters and a
// leading dot become "_".
QString galleryFileName(QString name)
{
    // "a/b\c" becomes "a_b_c"; only a leading dot is replaced, so ".x" becomes "_x" and "a.b" is
    // kept.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

// "Gallery " + yyyyMMdd + "_" + hhmmss.
QString galleryFolderName(const QDateTime& time)
{
    // The date is padded to four, two and two digits; the time's text form has its colons removed,
    // so 14:05:09 gives "140509".
    return programName() + QStringLiteral(" Gallery ") +
           QString::asprintf("%04d%02d%02d", time.date().year(), time.date().month(),
                             time.date().day()) +
           QLatin1Char('_') + time.time().toString(Qt::TextDate).remove(QLatin1Char(':'));
}

void HDRPresetsDockWidget::applyTile(HDRPresetGroupBox* tile)
{
    // The old highlight is cleared first so that only this tile ends up highlighted; the signal
    // makes the window apply the tile's chain.
    resetLabelHighlights();
    emit updatePostProcessing(tile->m_pPostProcessing.get(), tile);
    tile->setHighlighted(true);
    scrollToSelected();
}

void HDRPresetsDockWidget::showAgain(HDRPresetGroupBox* noted)
{
    if (noted) {
        applyTile(noted);
        return;
    }
    // With no noted tile and no kept chain nothing is reapplied, and the window keeps the last
    // tile the run applied.
    CPostProcessing* kept = shownGoneChain();
    if (!kept)
        return;
    resetLabelHighlights();
    resetCalculatedStates();
    // The kept chain belongs to no tile, so it is emitted without one after highlights and
    // calculated states are cleared, leaving no tile shown as applied.
    emit updatePostProcessing(kept, nullptr);
}

void HDRPresetsDockWidget::galleryButtonClicked()
{
    IPresetsHost& host = presetsHost();
    const bool preview = host.previewMode();
    // The question is asked only when safety prompts are on and preview mode is off; the noted
    // mode is restored on cancel and at the end.
    if (host.safetyPrompts() && !preview &&
        host.askQuestion(this, tr("Vorschaumodus?"),
                         tr("Soll die Gallerie in der Vorschaugröße erzeugt werden?"), tr("Ja"),
                         tr("Nein"), QLatin1String(kBoxStyle)))
        host.togglePreviewMode();
    const QString target = host.existingFolder(this, tr("Speicherpfad auswählen"),
                                               host.readLastSaveSetting(QStringLiteral("lastDialogPath")));
    if (target.isEmpty()) {
        restorePreviewMode(preview);
        return;
    }
    const QString folder = target + QLatin1Char('/') +
                           galleryFileName(galleryFolderName(QDateTime::currentDateTime()));
    // An empty or one-character caption falls back to "gallery"; the caption then names both the
    // image subfolder and the page.
    QString caption = checkedFilterCaption();
    if (caption.size() < 2)
        caption = QStringLiteral("gallery");
    caption = galleryFileName(caption);
    const QString images = folder + QStringLiteral("/images/") + caption + QLatin1Char('/');
    // mkpath creates the gallery folder, "images" and the caption folder in one call.
    QDir().mkpath(images);
    stopPreviewCreation();
    host.setThumbnailMode(2);
    host.clearUserAbort();
    // Noted so that the view from before the run can be shown again at the end.
    HDRPresetGroupBox* selected = lastHighlightedTile();
    QVector<HDRPresetGroupBox*> shown;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->m_bVisible && isVisible())
            shown.append(tile);
    QStringList files;
    // The "000_" prefix puts the original image ahead of the numbered tiles, which start at
    // "001_".
    const QString original = QStringLiteral("000_") + tr("Originalbild") + QStringLiteral(".jpg");
    if (host.writeResultImage(images + original, host.masterExposureImage(), 100))
        files.append(original);
    host.setThumbnailTime(0);
    const qint64 start = host.elapsedMs();
    qint64 paused = 0;
    int done = 0;
    // Progress is set before the count rises, so it runs from 0 to (n-1)/n; the raised count then
    // numbers the file, starting at 001.
    for (HDRPresetGroupBox* tile : shown) {
        host.setThumbnailProgress(float(done) / float(shown.size()));
        ++done;
        applyTile(tile);
        const QString name = QString::asprintf("%03d_", done) +
                             galleryFileName(tile->m_pPostProcessing->categoryAndName()) +
                             QStringLiteral(".jpg");
        // Only images that were written are listed, so the page links no missing file.
        if (host.writeResultImage(images + name, host.currentImage(), 100))
            files.append(name);
        // Processing events lets the user's abort request be noticed during the loop.
        host.processEvents();
        host.setThumbnailTime(int(host.elapsedMs() - start - paused));
        if (!host.userAbort())
            continue;
        // While the question is open the thumbnail mode is 0. On "no" the abort is cleared, the
        // mode is set again and the time spent asking is added to paused; a question open for 3000
        // ms raises paused by 3000, which keeps it out of the shown time.
        const qint64 asked = host.elapsedMs();
        host.setThumbnailMode(0);
        if (host.askQuestion(this, tr("Berechnung abbrechen?"),
                             tr("Soll die Berechnung der Galerie wirklich abgebrochen werden?"),
                             tr("Ja"), tr("Nein"), QLatin1String(kBoxStyle)))
            break;
        host.clearUserAbort();
        host.setThumbnailMode(2);
        paused += host.elapsedMs() - asked;
    }
    host.setThumbnailMode(0);
    // This also runs after an abort, so the earlier view comes back either way.
    showAgain(selected);
    restorePreviewMode(preview);
    updatePresetPreviews(true);
    const QString page = folder + QLatin1Char('/') + caption + QStringLiteral(".html");
    // The page is written after an abort too, listing the images made so far.
    writeGalleryPage(page, caption, files);
}

void HDRPresetsDockWidget::writeGalleryPage(const QString& path, const QString& caption,
                                            const QStringList& files)
{
    IPresetsHost& host = presetsHost();
    const QString program = (programName() + QLatin1Char(' ') +
                             QCoreApplication::translate("Program", "EDITION_NAME MIREVAL"))
                                .toHtmlEscaped();
    const QString gallery = tr("Gallery").toHtmlEscaped();
    const QString title = program + QStringLiteral(" - ") + gallery;
    const QString folder = QStringLiteral("images/") + caption + QLatin1Char('/');
    // "/" is kept unencoded so the folder still works as a relative path; file names are encoded
    // whole.
    const QString link = QString::fromUtf8(QUrl::toPercentEncoding(folder, "/"));
    QString page;
    QTextStream out(&page);
    out << "<!DOCTYPE html>\n    <html>\n    <font face=\"Arial\">\n    <head>\n";
    out << "        <title>" << title << "</title>\n    </head>\n\n";
    out << "    <h1 align=\"center\">" << title << " '" << caption.toHtmlEscaped() << "'</h1>\n"
        << "    <hr>\n\n";
    const QString model = host.masterCameraModel();
    const int iso = host.masterIso();
    // The camera line appears only with a model longer than one character or a positive ISO, and
    // the dash only when both are present.
    if (model.size() > 1 || iso > 0) {
        out << "    <p align=\"center\">" << tr("Kamera").toHtmlEscaped() << ": ";
        if (model.size() > 1)
            out << model.toHtmlEscaped();
        if (model.size() > 1 && iso > 0)
            out << " - ";
        if (iso > 0)
            out << tr("ISO").toHtmlEscaped() << " " << iso;
        out << "</p>\n\n";
    }
    out << "    <body bgcolor=\"#bebebe\">\n";
    for (int i = 0; i < files.size(); ++i) {
        const QString& name = files[i];
        const QString href = link + QString::fromUtf8(QUrl::toPercentEncoding(name));
        // This strips the four-character number prefix and ".jpg": "007_Portrait.jpg" (16
        // characters) gives mid(4, 8), which is "Portrait".
        const QString label = name.mid(4, name.size() - 8).toHtmlEscaped();
        // Each row of four cells is its own table, closed after the fourth cell or after the last
        // file; six files give one table of four cells and one of two.
        if (i % 4 == 0) {
            if (i > 0)
                out << "\n";
            out << "        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" "
                   "align=\"center\">\n            <tr>\n";
        }
        out << "                <td align=\"center\"><a href=\"" << href << "\"><img border=\"0\" src=\""
            << href << "\" alt=\"" << name.toHtmlEscaped() << "\" width=\"400\"></a>\n";
        out << "                    <br/> <a href=\"" << href << "\">" << label << "</a>\n";
        out << "                </td>\n";
        if (i % 4 == 3 || i == files.size() - 1)
            out << "            </tr>\n        </table>\n";
    }
    out << "    </body>\n\n    <hr>\n";
    out << "    <p align=\"center\">" << tr("created with").toHtmlEscaped() << " <a href=\""
        << "https://www.mireval.example/" << "\">" << program << " V1.21.02653</a> - "
        << QDate::currentDate().toString(Qt::TextDate) << "</p>\n\n";
    out << "</font>\n</html>\n";
    out.flush();
    // The page is opened only when it was written; the path is escaped because the error text is
    // shown as rich text.
    if (MP_WriteFileWhole(path, page.toUtf8()))
        host.openUrl(QUrl::fromLocalFile(path));
    else
        reportFileError(tr("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path.toHtmlEscaped()));
}

void HDRPresetsDockWidget::presetBrowserButtonClicked()
{
    IPresetsHost& host = presetsHost();
    QVector<HDRPresetGroupBox*> tiles;
    // At most the first 512 visible tiles go to the browser.
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->m_bVisible && tiles.size() < 512)
            tiles.append(tile);
    if (tiles.isEmpty()) {
        host.showInformation(this, tr("Leere Auswahl"),
                             tr("Aktuell sind keine Voreinstellungen ausgewählt"), tr("Ok"),
                             QLatin1String(kBoxStyle));
        return;
    }
    // More than 100 tiles need confirmation, but only when safety prompts are on.
    if (host.safetyPrompts() && tiles.size() > 100 &&
        !host.askQuestion(this, tr("Viele Bilder zur Berechnung"),
                          tr("Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. "
                             "Wollen Sie diese wirklich berechnen lassen?"),
                          tr("Ja"), tr("Nein"), QLatin1String(kBoxStyle)))
        return;
    const bool preview = host.previewMode();
    stopPreviewCreation();
    // The pictures are always rendered in preview mode; the noted mode is restored once a choice
    // has been made.
    if (!preview)
        host.togglePreviewMode();
    HDRPresetGroupBox* selected = lastHighlightedTile();
    host.setThumbnailMode(1);
    host.setThumbnailTime(0);
    const qint64 start = host.elapsedMs();
    const bool half = tiles.size() >= 30;
    // The pictures live until the browser returns, because the pointers point into them.
    std::vector<std::vector<uint8_t>> pictures(size_t(tiles.size()));
    QVector<const uint8_t*> pointers;
    QStringList names;
    // The width and height given to the browser are the ones the last makeVariantPicture call
    // left.
    int width = 0, height = 0;
    for (int k = 0; k < tiles.size(); ++k) {
        applyTile(tiles[k]);
        host.setThumbnailProgress(float(k + 1) / float(tiles.size()));
        host.setThumbnailTime(int(host.elapsedMs() - start));
        const SPresetImage image = host.currentImage();
        std::vector<uint8_t>& picture = pictures[size_t(k)];
        makeVariantPicture(image.isValid() ? image.pixels : nullptr, image.width, image.height, half, picture,
                           &width, &height);
        // An empty picture adds a null pointer, so pointers stay aligned with names by index.
        pointers.append(picture.empty() ? nullptr : picture.data());
        names.append(tiles[k]->m_pPostProcessing->categoryAndName());
    }
    host.setThumbnailMode(0);
    stopPreviewCreation();
    std::printf("Create Images: %lld ms\n", static_cast<long long>(host.elapsedMs() - start));
    const int chosen = host.runVariantBrowser(pointers, width, height, names);
    pictures.clear();
    // A result of -2 returns at once: nothing is reapplied, the preview mode stays as it is and
    // the thumbnails are not restarted.
    if (chosen == -2)
        return;
    // A valid index counts as the user's own choice, which ends any kept preset that is not
    // installed, and applies that tile; any other result shows the earlier view again.
    if (chosen >= 0 && chosen < tiles.size()) {
        presetChosen();
        applyTile(tiles[chosen]);
    } else {
        showAgain(selected);
    }
    restorePreviewMode(preview);
    // Thumbnails are rebuilt only while the dock is visible.
    if (isVisible())
        updatePresetPreviews(true);
}

/*
 * Implements one preset tile, holding one preset chain with a preview label and a column of small
 * buttons, plus free helpers for tooltips and name prompts. loadFromFile sets the chain's path,
 * reads it and decides which buttons show. The buttons' slots write through writeOwnFile or the
 * favourites file, and on a failed write they report it and put the tile back to match what the
 * file holds. Copy, delete and move are only emitted as signals for the dock. Only editable tiles
 * create save, rename and delete buttons; the others leave them null, so code that touches them
 * checks for null.
 */
#include "HDRPresetGroupBox.h"

#include "PresetFolders.h"
#include "PresetsHost.h"
#include "PresetThumbnail.h"

#include "GUI/HDRExposureLabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char* const kQuestionStyle = "QPushButton{min-width:80px; min-height: 25px}";

// Translates in the "HDRPresetGroupBox" context, the same context the QT_TRANSLATE_NOOP marks
// name, so the free helpers and the slots share one catalogue.
QString trTile(const char* text)
{
    return QCoreApplication::translate("HDRPresetGroupBox", text);
}

}  // namespace

QString presetToolTip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

bool askPresetName(QWidget* parent, const QString& title, const QString& label, QString* name,
                   const QString& okText, const QString& cancelText, const QString& styleSheet)
{
    IPresetsHost& host = presetsHost();
    // The prompt edits a copy, so a cancel or a refusal leaves *name as it was proposed.
    QString entered = *name;
    if (!host.askText(parent, title, label, &entered, okText, cancelText, styleSheet))
        return false;
    // A tile titled by its category alone cannot be told from its neighbours.
    if (entered.trimmed().isEmpty()) {
        host.showInformation(
            parent, title,
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Eine Voreinstellung braucht einen Namen.")),
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Ok")));
        return false;
    }
    *name = entered;
    return true;
}

// The preview label gets its fixed size, and the clicked signal is passed on through labelClicked.
// The buttons sit in a top-aligned column to the right of the preview.
HDRPresetGroupBox::HDRPresetGroupBox(QWidget* parent, bool editable)
    : QGroupBox(parent), m_pPostProcessing(std::make_unique<CPostProcessing>()),
      m_bEditable(editable)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pPreviewLabel = new HDRExposureLabel(this);
    layout->addWidget(m_pPreviewLabel);
    m_pPreviewLabel->setFixedSize(210, 160);
    m_pPreviewLabel->m_bSticky = true;
    m_pPreviewLabel->m_iBorderWidth = 3;
    connect(m_pPreviewLabel, &HDRExposureLabel::clicked, this,
            qOverload<>(&HDRPresetGroupBox::labelClicked));
    auto* buttons = new QVBoxLayout;
    buttons->setAlignment(Qt::AlignTop);
    buttons->setSpacing(3);
    layout->addLayout(buttons);
    // addButton connects through the string SLOT macro, so each slot name here must match a
    // declared slot.
    m_pFavouriteButton =
        addButton("PresetFavouriteUnselected", QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Favourit"),
                  SLOT(favouriteClicked()));
    m_pFavouriteButton->setCheckable(true);
    buttons->addWidget(m_pFavouriteButton);
    // The spacer sets the favourite button apart from the buttons below it.
    buttons->addItem(new QSpacerItem(1, 8, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pCopyButton = addButton("PresetCopy", QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Duplizieren"),
                              SLOT(copyClicked()));
    buttons->addWidget(m_pCopyButton);
    m_pResetButton =
        addButton("PresetToDefault", QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Zurücksetzen"),
                  SLOT(reloadButtonClicked()));
    buttons->addWidget(m_pResetButton);
    // Non-editable tiles never create these three buttons, and they remain null.
    if (editable) {
        m_pSaveButton = addButton("PresetSave",
                                  QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Einstellungen speichern"),
                                  SLOT(saveClicked()));
        m_pRenameButton =
            addButton("PresetEdit", QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Umbenennen"),
                      SLOT(renameClicked()));
        m_pDeleteButton =
            addButton("PresetDelete", QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Löschen"),
                      SLOT(deleteClicked()));
        for (QPushButton* button : {m_pSaveButton, m_pRenameButton, m_pDeleteButton})
            buttons->addWidget(button);
    }
}

HDRPresetGroupBox::~HDRPresetGroupBox() = default;

// Each button is capped at 18x18. Its tooltip is translated in the tile's context and wrapped by
// presetToolTip.
QPushButton* HDRPresetGroupBox::addButton(const char* icon, const char* caption, const char* slot)
{
    auto* button = new QPushButton(this);
    button->setMaximumSize(18, 18);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
    button->setToolTip(presetToolTip(trTile(caption)));
    connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

void HDRPresetGroupBox::loadFromFile(const QString& path)
{
    // Only the file name after the last '/' is checked. "a_vu_b.ini" counts as a user preset, and
    // "_vu_dir/x.ini" does not.
    m_bUserPreset = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1String("_vu_"));
    m_pFavouriteButton->show();
    for (QPushButton* button : {m_pRenameButton, m_pSaveButton, m_pDeleteButton})
        if (button)
            button->setVisible(m_bUserPreset);
    // A freshly loaded chain matches its file, so there is nothing to reset or save.
    disableResetAndSave();
    m_pPostProcessing->setFilePath(path);
    // A failed read marks the tile unreadable, and the combine window leaves such tiles out of its
    // lists.
    m_bUnreadable = !m_pPostProcessing->readPreset();
    m_pFavouriteButton->setChecked(readFavourite(path));
    updateFavouriteIcon();
    setTitle(m_pPostProcessing->categoryAndName());
}

bool HDRPresetGroupBox::readFavourite(const QString& path) const
{
    return isFavourite(presetsHost().settingsPath(), path);
}

bool HDRPresetGroupBox::writeFavourite(bool on, const QString& path)
{
    // The :: qualifier calls the free function from PresetFolders, not this member. On failure the
    // message names favourites.ini in the settings folder.
    if (::writeFavourite(presetsHost().settingsPath(), on, path))
        return true;
    tellUnwritten(trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Favoriten")),
                  presetsHost().settingsPath() + QStringLiteral("favourites.ini"));
    return false;
}

void HDRPresetGroupBox::updateFavouriteIcon()
{
    const char* name = m_pFavouriteButton->isChecked() ? "PresetFavourite" : "PresetFavouriteUnselected";
    m_pFavouriteButton->setIcon(QIcon::fromTheme(QLatin1String(name), QIcon()));
}

QSize HDRPresetGroupBox::previewBox() const { return m_pPreviewLabel->size(); }

// The exposure series is set on the chain before rendering. Without a valid preview image the old
// pixmap stays.
void HDRPresetGroupBox::calculatePreview()
{
    IPresetsHost& host = presetsHost();
    m_pPostProcessing->setExposureSeries(host.exposureSeries());
    const SPresetImage preview = host.seriesPreviewImage();
    if (!preview.isValid())
        return;
    // The render is fitted into the label's size, for example 504x320 for the combine window's
    // result tile.
    const SThumbnail result = renderThumbnail(*m_pPostProcessing, preview, previewBox(),
                                              host.seriesFullWidth(), host.seriesFullHeight(),
                                              nullptr, host.displayGamma());
    // An incomplete render is dropped, and the previous pixmap stays.
    if (result.complete)
        showPreview(result.picture);
}

void HDRPresetGroupBox::showPreview(const QImage& picture)
{
    m_pPreviewLabel->setPixmap(QPixmap::fromImage(picture));
}

void HDRPresetGroupBox::updatePreviewPixmap()
{
    // Takes CPostProcessing's static result pixmap rather than rendering this tile's chain.
    m_pPreviewLabel->setPixmap(CPostProcessing::resultPixmap(false, true));
}

void HDRPresetGroupBox::clearPreview() { m_pPreviewLabel->clear(); }

void HDRPresetGroupBox::setHighlighted(bool on) { m_pPreviewLabel->setHighlighted(on); }

bool HDRPresetGroupBox::isHighlighted() const { return m_pPreviewLabel->isHighlighted(); }

// Null entries are skipped because non-editable tiles lack three of these buttons.
void HDRPresetGroupBox::hideButtons()
{
    for (QPushButton* button : {m_pFavouriteButton, m_pRenameButton, m_pResetButton,
                                m_pSaveButton, m_pCopyButton, m_pDeleteButton})
        if (button)
            button->hide();
    m_pPreviewLabel->updateHighlightStyle(false);
}

// The reset button is created for every tile, so no null check is needed here, unlike save.
void HDRPresetGroupBox::setResetEnabled(bool enabled) { m_pResetButton->setEnabled(enabled); }

bool HDRPresetGroupBox::isResetEnabled() const { return m_pResetButton->isEnabled(); }

void HDRPresetGroupBox::setSaveEnabled(bool enabled)
{
    if (m_pSaveButton)
        m_pSaveButton->setEnabled(enabled);
}

void HDRPresetGroupBox::disableResetAndSave()
{
    setResetEnabled(false);
    setSaveEnabled(false);
}

// Writes to the chain's own file path, which loadFromFile set.
bool HDRPresetGroupBox::writeOwnFile()
{
    if (m_pPostProcessing->writePreset(false))
        return true;
    tellUnwritten(trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Voreinstellung speichern")),
                  m_pPostProcessing->filePath);
    return false;
}

void HDRPresetGroupBox::tellUnwritten(const QString& title, const QString& path)
{
    presetsHost().showInformation(
        this, title,
        trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox",
                                 "Die Datei \"%1\" konnte nicht geschrieben werden."))
            .arg(path.toHtmlEscaped()),
        trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Ok")));
}

void HDRPresetGroupBox::labelClicked() { emit labelClicked(this); }

void HDRPresetGroupBox::favouriteClicked()
{
    // The button shows what the file holds.
    if (!writeFavourite(m_pFavouriteButton->isChecked(), m_pPostProcessing->filePath))
        m_pFavouriteButton->setChecked(!m_pFavouriteButton->isChecked());
    updateFavouriteIcon();
    // The signal is sent even when the write failed and the check was turned back.
    emit favouritePresetClicked(this);
}

void HDRPresetGroupBox::copyClicked()
{
    // The proposal is the current name with the translated copy suffix, for example "Soft" with
    // the suffix text in brackets.
    QString name = m_pPostProcessing->translatedName() + QStringLiteral(" (") +
                   trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Kopie")) + QStringLiteral(")");
    if (!askPresetName(this, trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Voreinstellung kopieren")),
                       trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Vergeben sie einen Namen:")),
                       &name, trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "OK")),
                       trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Abbrechen")),
                       QLatin1String(kQuestionStyle)))
        return;
    // Only the name travels; the dock makes the new file and tile.
    emit copyPresetClicked(this, name);
}

void HDRPresetGroupBox::saveClicked()
{
    if (writeOwnFile())
        disableResetAndSave();
}

void HDRPresetGroupBox::renameClicked()
{
    QString name = m_pPostProcessing->translatedName();
    if (!askPresetName(this, trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Voreinstellung umbenennen")),
                       trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Vergeben sie einen neuen Namen:")),
                       &name, trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "OK")),
                       trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Abbrechen")),
                       QLatin1String(kQuestionStyle)))
        return;
    // The old name and translate flag are kept so a failed write can restore both.
    const QString previous = m_pPostProcessing->displayName;
    const bool translated = m_pPostProcessing->translateName;
    // The name shown, taken as it was, stays the program's text.
    if (name != m_pPostProcessing->translatedName()) {
        m_pPostProcessing->setDisplayName(name);
        m_pPostProcessing->translateName = false;
    }
    // A name the file does not hold is not shown: the tile keeps the old one,
    // and no rename is counted.
    if (!writeOwnFile()) {
        m_pPostProcessing->setDisplayName(previous);
        m_pPostProcessing->translateName = translated;
        return;
    }
    // The rename is counted and the title updated only once the file holds the new name.
    presetsHost().countUsage("m_iPresetRenamed");
    setTitle(m_pPostProcessing->categoryAndName());
    disableResetAndSave();
}

void HDRPresetGroupBox::reloadButtonClicked() { reloadClicked(true, true); }

void HDRPresetGroupBox::reloadClicked(bool refresh, bool ask)
{
    IPresetsHost& host = presetsHost();
    // The question is asked only when the caller wants it and the host's safety prompts are on.
    if (ask && host.safetyPrompts() &&
        !host.askQuestion(
            this, trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Voreinstellung zurücksetzen")),
            trTile(
                QT_TRANSLATE_NOOP("HDRPresetGroupBox",
                                  "Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?"))
                .arg(m_pPostProcessing->translatedName()),
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Ja")),
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Nein")), QLatin1String(kQuestionStyle)))
        return;
    // Rereading from the file drops all unsaved edits and refreshes the unreadable mark.
    m_bUnreadable = !m_pPostProcessing->readPreset();
    m_pPostProcessing->refreshRequested = refresh;
    disableResetAndSave();
    // The signal goes first, and the dock's two slots run in connection order. setHighlighted
    // follows, so the tile ends highlighted.
    emit labelClicked(this);
    setHighlighted(true);
}

void HDRPresetGroupBox::deleteClicked()
{
    IPresetsHost& host = presetsHost();
    if (host.safetyPrompts() &&
        !host.askQuestion(
            this, trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Voreinstellung löschen")),
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox",
                                     "Soll die Voreinstellung \"%1\" wirklich gelöscht werden?"))
                .arg(m_pPostProcessing->translatedName()),
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Ja")),
            trTile(QT_TRANSLATE_NOOP("HDRPresetGroupBox", "Nein")), QLatin1String(kQuestionStyle)))
        return;
    // The favourite entry is cleared before the dock is asked to delete. A failed favourites write
    // is reported but does not stop the deletion.
    writeFavourite(false, m_pPostProcessing->filePath);
    // The dock counts the deletion once the file is gone.
    emit deletePresetClicked(this);
}

void HDRPresetGroupBox::moveUpClicked()
{
    presetsHost().countUsage("m_iPresetResorted");
    emit movePresetUpClicked(this);
}

void HDRPresetGroupBox::moveDownClicked()
{
    presetsHost().countUsage("m_iPresetResorted");
    emit movePresetDownClicked(this);
}

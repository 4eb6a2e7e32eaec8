// One preset tile: the preset's chain, its thumbnail and the buttons to mark
// it as a favourite, duplicate, reset and (for the user's own presets) save,
// rename or delete it. Creating, deleting and reordering preset files is the
// presets dock's work; the tile only asks and signals.
#pragma once

#include "postprocessing/CPostProcessing.h"

#include <QGroupBox>

#include <memory>

#include "GUI/HDRExposureLabel.h"
class QPushButton;

class HDRPresetGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit HDRPresetGroupBox(QWidget* parent = nullptr, bool editable = true);
    ~HDRPresetGroupBox() override;

    void loadFromFile(const QString& path);
    bool readFavourite(const QString& path) const;
    // Writes the favourites file; a failure is told and returns false.
    bool writeFavourite(bool on, const QString& path);
    void updateFavouriteIcon();
    // Renders the thumbnail now (on the calling thread, under the run lock).
    void calculatePreview();
    // Shows a thumbnail drawn elsewhere.
    void showPreview(const QImage& picture);
    void updatePreviewPixmap();
    void clearPreview();
    void setHighlighted(bool on);
    bool isHighlighted() const;
    void hideButtons();
    void setResetEnabled(bool enabled);
    bool isResetEnabled() const;
    void setSaveEnabled(bool enabled);
    // The preview label's size: the box thumbnails are fitted into.
    QSize previewBox() const;
    HDRExposureLabel* previewLabel() const { return m_pPreviewLabel; }
    QPushButton* resetButton() const { return m_pResetButton; }
    // Null on tiles that are not editable.
    QPushButton* saveButton() const { return m_pSaveButton; }

    HDRExposureLabel* m_pPreviewLabel = nullptr;
    QPushButton* m_pFavouriteButton = nullptr;
    QPushButton* m_pRenameButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pCopyButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    std::unique_ptr<CPostProcessing> m_pPostProcessing;
    bool m_bUserPreset = false;
    bool m_bApplied = false;
    bool m_bPreviewCalculated = false;
    bool m_bVisible = true;
    bool m_bEditable = false;
    bool m_bUnreadable = false;

signals:
    void labelClicked(HDRPresetGroupBox* tile);
    void copyPresetClicked(HDRPresetGroupBox* tile, const QString& name);
    void favouritePresetClicked(HDRPresetGroupBox* tile);
    void deletePresetClicked(HDRPresetGroupBox* tile);
    void movePresetUpClicked(HDRPresetGroupBox* tile);
    void movePresetDownClicked(HDRPresetGroupBox* tile);

public slots:
    void labelClicked();
    void favouriteClicked();
    void copyClicked();
    void saveClicked();
    void renameClicked();
    void reloadButtonClicked();
    void reloadClicked(bool refresh, bool ask);
    void deleteClicked();
    void moveUpClicked();
    void moveDownClicked();

private:
    QPushButton* addButton(const char* icon, const char* caption, const char* slot);
    void disableResetAndSave();
    // Writes the chain to its file; a failure is reported and keeps the tile.
    bool writeOwnFile();
    // Tells the user that the file could not be written.
    void tellUnwritten(const QString& title, const QString& path);
};

// "<H4><p>" + text + "</p></H4><p></p>".
QString presetToolTip(const QString& text);
// Asks for a preset's name, *name proposed. An empty name, or one of
// blanks only, is told and refused. True with the entered name in *name;
// false when cancelled or refused, *name then keeps the proposal.
bool askPresetName(QWidget* parent, const QString& title, const QString& label, QString* name,
                   const QString& okText, const QString& cancelText, const QString& styleSheet);

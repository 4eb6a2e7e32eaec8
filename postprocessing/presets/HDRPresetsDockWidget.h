// The presets dock: every post-processing preset as a tile in a scrollable
// grid below the category filter bar, the search field and the tag combo.
// It loads the library (system, add-on and user presets), owns the tile
// order and the user's preset files, applies presets through the main
// window, schedules the thumbnails and takes part in projects.
#pragma once

#include "GUI/Dialogs.h"
#include "model/IProject.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>
#include <optional>

class CPostProcessing;
class CThumbnailWorker;
class HDRPresetGroupBox;
class QGridLayout;
class QScrollArea;
struct SPreviewCopy;
struct SThumbnail;
namespace GUI {
class CComboBox;
class QLineEditExt;
}  // namespace GUI

// A category button: its key and its caption without count.
class _QPushButton : public QPushButton {
public:
    _QPushButton(QWidget* parent, const QString& caption, const QString& category)
        : QPushButton(caption, parent), m_sCategory(category), m_sCaption(caption)
    {
    }
    QString m_sCategory;
    QString m_sCaption;
};

class HDRPresetsDockWidget : public HDRDockWidget, public IProject {
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString& title, QWidget* parent = nullptr,
                         Qt::WindowFlags flags = {});
    ~HDRPresetsDockWidget() override;

    // ---- library and tiles
    HDRPresetGroupBox* createPresetGroupBox(const QString& path, bool editable);
    void relayoutPresetGroupBoxes();
    HDRPresetGroupBox* selectedPresetGroupBox() const;
    HDRPresetGroupBox* findPresetGroupBoxByTitle(const QString& title) const;
    HDRPresetGroupBox* presetGroupBoxAt(int n) const;
    int presetGroupBoxCount() const { return int(m_lPresetGroupBoxes.size()); }
    void ResetAllPresets();
    void helpText(QString& text) override;
    // A time stamp no installed preset carries: now, or the next free second.
    int uniqueTimeStamp() const;

    // ---- applying and thumbnails
    void selectPresetGroupBox(HDRPresetGroupBox* tile);
    void activateFirstVisiblePreset();
    void stopPreviewCreation();
    void updatePresetPreviews(bool = true);
    void clearPreviews();
    void setGreyScaleForAll(float colour, float saturation);
    void setFilmTypeForAll(int filmType);
    void setStructureForAll(int type, float a, float b, float c, float d, float e, bool flag,
                            int i, int j, int k, int l);
    void scrollToTop();
    void scrollToEnd();
    void scrollToSelected();
    QTimer& previewTimer() { return m_PreviewTimer; }
    // Waits for the running thumbnail job (tests and the benchmark).
    bool waitForThumbnails(int milliseconds);

    // ---- filter bar
    QWidget* createFilterButtons();
    _QPushButton* createFilterButton(QWidget* parent, const QString& caption,
                                     const QString& category, int height);
    void EnableFilterButtons();
    void updateFilterButtonCounts();
    void FillFilterTagComboBoxFromPresets();
    void clearSearchFilter();
    QString checkedFilterCaption() const;
    QString filterButtonCaption(int n) const;
    bool isFilterButtonChecked(int n) const;
    void clickFilterButton(int n);
    void updateSearchFieldStyle();
    _QPushButton* filterButton(int n) const;
    GUI::QLineEditExt* searchLineEdit() const { return m_pSearchLineEdit; }
    GUI::CComboBox* tagComboBox() const { return m_pTagComboBox; }
    QScrollArea* tileArea() const { return m_pScrollArea; }

    // ---- import check (codes: 0 imported, 1-3 faulty, 4 incompatible,
    // 5 already present, 6 add-on preset)
    static int checkPresetFile(const QString& path);

    // ---- project
    bool Save(QSettings* settings, const QString& dataFolder, QString* unwritten) override
    {
        return SaveProject(settings, dataFolder, unwritten);
    }
    void Load(QSettings* settings, const QString& dataFolder) override
    {
        LoadProject(settings, dataFolder);
    }
    // False when a changed preset's copy could not be written (named in
    // *unwritten) or the folder is no project data folder.
    bool SaveProject(QSettings* settings, const QString& dataFolder, QString* unwritten = nullptr);
    void LoadProject(QSettings* settings, const QString& dataFolder);
    // The tile of the preset with this file name and time stamp, found as
    // the data folder's copies are: a user preset ("_vu_") by its time stamp
    // among the user presets, an add-on preset ("_va_") by its time stamp,
    // a system preset by its file name; of several with the stamp the one
    // of the same file name. A stamp of 0 is none: the file name decides.
    // A user preset restored from a project's copy of that preset is it too.
    HDRPresetGroupBox* tileForPreset(const QString& fileName, int timeStamp) const;
    // What the user is to know about the preset the last loaded project was
    // saved with when it is no longer installed (restored from the
    // project's copy, kept in the project as it could not be restored, or
    // lost); empty when it was found. Read once.
    QString takeProjectPresetNote();

    QVector<HDRPresetGroupBox*> m_lPresetGroupBoxes;

signals:
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile);
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool thumbnail);
    void combineClicked();

public slots:
    void resetLabelHighlights();
    void resetCalculatedStates();
    void labelClicked(HDRPresetGroupBox* tile);
    void copyPresetClicked(HDRPresetGroupBox* tile, const QString& name);
    void favouritePresetClicked(HDRPresetGroupBox* tile);
    void deletePresetClicked(HDRPresetGroupBox* tile);
    void movePresetUpClicked(HDRPresetGroupBox* tile);
    void movePresetDownClicked(HDRPresetGroupBox* tile);
    QString createNewPresetFilePath();
    void createNewPresetFromFilePath(const QString& path);
    void presetBrowserButtonClicked();
    void galleryButtonClicked();
    void combineButtonClicked();
    void setAllVisibleStates();
    void filterButtonClicked();
    void importButtonClicked();
    void exportButtonClicked();
    void shopButtonClicked();
    void updateSearchFilterList();
    void filterTagComboBoxIndexChanged(int index);
    void createOnePreview();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadLibrary();
    void loadFolder(const QString& folder, const QString& pattern, bool editable,
                    const char* listLabel, const char* createLabel);
    bool tileMatches(const HDRPresetGroupBox* tile, const QString& key) const;
    int countForButton(int index) const;
    HDRPresetGroupBox* lastHighlightedTile() const;
    void movePreset(HDRPresetGroupBox* tile, int direction);
    void reportFileError(const QString& text);
    QString writePresetCopies(const QString& dataFolder);
    void readPresetCopies(const QString& dataFolder);
    HDRPresetGroupBox* projectPresetTile(QSettings* settings, const QString& dataFolder);
    void writeSelectedPreset(QSettings* settings) const;
    bool writeGonePresetCopy(const QString& dataFolder, QString* unwritten) const;
    bool writeGoneCopyFile(const QString& path, QString* why) const;
    HDRPresetGroupBox* restoreGonePreset(const QString& copyPath, int timeStamp, QString* unwritten,
                                         QString* why);
    HDRPresetGroupBox* earlierRestore(const CPostProcessing& copy) const;
    void keepGoneChain(const CPostProcessing& copy, const CPostProcessing& chain);
    CPostProcessing* shownGoneChain() const;
    void restoreFilterState(QSettings* settings);
    // A preset applied by the user's hand: the project no longer shows a
    // preset it kept while that was not installed.
    void presetChosen();
    // Thumbnails.
    HDRPresetGroupBox* nextStaleTile(const QString& key, const QVector<HDRPresetGroupBox*>& taken) const;
    void dispatchThumbnails(const QVector<HDRPresetGroupBox*>& tiles);
    void thumbnailReady(int generation, QPointer<HDRPresetGroupBox> tile,
                        std::shared_ptr<SThumbnail> thumbnail);
    void showPreviewFailed(HDRPresetGroupBox* tile, int32_t error);
    // Every tile's chain and the kept chain of the project's preset.
    template <typename F>
    void forEachChain(F change);
    void applyTile(HDRPresetGroupBox* tile);
    // What the window showed before the gallery or the browser applied
    // tile after tile: the noted tile, else the project's kept preset.
    void showAgain(HDRPresetGroupBox* noted);
    QString startFolder() const;
    int importPresetFile(const QString& path, QString* unwritten);
    // Gallery.
    void writeGalleryPage(const QString& path, const QString& caption,
                          const QStringList& files);

    QWidget* m_pFilterWidget = nullptr;
    QVector<_QPushButton*> m_lFilterButtons;
    QStringList m_lFilterCaptions;
    GUI::CComboBox* m_pTagComboBox = nullptr;
    GUI::QLineEditExt* m_pSearchLineEdit = nullptr;
    QStringList m_lSearchTags;
    QScrollArea* m_pScrollArea = nullptr;
    QGridLayout* m_pGridLayout = nullptr;

public:
    int m_iScrollVerPos = -1;
    int m_iScrollHorPos = -1;
    QString m_sHelpText;
    bool m_bAutoActivate = true;
    QTimer m_PreviewTimer;
    int m_iPreviewsRunning = 0;
    int m_iFavouriteButtonIndex = -1;

private:
    bool m_bPlacedOnce = false;
    // The preset the last loaded project names while it is not installed
    // and could not be restored: the project's keys of it and its copy in
    // the project, byte for byte (empty without one). Every save keeps the
    // copy, with the user's changes to its shown chain, and names the
    // preset until the user applies another; a new project or the next
    // project loaded ends it.
    struct SGonePreset {
        QString file;
        int timeStamp = 0;
        QString name;
        QString category;
        QByteArray copy;
        bool shown = true;
    };
    std::optional<SGonePreset> m_gonePreset;
    // The chain the project's preset not installed here would have come
    // back with, while its user preset cannot be written (kept when set):
    // the window shows it in place of a tile's, as it would have shown the
    // restored preset. Made once and reused, as the window and the expert
    // dock may still hold it when the next project is read.
    std::unique_ptr<CPostProcessing> m_pGoneChain;
    // The project's copy as it was read, header and operators: a save
    // writes the kept chain's operators under its header once they differ.
    std::unique_ptr<CPostProcessing> m_pGoneCopy;
    bool m_bGoneChainKept = false;
    // What the last loaded project's preset note says (read once).
    QString m_sProjectPresetNote;
    int m_iPreviewGeneration = 0;
    std::shared_ptr<const SPreviewCopy> m_pPreviewCopy;
    std::unique_ptr<CThumbnailWorker> m_pThumbnailWorker;
};

// The one presets dock, from the end of its constructor to its destruction.
extern HDRPresetsDockWidget* g_pPresetsDock;

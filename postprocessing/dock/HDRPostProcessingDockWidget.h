// The post-processing dock: the operator chain being edited with its lists
// and control pages (expert mode), the noise analysis with the automatic
// denoise (finish mode), the magnifier and the export-to-host buttons. One
// dock exists; other windows reach it through instance().
//
// The dock never runs a chain itself: whenever the chain being edited or a
// setting that a chain run reads has changed, it emits
// updateCurrentPostProcessing(), and the main window runs the chain. The
// chain run reads the dock's state through the accessors under "Read by the
// chain run" and writes the result noise back through showResultNoise().
#pragma once

#include "GUI/Dialogs.h"
#include "model/IProject.h"
#include "postprocessing/FilmTypes.h"
#include "postprocessing/PostProcessingTypes.h"

#include <QLabel>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

class CPostProcessing;
class COperatorPages;
class HDRCollapsible;
class HDRPostProcessListWidget;
class HDRSlider;
class HDRTonemappingListWidget;
class _QListWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QListWidgetItem;
class QPushButton;
class QSettings;
class QStackedWidget;
namespace GUI {
class QLineEditExt;
}

// The magnifier's picture: a label that reports mouse presses.
class _QRadarLabel : public QLabel
{
    Q_OBJECT
public:
    explicit _QRadarLabel(QWidget* parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// What the noise rows show for the open photo: its levels, texts, badges
// and ISO. The image browser measures its own series through these rows, so
// the window keeps them across a visit to it.
struct SNoiseReadouts {
    float sourceLevel = 0.0f;
    float resultLevel = 0.0f;
    float sourceIso = 0.0f;
    QString sourceText, resultText, colourText, isoText;
    QString sourceBadge, resultBadge;
};

class HDRPostProcessingDockWidget : public HDRDockWidget, public IProject
{
    Q_OBJECT
public:
    HDRPostProcessingDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~HDRPostProcessingDockWidget() override;

    // The one dock, or null before it is built and after it is gone.
    static HDRPostProcessingDockWidget* instance();

    // --- Frame and modes ---
    void helpText(QString& text) override;
    void SetupDockWidgetByMode();
    void updateListHeader();
    void SetDynamicStyleSheets();
    // Lists every operator again (the all-on category button).
    void clickFilterButton();
    int templateIndexOfRow(int row) const;
    int templateIndexByHash(uint32_t hash) const;
    const COperatorPages& pages() const { return *m_pPages; }

    // --- The chain being edited ---
    void setPostProcessing(CPostProcessing* chain);
    CPostProcessing* currentPostProcessing() const { return m_pPostProcessing; }
    void clearOperatorList();
    void setOperatorItemIcon(QListWidgetItem* item, int maskState);
    void refreshOperatorItemIcons();
    void AddEffectsToListWidgets();
    // Appends the 32 layer modes and 7 separators; nothing for null.
    static void fillLayerModeCombo(QComboBox* combo);

    // --- Read by the chain run ---
    bool hasKernel(const QString& kernel) const;
    int currentFilmType() const { return m_FilmTypes.currentFilmType(); }
    float filmIntensity() const { return m_FilmTypes.intensity(); }
    float filmGraining() const { return m_FilmTypes.graining(); }
    bool isAutoLuminanceWeights() const;
    int denoiseViewMode() const;
    float differenceAmount() const;
    float sourceNoiseLevel() const { return m_fSourceNoiseLevel; }
    // The result noise of a chain run: its text, and its level (which the
    // level search reads); a negative level clears the result badge.
    void showResultNoise(const QString& text, float level);

    // --- Noise display and automatic denoise ---
    void showNoiseLevel(bool source, float level);
    void clearNoiseBadge(bool source);
    void setIsoLabel(int iso);
    void setSourceNoiseText(const QString& text);
    void setResultNoiseText(const QString& text);
    void setColorNoiseText(const QString& text);
    SNoiseReadouts noiseReadouts() const;
    void restoreNoiseReadouts(const SNoiseReadouts& kept);
    void resetNoiseAnalysis();
    void resetDenoiseView();
    void resetDenoiseAutoLevel();
    void resetDenoiseRgbButtons();
    // Arms the level search again (a new project).
    void armDenoiseAutoLevelSearch() { m_bDeNoiseAutoLevelSearch = true; }
    void clickDenoiseDefaultButton();
    void updateDenoiseButtonsEnabled();
    void applyLuminanceWeightPreset(int n);

    // --- Project state ---
    bool Save(QSettings* settings, const QString& dataFolder, QString* unwritten) override;
    void Load(QSettings* settings, const QString& dataFolder) override;
    void SaveProject(QSettings* settings);
    void LoadProject(QSettings* settings);

    // --- Stencil painter ---
    // "Stencil an/aus" shows the document's switch (a project, an undo point
    // or a new project set it).
    void showStencilSwitch(bool on);

    // --- Export to the host application ---
    void setupExportButtons(const QString& sourceApplication, const QString& pluginType);

    // --- Magnifier ---
    void setRadarToolTip(const QString& keyText);
    // The key text the section's tool tip names.
    QString radarToolTipKeys() const { return m_sRadarKeys; }
    void resetRadar();
    void clearRadarImage();
    void updateRadar(float x, float y);

    // --- Collapsible sections ---
    void setSettingsFolder(const QString& folder) { m_sSettingsFolder = folder; }
    void loadCollapsibleState();
    void saveCollapsibleState();
    // On closing: writes the sections unless the engine is busy or animating.
    void saveCollapsibleStateIfIdle();

signals:
    void updateCurrentPostProcessing();

public slots:
    void modeButtonClicked();
    void removeFilterButtonMargins();

    void addNewOperator(QListWidgetItem* templateItem);
    QListWidgetItem* addOperator(QListWidgetItem* templateItem, bool select);
    QListWidgetItem* addOperator(QListWidgetItem* templateItem) { return addOperator(templateItem, true); }
    void copyOperator(QListWidgetItem* item);
    void removeOperator(QListWidgetItem* item);
    void removeAllOperators();
    void resetOperator(QListWidgetItem* item);
    void operatorItemChanged(QListWidgetItem* item);
    void selectOperator(int row);
    void operatorOrderChanged();
    void choosenFilterButtonClicked();
    void updateFilterList();
    void filterButtonClicked();
    void listItemEntered(QListWidgetItem* item);

    void parameterValueChanged();
    void opactiySpinBoxValueChanged();
    void geometryButtonPressed();
    void textureButtonPressed();

    void deNoiseShowButtonClicked();
    void denoiseChannelModeButtonClicked();
    void deNoiseChannelDifferenceSliderChanged();
    void deNoiseOriginalButtonClicked();
    void deNoiseAutoButtonClicked();
    void deNoiseAutoLevelButtonClicked();
    void deNoiseSharpenAutoButtonClicked();
    void denoiseRGBButtonClicked();

    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();

    void RadarLabelClicked();
    void OnRadarLock();

    // The stencil painter and the variant browser's users.
    void stencilOpenButtonClicked();
    void stencilActiveButtonClicked();
    void filmTypeTypBrowserButtonClicked();
    void layermodeTypBrowserButtonClicked();
    void optimizeTypBrowserButtonClicked();

public:
    // Controls other windows and the project reach (owned by Qt's parents).
    QPushButton* m_pExpertModeButton = nullptr;
    QPushButton* m_pFinishModeButton = nullptr;
    QGroupBox* m_pChosenFilterGroup = nullptr;
    _QListWidget* m_pChosenFilterList = nullptr;
    int m_iChosenFilterMaxRows = 200;
    QPushButton* m_pAllActiveButton = nullptr;
    QPushButton* m_pUpToThisButton = nullptr;
    QPushButton* m_pOnlyThisButton = nullptr;
    QPushButton* m_pAllInactiveButton = nullptr;
    QCheckBox* m_pPanoramaModeCheckBox = nullptr;
    QPushButton* m_pRadiusDisplayButton = nullptr;
    QStackedWidget* m_pOperatorStack = nullptr;

    // Operator lists and category filter.
    HDRCollapsible* m_pTonemappingSection = nullptr;
    HDRTonemappingListWidget* m_pTonemappingList = nullptr;
    HDRCollapsible* m_pPostProcessSection = nullptr;
    HDRPostProcessListWidget* m_pPostProcessList = nullptr;
    GUI::QLineEditExt* m_pSearchLineEdit = nullptr;
    QHBoxLayout* m_pFilterButtonLayout = nullptr;
    QPushButton* m_pFilterAllOnButton = nullptr;
    QPushButton* m_pFilterAllOffButton = nullptr;
    // Enhance, geometry, exposure, colour, smooth, artwork, panorama.
    std::array<QPushButton*, 7> m_pCategoryButtons{};

    // Noise behaviour.
    QGroupBox* m_pDeNoiseGroup = nullptr;
    QLabel* m_pIsoValueLabel = nullptr;
    QLabel* m_pSourceNoiseText = nullptr;
    QLabel* m_pSourceBadge = nullptr;
    QLabel* m_pResultNoiseText = nullptr;
    QLabel* m_pResultBadge = nullptr;
    QPushButton* m_pDeNoiseShowButton = nullptr;
    QPushButton* m_pDeNoiseAutoButton = nullptr;
    QPushButton* m_pDeNoiseSharpenAutoButton = nullptr;
    QPushButton* m_pDeNoiseOriginalButton = nullptr;
    std::array<QPushButton*, 3> m_pDeNoiseLevelButtons{};
    QLabel* m_pColorNoiseCaption = nullptr;
    QLabel* m_pColorNoiseValue = nullptr;
    std::array<QPushButton*, 10> m_pDeNoiseRGBButtons{};
    std::array<QPushButton*, 7> m_pDeNoiseViewButtons{};
    HDRSlider* m_pDifferenceSlider = nullptr;
    float m_fSourceNoiseLevel = 0.0f;
    float m_fResultNoiseLevel = 0.0f;
    // Full-size chain runs so far: each one reports its measured result.
    int m_iMeasuredResultRuns = 0;
    float m_fDeNoiseBeforeIso = 0.0f;
    bool m_bDeNoiseAutoLevelSearch = true;

    // Export to the host application.
    QPushButton* m_pExportLRButton = nullptr;
    QPushButton* m_pExportPSButton = nullptr;
    QPushButton* m_pExportPSEButton = nullptr;
    QPushButton* m_pExportCancelButton = nullptr;

    // Magnifier.
    HDRCollapsible* m_pRadarSection = nullptr;
    _QRadarLabel* m_pRadarLabel = nullptr;
    int m_iRadarMode = 0;
    float m_fRadarActualX = 0.5f;
    float m_fRadarActualY = 0.5f;
    bool m_bRadarLocked = false;
    float m_fRadarLastX = 0.5f;
    float m_fRadarLastY = 0.5f;

    // Hidden state: values projects store; no control shows them.
    float m_fGreyHue = 0.5f;
    float m_fGreyIntensity = 0.0f;
    float m_fEdgeProtect = 0.0f;
    int m_iStructureType = 0;
    float m_fStructureSmooth = 0.25f;
    std::array<float, 4> m_fStructureValues{};
    std::array<std::array<float, 4>, 11> m_fStructureRemembered{};
    float m_fOptimizeOpacity = 1.0f;
    std::array<bool, 5> m_bOptimizerChecked{};
    std::array<float, 5> m_fOptimizerTrends{};
    std::array<float, 5> m_fOptimizerOffsets{};
    // Geometry clipboard: 32 sets of 8 values.
    std::array<float, 256> m_fGeometryClipboard{};
    CFilmTypeTable m_FilmTypes;

    // Scratches and sensor dust: the stencil painter's group.
    QGroupBox* m_pStencilGroup = nullptr;
    QPushButton* m_pStencilOpenButton = nullptr;
    QPushButton* m_pStencilActiveButton = nullptr;

private:
    void InitializeStencilArea();
    // Renders the image once per entry (select(k) and a chain run), shows the
    // renderings in the variant browser and returns its choice: an entry,
    // -1 for none or -2 when a new project cancelled it.
    int browseVariants(const QStringList& names, const std::function<void(int)>& select);
    void InitializeEditingMode();
    void InitializeExportArea();
    void InitializeRadarLabel();
    void InitializeDeNoiseArea();
    void InitializeTonemappingPostprocessList();
    void InitializeFilmtypes();
    void InitializeLightEffect();
    void InitializeFilterStack();
    void connectFilterLists();
    void AddEffectsToStackedWidget();
    void AddonsAddEffectsToStackedWidget();
    void resetStructureValues();

    QPushButton* makeDenoiseButton(const QString& icon, const QString& tip, int w, int h);
    void buildDeNoiseRows(class QVBoxLayout* layout);
    void buildLuminanceRow(class QVBoxLayout* layout);
    void buildViewRow(class QVBoxLayout* layout);
    static void showBadge(QLabel* badge, const QString& name);
    void markChanged();
    void markAreaChanged();
    void applyIsoTile(int filterButton, float iso, bool onlyUnhighlighted);
    void runLevelSearch();
    float levelTarget() const;

    void rebuildActiveStateCache();
    void showControlPages();
    int currentTemplate() const;
    void loadOperatorIntoControls(int row, int templateIndex);
    SPostProcessingOperator newOperatorFromTemplate(int templateIndex) const;
    bool confirm(const QString& title, const QString& text);
    bool storeParameterFromSender(QObject* sender, SPostProcessingOperator& op, bool* handled);

    COperatorPages* m_pPages = nullptr;
    CPostProcessing* m_pPostProcessing = nullptr;
    QVector<bool> m_activeStates;
    QString m_helpText;
    QString m_sSettingsFolder;
    QString m_sRadarKeys;
};

// The program's settings dialog "Einstellungen". Its controls are the user
// options: every part of the program reads them through the accessors below
// (unapplied edits included), on the GUI thread. Three pages are tabs; the
// calculation and automatics pages are built but never shown, so their
// controls keep their defaults or what code sets through the accessors.
#pragma once

#include "GUI/Dialogs.h"
#include "OptionsHost.h"
#include "OptionsRecord.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class CLuminanceWeights;
class HDRSlider;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
namespace GUI {
class CComboBox;
class QLineEditExt;
}

class HDROptionsWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDROptionsWindow(QWidget* parent = nullptr);
    ~HDROptionsWindow() override;

    // Standard folders: 0 projects, 1 series, 2 single images, 3 results,
    // 4 presets. Empty stays empty; a folder that is gone gives the current
    // directory.
    QString dadazuzuPath(int n) const;
    QString projectsPath() const { return dadazuzuPath(0); }
    QString seriesPath() const { return dadazuzuPath(1); }
    QString singlePath() const { return dadazuzuPath(2); }
    QString resultsPath() const { return dadazuzuPath(3); }
    QString presetsPath() const { return dadazuzuPath(4); }

    // Editor n's program when it is an existing file the user may run, else "".
    QString externalEditorPath(int n) const;
    QString currentExternalEditorPath() const;
    QString editorName(int n) const;
    int externalEditorIndex() const { return m_iExternalIndex; }
    void setExternalEditorIndex(int n);
    QString exportPrefix() const;
    QString exportSuffix() const;
    bool useOriginalPath() const;
    int exportFormatIndex() const;

    bool gammaView() const;
    double gamma() const;
    int undoAmount() const;
    double undoSafetySpace() const;
    bool toolTipsEnabled() const;
    float jpgQuality() const;
    bool jpgProgressive() const;
    bool jpgOptimize() const;
    int tifCompression() const;
    int pngCompression() const;
    bool pngInterlace() const;

    bool safetyPrompts() const;
    bool autoUndoBeforeRAW() const;
    bool autoUndoBeforeStencil() const;
    bool showImagePreparationOnImport() const;
    bool batchIncludeSubfolders() const;
    bool batchAutoLoadLastFolder() const;
    bool wasApplied() const { return m_bApplied; }

    // The three luminance weights to the engine (value / 100 each).
    void applyLuminanceWeights() const;
    // Sets the weight sliders (whole percents in steps of 5), then passes
    // them on; the preset choice and the wheels stay as they are.
    void setLuminanceWeights(float r, float g, float b);

    // Kept for the main window's callers: the same settings under the names
    // they already use.
    bool safetyPromptsEnabled() const { return safetyPrompts(); }
    void setSafetyPromptsEnabled(bool on);
    void setToolTipsEnabled(bool on);
    int undoSafetyMem() const { return int(undoSafetySpace()); }

    // The file the options are stored in.
    QString optionsFilePath() const;

public slots:
    void selectPathClicked();
    void selectExternalCheckboxClicked();
    void selectExternalClicked();
    void defaultClicked();
    void confirmClicked();
    void cancelClicked();
    void applyClicked();
    void CompressionLevelChanged();
    void UndoSaveChanged();
    void previewSizeClicked();
    void sampleRateClicked();
    void qualityChanged();
    void optimizeChanged();
    void TM3dChanged();
    void luminancePresetSelected();
    void luminanceSliderUpdated();
    void luminanceUpdated();
    void tabChanged(int index);
    void anythingChanged();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class COptionsWindowTest;

    void applyOptions(bool userAsked);
    void buildProgramPage();
    QGroupBox* buildPathGroup();
    QGroupBox* buildGammaGroup();
    QGroupBox* buildLanguageGroup();
    QGroupBox* buildOpenCLGroup();
    QGroupBox* buildToolTipsGroup();
    QGroupBox* buildCompressionGroup();
    QGroupBox* buildUndoGroup();
    QGroupBox* buildPreviewGroup();
    void buildExportPage();
    void buildFileFormatPage();
    void buildCalcPage();
    QGroupBox* buildQualityGroup();
    QGroupBox* buildHdrGroup();
    QGroupBox* buildToneMappingGroup();
    QGroupBox* buildLuminanceGroup();
    void buildAutomaticsPage();
    QHBoxLayout* buildButtons();
    void connectChangeSignals();

    SOptionsRecord record() const;
    void setRecord(const SOptionsRecord& options);
    void setProgramDefaults();
    void setExportDefaults();
    void setCalcDefaults();
    void setFileFormatDefaults();
    void setAutomaticsDefaults();
    void readOptions();
    void checkEditorBoxes();
    void showExportNameControls();
    void cleanExportNameParts();
    void clearOwnProgramEditors();
    QString pageHelpText(QWidget* page) const;
    void setPicture(QLabel* label, QImage& image);

    bool m_bApplied = false;
    QWidget* m_pProgramPage = nullptr;
    QWidget* m_pExportPage = nullptr;
    QWidget* m_pCalcPage = nullptr;
    QWidget* m_pFileFormatPage = nullptr;
    QWidget* m_pAutomaticsPage = nullptr;

    std::array<QLabel*, 5> m_pPathLabels{};
    std::array<GUI::QLineEditExt*, 5> m_pPathLineEdits{};
    std::array<QPushButton*, 5> m_pPathButtons{};

    int m_iExternalIndex = 0;
    QCheckBox* m_pUseOriginalPathCheckBox = nullptr;
    QLabel* m_pExportFormatLabel = nullptr;
    GUI::CComboBox* m_pExportFormatComboBox = nullptr;
    QStringList m_sEditorNames;
    std::array<QCheckBox*, 4> m_pEditorCheckBoxes{};
    std::array<GUI::QLineEditExt*, 4> m_pEditorLineEdits{};
    std::array<QPushButton*, 4> m_pEditorButtons{};
    QLabel* m_pPrefixLabel = nullptr;
    GUI::QLineEditExt* m_pPrefixLineEdit = nullptr;
    QLabel* m_pSuffixLabel = nullptr;
    GUI::QLineEditExt* m_pSuffixLineEdit = nullptr;
    QLabel* m_pFileNamePreviewLabel = nullptr;

    QDoubleSpinBox* m_pGammaSpinBox = nullptr;
    QCheckBox* m_pGammaViewCheckBox = nullptr;
    QDoubleSpinBox* m_pPreviewSizeSpinBox = nullptr;
    QPushButton* m_pPreviewOneToOneButton = nullptr;
    QPushButton* m_pPreviewFastButton = nullptr;
    QLabel* m_pLanguageLabel = nullptr;
    GUI::CComboBox* m_pLanguageComboBox = nullptr;
    QLabel* m_pRestartLabel = nullptr;
    QCheckBox* m_pOpenCLBox = nullptr;
    HDRSlider* m_pCompressionSlider = nullptr;
    QCheckBox* m_pUndoSaveCheckBox = nullptr;
    GUI::CComboBox* m_pUndoMaxAmount = nullptr;
    QDoubleSpinBox* m_pUndoSafetySpinBox = nullptr;
    QCheckBox* m_pToolTipsCheckBox = nullptr;

    HDRSlider* m_pQualitySlider = nullptr;
    HDRSlider* m_pSuperquadricSlider = nullptr;
    QLabel* m_pQualityLabel = nullptr;
    std::array<QPushButton*, 6> m_pSampleRateButtons{};
    GUI::CComboBox* m_pBlurModeComboBox = nullptr;
    HDRSlider* m_pOptimizeSlider = nullptr;
    QLabel* m_pOptimizeLabel = nullptr;
    HDRSlider* m_pTM3dRSlider = nullptr;
    GUI::CComboBox* m_pLuminancePresetsComboBox = nullptr;
    std::unique_ptr<CLuminanceWeights> m_pLuminanceWeights;
    QLabel* m_pLuminanceColorLabel = nullptr;
    QLabel* m_pLuminanceGrayLabel = nullptr;
    std::vector<uint32_t> m_pColorWheelBuffer;

    HDRSlider* m_pFFjpgQualitySlider = nullptr;
    QCheckBox* m_pFFjpgProgressiveCheckBox = nullptr;
    QCheckBox* m_pFFjpgOptimizeCheckBox = nullptr;
    GUI::CComboBox* m_pFFtifCompressionComboBox = nullptr;
    GUI::CComboBox* m_pFFpngCompressionComboBox = nullptr;
    QCheckBox* m_pFFpngInterlaceCheckBox = nullptr;

    GUI::CComboBox* m_pFirstImageComboBox = nullptr;
    QCheckBox* m_pSafetyPromptsCheckBox = nullptr;
    QCheckBox* m_pAutoUndoRAWCheckBox = nullptr;
    QCheckBox* m_pAutoUndoHDRpaintCheckBox = nullptr;
    QCheckBox* m_pAutoUndoStencilCheckBox = nullptr;
    QCheckBox* m_pAutoUndoSelectivePaintCheckBox = nullptr;
    QCheckBox* m_pBildvorbereitungImportCheckBox = nullptr;
    QCheckBox* m_pBatchAutoLoadCheckBox = nullptr;
    QCheckBox* m_pBatchRecursiveCheckBox = nullptr;

    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pConfirmButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;
    QTabWidget* m_pTabWidget = nullptr;

    double m_dDiskGiB = -1.0;
    QString m_sSavedHelpHtml;
};

// The one options window, set at the end of its constructor.
extern HDROptionsWindow* g_pOptionsWindow;

// Size of the quality picture on a label of w x h at quality position a
// (0..1): each side scaled by 0.55 a + 0.4, truncated, held to 5..side.
QSize qualityPictureSize(int w, int h, float a);

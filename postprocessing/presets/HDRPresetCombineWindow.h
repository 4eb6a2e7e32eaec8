// The combine window: a new user preset made of all operators of preset A
// followed by all operators of preset B, with both and the result rendered
// on the current image.
#pragma once

#include "GUI/Dialogs.h"

class CPostProcessing;
class HDRPresetGroupBox;
class HDRPresetsDockWidget;
class QPushButton;
class QTabWidget;
namespace GUI {
class CComboBox;
}

class HDRPresetCombineWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* dock);

    HDRPresetsDockWidget* m_pPresetsDock;
    QPushButton* m_pCombineButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QTabWidget* m_pTabWidget = nullptr;
    GUI::CComboBox* m_pPresetAComboBox = nullptr;
    GUI::CComboBox* m_pPresetBComboBox = nullptr;
    HDRPresetGroupBox* m_pPresetAGroupBox = nullptr;
    HDRPresetGroupBox* m_pPresetBGroupBox = nullptr;
    HDRPresetGroupBox* m_pResultGroupBox = nullptr;
    QString m_sResultFilePath;
    bool m_bConfirmed = false;

public slots:
    void confirmClicked();
    void cancelClicked();
    void tabChanged(int index);
    void presetSelected(int);
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    HDRPresetGroupBox* createPreviewTile(QWidget* page, const char* toolTip);
    QString workingFile(const char* name) const;
    bool writeWorkingFile(CPostProcessing& chain, const QString& path);
    void showTile(HDRPresetGroupBox* tile, const QString& path);
    bool showWorkingFile(HDRPresetGroupBox* tile, CPostProcessing& chain, const QString& path);
    void clearTile(HDRPresetGroupBox* tile);
    bool combinationReady();
    void tellUnwritten(const QString& path);

    QString m_sInfoDockCopy;
    // The first of the window's files the last choice left unwritten.
    QString m_sUnwritten;
};

// The RAW development dialog: the module values, every view and control of
// the module wired through one update routine (OnUpdate with a bit mask:
// 1 preview, 2 thumbnails, 4 controls), and the busy mode that blocks input
// while a preview is calculated or the pipette waits for a click.
#pragma once

#include "RawModuleBusy.h"
#include "SRawModuleData.h"

#include "GUI/Dialogs.h"

class CRawModuleControls;
class CRawModuleExposureSeries;
class CRawModuleImage;
class CRawModuleOptions;
class CRawModuleProfileControls;
class CRawModuleSelector;
class CRawModuleTopControls;
class CRawModuleValueContainer;
class CShortcutSettings;
class QPushButton;

class CRawModule : public GUI::CDialog, public IRawModuleBusy {
    Q_OBJECT
public:
    explicit CRawModule(QWidget* parent = nullptr);
    ~CRawModule() override;

    // One opening on the current series; on "Anwenden" the series is
    // developed with the values.
    void Show();
    void setShortcuts(CShortcutSettings* reader);

    bool enterBusy(QObject* target) override;
    void leaveBusy() override;
    bool isBusy() const { return m_bBusy; }
    // Shown or calculating: openings from outside wait meanwhile.
    static bool isActive();

    SRawModuleData m_Values;
    CRawModuleExposureSeries* m_pExposureSeries = nullptr;
    CRawModuleValueContainer* m_pValueContainer = nullptr;
    CRawModuleOptions* m_pOptions = nullptr;
    CRawModuleTopControls* m_pTopControls = nullptr;
    CRawModuleSelector* m_pSelector = nullptr;
    CRawModuleProfileControls* m_pProfileControls = nullptr;
    CRawModuleControls* m_pControls = nullptr;
    CRawModuleImage* m_pImage = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;

signals:
    void SigAbort();

public slots:
    void accept() override;
    void reject() override;
    void OnUpdate(quint32 mask);
    void OnResetToDefaults();
    void OnProfileDataSet(bool expandChanged, bool recompute);
    void OnClose();
    void OnFinish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createBottomButtons(class QBoxLayout* layout);

    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bBusy = false;
    QObject* m_pAbortTarget = nullptr;
};

// The single RAW development dialog, null while none exists.
extern CRawModule* g_pRawModule;

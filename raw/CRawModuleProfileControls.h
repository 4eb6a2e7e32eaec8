// The camera-profile row of the RAW development dialog: choose a stored
// profile, jump to the current camera's profile, return to the stored values
// and store the current values. The row prepares the current profile and lets
// the dialog take its values over (SigProfileDataSet).
#pragma once

#include "RawCameraProfiles.h"

#include "GUI/Controls.h"

#include <QVector>

class QLabel;
class QPushButton;
class CRawModuleControls;

class CRawModuleProfileControls : public GUI::CSectionFrame {
    Q_OBJECT
public:
    // `values` are the module values, `panel` gives the defaults.
    CRawModuleProfileControls(QWidget* parent, const SRawModuleData* values,
                              const CRawModuleControls* panel);

    void loadProfiles();
    void saveProfile(const SRawModuleProfile& profile);
    int findProfile(const QString& key) const { return findRawProfile(m_Profiles, key); }
    void SaveProfileQuestion();
    void storeCurrentProfile();
    void updateButtons();

    int m_iAutoProfileRow = -1;
    SRawModuleProfile m_CurrentProfile;
    QVector<SRawModuleProfile> m_Profiles;
    QLabel* m_pLabel = nullptr;
    QPushButton* m_pAutoProfileButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    GUI::CComboBox* m_pCombo = nullptr;

signals:
    void SigProfileDataSet(bool expandChanged, bool recompute);

public slots:
    void OnSetAutoProfile();
    void OnProfileSelected(int row);
    void OnResetToProfile();
    void OnSaveProfile();

private:
    void warnNotWritten(const QString& file);

    const SRawModuleData* m_pValues;
    const CRawModuleControls* m_pPanel;
};

// The file-name safe camera text of the current series; "Unknown" without one.
QString rawCurrentCameraText();

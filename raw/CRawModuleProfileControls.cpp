/*
 * Builds and drives the camera-profile row, with the reset button, the profile combo box, the save
 * button and the auto-profile button centered between two stretches. loadProfiles scans the
 * profile folder for the current camera, fills m_Profiles and the combo box, and leaves no row
 * selected. Choosing a row copies that profile, or the panel defaults, into m_CurrentProfile and
 * emits SigProfileDataSet so the dialog takes the values over. Saving copies the live values from
 * m_pValues into m_CurrentProfile, writes them to disk and updates the matching entry in
 * m_Profiles. updateButtons enables each button from the selected row and from whether the live
 * values differ from the current profile.
 */
#include "CRawModuleProfileControls.h"

#include "CRawModuleControls.h"
#include "RawConfirm.h"

#include "GUI/Dialogs.h"
#include "app/windows/WindowHelpers.h"
#include "model/CExposureSeries.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each profile button is 22x22 with a themed icon, or an empty icon when the theme lacks one.
// toolTip is a QT_TR_NOOP key that is translated here in the CRawModuleProfileControls context and
// then wrapped as a rich tooltip.
QPushButton* makeProfileButton(QWidget* parent, const char* icon, const char* toolTip)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(22, 22);
    button->setIcon(QIcon::fromTheme(icon, QIcon()));
    button->setToolTip(
        richToolTip(QCoreApplication::translate("CRawModuleProfileControls", toolTip)));
    return button;
}

}  // namespace

// Falls back to "Unknown" when no series is current, so the profile scan always gets a camera
// text.
QString rawCurrentCameraText()
{
    const CExposureSeries* series = CExposureSeries::current();
    return series ? series->CameraIsoText(true) : QStringLiteral("Unknown");
}

CRawModuleProfileControls::CRawModuleProfileControls(QWidget* parent, const SRawModuleData* values,
                                                     const CRawModuleControls* panel)
    : GUI::CSectionFrame(parent), m_pValues(values), m_pPanel(panel)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    column->insertLayout(0, row);
    // The stretches at both ends of the row keep the label and the buttons centered.
    row->addStretch();
    m_pLabel = new QLabel;
    row->addWidget(m_pLabel);
    row->addSpacing(11);
    m_pResetButton =
        makeProfileButton(this, "Reset", QT_TR_NOOP("tooltip Raw Adjust Window Reset To Profile"));
    connect(m_pResetButton, &QPushButton::clicked, this,
            &CRawModuleProfileControls::OnResetToProfile);
    row->addWidget(m_pResetButton);
    m_pCombo = new GUI::CComboBox;
    m_pCombo->setToolTip(richToolTip(tr("tooltip Raw Adjust Window List Of Profiles")));
    m_pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pCombo->setMaxVisibleItems(30);
    connect(m_pCombo, &QComboBox::currentIndexChanged, this,
            &CRawModuleProfileControls::OnProfileSelected);
    row->addWidget(m_pCombo);
    m_pSaveButton =
        makeProfileButton(this, "Save", QT_TR_NOOP("tooltip Raw Adjust Window Save Profile"));
    connect(m_pSaveButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSaveProfile);
    row->addWidget(m_pSaveButton);
    row->addSpacing(44);
    m_pAutoProfileButton = makeProfileButton(
        this, "AutoProfile", QT_TR_NOOP("tooltip Raw Adjust Window Set Auto Profile"));
    connect(m_pAutoProfileButton, &QPushButton::clicked, this,
            &CRawModuleProfileControls::OnSetAutoProfile);
    row->addWidget(m_pAutoProfileButton);
    row->addStretch();
}

// Used both when saving and when the scan reports a file it could not write; the warning box is
// modal.
void CRawModuleProfileControls::warnNotWritten(const QString& file)
{
    HDRMessageBox box(this, QMessageBox::Warning, tr("Profil speichern"),
                      tr("Das Kameraprofil \"%1\" konnte nicht geschrieben werden.").arg(file),
                      QString(), tr("OK"));
    box.exec();
}

void CRawModuleProfileControls::saveProfile(const SRawModuleProfile& profile)
{
    // The warning names the full path, which is the folder followed by the profile's file name.
    if (!saveRawProfile(cameraProfileFolder(), profile))
        warnNotWritten(cameraProfileFolder() + profile.strFileName);
}

void CRawModuleProfileControls::loadProfiles()
{
    // Drops the previous selection first, so a profile from another camera is not kept as current.
    m_CurrentProfile.reset();
    const QString camera = rawCurrentCameraText();
    const SRawProfileScan scan =
        scanRawProfiles(cameraProfileFolder(), camera, m_pPanel->m_DefaultValues);
    if (!scan.failedFile.isEmpty())
        warnNotWritten(scan.failedFile);
    m_Profiles = scan.profiles;
    m_iAutoProfileRow = scan.autoProfileRow;
    m_pLabel->setText(tr("Profile (%1):").arg(m_Profiles.size()));
    // The blocker keeps clear(), addItem() and setCurrentIndex(-1) from reaching
    // OnProfileSelected, which would apply defaults and emit SigProfileDataSet while the list is
    // being rebuilt.
    const QSignalBlocker block(m_pCombo);
    m_pCombo->clear();
    // Each row stores its index into m_Profiles as item data, so row order and profile order may
    // differ; OnProfileSelected reads the index back.
    for (int row = 0; row < scan.rowNames.size(); ++row)
        m_pCombo->addItem(QIcon(), scan.rowNames[row], scan.rowIndices[row]);
    // After loading no row is selected; the user or OnSetAutoProfile picks one.
    m_pCombo->setCurrentIndex(-1);
}

void CRawModuleProfileControls::OnProfileSelected(int row)
{
    // Starts from the panel defaults. A row out of range, item data that is not an int, or an
    // index outside m_Profiles leaves the defaults in place; row -1, for example, yields the
    // defaults.
    m_CurrentProfile.reset();
    m_CurrentProfile.data = m_pPanel->m_DefaultValues;
    if (row >= 0 && row < m_pCombo->count()) {
        bool ok = false;
        const int index = m_pCombo->itemData(row, Qt::UserRole).toInt(&ok);
        if (ok && index >= 0 && index < m_Profiles.size())
            m_CurrentProfile = m_Profiles[index];
    }
    // Emitted in the default case as well, so the dialog always takes the new current values over.
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSetAutoProfile()
{
    // Setting the index reaches OnProfileSelected through currentIndexChanged; if that row is
    // already current, Qt emits nothing.
    if (m_iAutoProfileRow >= 0 && m_iAutoProfileRow < m_pCombo->count())
        m_pCombo->setCurrentIndex(m_iAutoProfileRow);
}

void CRawModuleProfileControls::OnResetToProfile()
{
    // If the user declines, nothing happens. Otherwise the signal re-applies m_CurrentProfile,
    // which still holds the stored values.
    if (!rawConfirm(
            this, "CRawModuleProfileControls", QT_TR_NOOP("Einstellungen zurücksetzen"),
            QT_TR_NOOP(
                "Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?"),
            "CRawModuleProfileControls::OnResetToProfile() -> Security query suppressed."))
        return;
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSaveProfile()
{
    if (!rawConfirm(this, "CRawModuleProfileControls", QT_TR_NOOP("Einstellungen speichern"),
                    QT_TR_NOOP("Sollen die Einstellungen gespeichert werden?"),
                    "CRawModuleProfileControls::OnSaveProfile() -> Security query suppressed."))
        return;
    // After storing, the live values and the profile are equal, so the signal carries both flags
    // as false.
    storeCurrentProfile();
    emit SigProfileDataSet(false, false);
}

void CRawModuleProfileControls::SaveProfileQuestion()
{
    // Asks only when a named profile is current and the live values differ from it; the unnamed
    // defaults are never saved from here.
    if (!m_CurrentProfile.hasName() || m_pValues->isEqual(m_CurrentProfile.data))
        return;
    if (!rawConfirm(
            this, "CRawModuleProfileControls", QT_TR_NOOP("Profil speichern"),
            QT_TR_NOOP("Soll das Profil gespeichert werden?"),
            "CRawModuleProfileControls::SaveProfileQuestion() -> Security query suppressed."))
        return;
    storeCurrentProfile();
}

void CRawModuleProfileControls::storeCurrentProfile()
{
    // The live values become the profile data before the write, so the file and m_CurrentProfile
    // hold the same values.
    m_CurrentProfile.data = *m_pValues;
    saveProfile(m_CurrentProfile);
    // The lookup is by the profile's name. A profile not found in m_Profiles is still written to
    // disk, but the list keeps its old entry until the next loadProfiles.
    const int index = findProfile(m_CurrentProfile.data.strName);
    if (index >= 0)
        m_Profiles[index] = m_CurrentProfile;
}

void CRawModuleProfileControls::updateButtons()
{
    const int row = m_pCombo->currentIndex();
    const bool rowValid = row >= 0 && row < m_pCombo->count();
    // Reset and save are enabled only while a row is chosen and the live values differ from the
    // profile.
    const bool differs = !m_pValues->isEqual(m_CurrentProfile.data);
    m_pResetButton->setEnabled(rowValid && differs);
    m_pSaveButton->setEnabled(rowValid && differs);
    // Auto-profile is enabled only while the auto row exists in the combo box and is not the row
    // already selected.
    m_pAutoProfileButton->setEnabled(rowValid && m_iAutoProfileRow >= 0 &&
                                     m_iAutoProfileRow < m_pCombo->count() &&
                                     m_iAutoProfileRow != row);
}

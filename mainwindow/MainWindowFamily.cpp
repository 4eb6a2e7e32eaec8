// The family programs beside the send-to action, the remembered choice, and
// the start of a program a result is sent to.
#include "HDRMainWindow.h"

#include "GUI/Controls.h"
#include "family/FamilyPrograms.h"

#include <QDir>

#include <iostream>

void HDRMainWindow::LoadAllOrvikSeriesIniInformation()
{
    for (const SFamilyProgram& p :
         scanFamilyPrograms(QDir::homePath() + QStringLiteral("/Orvik Series/"), std::cout)) {
        m_slOrvikNames.append(p.name);
        m_slOrvikApplications.append(p.program);
    }
}

// Every item equal to the remembered name becomes current (the last wins).
void HDRMainWindow::loadSelectedExternal()
{
    if (!orvikComboBox)
        return;
    const QString selected = readSelectedExternal(m_sSettingsPath);
    if (selected.isEmpty())
        return;
    for (int i = 0; i < orvikComboBox->count(); ++i)
        if (orvikComboBox->itemText(i) == selected)
            orvikComboBox->setCurrentIndex(i);
}

void HDRMainWindow::saveSelectedExternal()
{
    if (!orvikComboBox)
        return;
    const int index = orvikComboBox->currentIndex();
    if (index >= 0 && index < m_slOrvikNames.size() &&
        !writeSelectedExternal(m_sSettingsPath, m_slOrvikNames[index]))
        tellFileNotWritten(selectedExternalPath(m_sSettingsPath));
}

void HDRMainWindow::SelectedOrvikComboBoxChanged(int) { saveSelectedExternal(); }

bool HDRMainWindow::startProgramDetached(const QString& program, const QStringList& arguments)
{
    return ::startProgramDetached(program, arguments);
}

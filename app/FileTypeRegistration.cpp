/*
 * Describes the project file type for the desktop's registration and writes it. A failed write
 * shows a warning through a hook that tests can replace.
 */
#include "FileTypeRegistration.h"

#include "platform/XdgFileType.h"
#include "windows/WindowHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

namespace {

RegistrationWarningHook g_warningHook = nullptr;

void showWarning(const QString& title, const QString& text)
{
    if (g_warningHook) {
        g_warningHook(title, text);
        return;
    }
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

}  // namespace

Platform::SXdgFileType projectFileType()
{
    Platform::SXdgFileType type;
    type.mimeType = QStringLiteral("application/x-mireval-project");
    type.glob = QStringLiteral("*.mirevalProject");
    type.comment = QCoreApplication::translate("WindowsRegistryHelper", "Mireval Projektdatei");
    type.applicationName = QStringLiteral("Mireval");
    type.desktopFileName = QStringLiteral("mireval.desktop");
    type.executablePath = QCoreApplication::applicationFilePath();
    // The program's icon, for the entry and for the project files.
    initAppResources();
    QFile icon(QStringLiteral(":/icons/mireval.png"));
    if (icon.open(QIODevice::ReadOnly)) {
        type.iconName = QStringLiteral("mireval");
        type.iconPng = icon.readAll();
    }
    return type;
}

bool registerProjectFileType()
{
    // An empty result means success. Otherwise the result names the key that failed, which the
    // warning quotes, e.g. "registration database update failed for key 'x'."
    const QString failed = Platform::registerXdgFileType(projectFileType());
    if (failed.isEmpty())
        return true;
    showWarning(QStringLiteral("Error in setting Registry values"),
                QStringLiteral("registration database update failed for key '%1'.").arg(failed));
    return false;
}

void setRegistrationWarningHook(RegistrationWarningHook hook) { g_warningHook = hook; }

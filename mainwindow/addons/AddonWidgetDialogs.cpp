/*
 * Shows the add-on commands' file dialog and message boxes with Qt widgets, parented to the given
 * window, with translated button texts.
 */
#include "AddonWidgetDialogs.h"

#include "AddonInfo.h"

#include "GUI/Dialogs.h"

#include <QFileDialog>

namespace {

const char* const kBoxSheet = "QPushButton{min-width:50px; min-height: 20px}";

}  // namespace

QString CAddonWidgetDialogs::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    // The filter is also passed as the selected filter, so the dialog opens on it.
    QString selected = filter;
    return QFileDialog::getOpenFileName(m_pParent, title, folder, filter, &selected);
}

void CAddonWidgetDialogs::message(QMessageBox::Icon icon, const QString& title, const QString& text, bool rich)
{
    HDRMessageBox box(m_pParent, icon, title, text, QString(),
                      addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Ok")));
    // Rich text is used only when asked for, as for the information box's HTML.
    box.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    box.setStyleSheet(QLatin1String(kBoxSheet));
    box.exec();
}

bool CAddonWidgetDialogs::ask(const QString& title, const QString& text)
{
    HDRMessageBox box(m_pParent, QMessageBox::Question, title, text,
                      addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Ja")),
                      addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Nein")));
    // Plain text, so a file name in the question is shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setStyleSheet(QLatin1String(kBoxSheet));
    box.exec();
    return box.isAccepted();
}

/*
 * Keeps the installed views host in one global pointer, which is not owned here. Tools get two
 * ways around a missing host: a neutral host object, and wrapper functions that check for null and
 * return empty values. The file also runs the standard yes/no question box.
 */
#include "ViewsHost.h"

#include "GUI/Dialogs.h"

#include <QSize>

namespace {
IViewsHost* g_host = nullptr;

// Answers as if no main window existed: empty images and paths, safety prompts on, style sheets
// unchanged and every question answered no.
struct SNeutralHost : IViewsHost {
    SHostImage currentImage() override { return SHostImage(); }
    SHostImage seriesPreviewImage() override { return SHostImage(); }
    QSize seriesSize() override { return QSize(); }
    QString settingsPath() override { return QString(); }
    QString openCurveFileDialog() override { return QString(); }
    QString saveCurveFileDialog() override { return QString(); }
    bool safetyPromptsEnabled() override { return true; }
    QString expandStyleSheet(const QString& sheet) override { return sheet; }
    bool askQuestion(QWidget*, const QString&, const QString&, const QString&,
                     const QString&) override
    {
        return false;
    }
    QPoint cursorPos() override { return QPoint(); }
};
}  // namespace

IViewsHost* viewsHost() { return g_host; }
void setViewsHost(IViewsHost* host) { g_host = host; }

IViewsHost& activeViewsHost()
{
    // Created on first use and kept for the life of the program, so the returned reference stays
    // valid even after the host is cleared.
    static SNeutralHost neutral;
    return g_host ? *g_host : neutral;
}

SHostImage hostCurrentImage() { return g_host ? g_host->currentImage() : SHostImage(); }
SHostImage hostSeriesPreviewImage() { return g_host ? g_host->seriesPreviewImage() : SHostImage(); }
QSize hostSeriesSize() { return g_host ? g_host->seriesSize() : QSize(); }
QString hostSettingsPath() { return g_host ? g_host->settingsPath() : QString(); }
bool hostSafetyPrompts() { return g_host ? g_host->safetyPromptsEnabled() : true; }
QString hostExpandStyleSheet(const QString& sheet)
{
    return g_host ? g_host->expandStyleSheet(sheet) : sheet;
}

bool hostAskQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                     const QString& no)
{
    // With no host the question counts as no, which matches the neutral host.
    return g_host && g_host->askQuestion(parent, title, text, yes, no);
}

QPoint hostCursorPos() { return g_host ? g_host->cursorPos() : QPoint(); }

bool runQuestionBox(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                    const QString& no)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, yes, no);
    // Gives the two buttons a minimum size; exec blocks until the box closes.
    box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    box.exec();
    return box.isAccepted();
}

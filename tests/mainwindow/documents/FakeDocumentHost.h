// A stand-in for the main window as the documents module sees it.
#pragma once

#include "mainwindow/documents/IDocumentHost.h"

#include <QPainter>
#include <QRect>
#include <QStringList>

#include <vector>

namespace DocTest {

struct FakeDocumentHost : IDocumentHost
{
    SImageWriteOptions options;
    int dpi = 0;
    QRect subtitleRect;  // painted white, in device pixels
    int subtitleCalls = 0;

    SImageWriteOptions imageWriteOptions() const override { return options; }
    int masterExposureDpi() const override { return dpi; }
    void paintSubtitle(QPainter* painter, const SCropData*) override
    {
        ++subtitleCalls;
        painter->fillRect(subtitleRect, Qt::white);
    }
    bool fillExposureBlendSet(SExposureBlendSet*) override { return false; }

    // Saving the result.
    bool postProcessingVisible = false;
    SCropResult cropAnswer;
    QString saveAnswer;             // what the save dialog returns
    QString dialogStartFile, dialogFilters, dialogFilter;
    int dialogCalls = 0;
    QString results, proposedName;
    bool preview = false;
    bool yesAnswer = false;
    QStringList questions;
    int toggles = 0;
    std::vector<uint16_t> image = std::vector<uint16_t>(8 * 6 * 3, 30000);
    SResultSource source{nullptr, 8, 6, false};
    QString masterPath;
    QStringList counted;
    int progressOpen = 0, progressClosed = 0;

    bool postProcessingDockVisible() const override { return postProcessingVisible; }
    SCropResult showResultCropWindow() override { return cropAnswer; }
    QString askSaveFileName(const QString&, const QString& startFile, const QString& filters,
                            QString* filter) override
    {
        ++dialogCalls;
        dialogStartFile = startFile;
        dialogFilters = filters;
        dialogFilter = *filter;
        return saveAnswer;
    }
    QString resultsFolder() const override { return results; }
    QString proposedResultFileName() const override { return proposedName; }
    bool previewMode() const override { return preview; }
    bool askYesNo(const QString&, const QString& text) override
    {
        questions << text;
        return yesAnswer;
    }
    void togglePreviewModeButton() override { ++toggles; }
    SResultSource resultSource() override
    {
        SResultSource s = source;
        s.image = image.data();
        return s;
    }
    QString masterExposurePath() const override { return masterPath; }
    void countUsage(const char* counter) override { counted << counter; }
    void openProgressWindow() override { ++progressOpen; }
    void closeProgressWindow() override { ++progressClosed; }
};

}  // namespace DocTest

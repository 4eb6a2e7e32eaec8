// A stand-in for the main window as the documents module sees it.
#pragma once

#include "mainwindow/documents/IDocumentHost.h"

#include <QPainter>
#include <QRect>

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
};

}  // namespace DocTest

// A RAW development dialog on a small series, with the model, the views and
// the RAW windows' hosts faked and the home folder in the test's temporary
// folder.
#pragma once

#include "RawTestSupport.h"

#include "../model/ModelTestSupport.h"
#include "../views/FakeViewsHost.h"

#include "raw/CRawModule.h"
#include "raw/CRawModuleCalcThread.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleImage.h"

#include "model/CExposureSeries.h"

#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace RawTest {

struct RawModuleFixture : ::testing::Test {
    ModelTest::FakeHost model;
    FakeRawHost host;
    ViewsTest::FakeViewsHost views;
    std::unique_ptr<CExposureSeries> series;
    std::unique_ptr<CRawModule> dialog;

    RawModuleFixture() { views.prompts = false; }
    ~RawModuleFixture() override
    {
        dialog.reset();
        series.reset();
    }

    // A series of `count` exposures of a flat grey (the first is the master).
    void makeSeries(int count, int width = 600, int height = 400)
    {
        series = std::make_unique<CExposureSeries>();
        for (int i = 0; i < count; ++i) {
            const uint8_t grey = uint8_t(60 + 40 * i);
            series->AddExposure(
                SExp{QString("/fotos/bild%1.png").arg(i),
                     ModelTest::solidBitmap(width, height, grey, grey, grey).release(), -1.0f});
        }
        series->UpdateMaster();
    }
    void makeDialog() { dialog = std::make_unique<CRawModule>(); }

    static bool waitIdle()
    {
        return QTest::qWaitFor([] { return g_pRawModuleCalcThread == nullptr; }, 5000);
    }
};

}  // namespace RawTest

// The translation contexts of exposures and exposure series.
#pragma once

#include <QCoreApplication>

struct SExposureSeriesText {
    Q_DECLARE_TR_FUNCTIONS(CExposureSeries)
};

struct SExposureText {
    Q_DECLARE_TR_FUNCTIONS(IExposure)
};

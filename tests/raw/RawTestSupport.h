// Shared pieces of the RAW tests: a host with its home folder in a temporary
// folder that records the developments handed to it.
#pragma once

#include "raw/RawHost.h"

#include <QTemporaryDir>
#include <QVector>

namespace RawTest {

struct FakeRawHost : IRawHost {
    QTemporaryDir home;
    QVector<SRawValueBlock> developed;
    int deghostTakes = 0;

    FakeRawHost() { setRawHost(this); }
    ~FakeRawHost() override { setRawHost(nullptr); }

    QString homeFolder() const override { return home.path(); }
    QString settingsPath() const override { return home.path() + "/Mireval standard/"; }
    void developRawSeries(SRawValueBlock values) override { developed.append(values); }
    void takeDeghostSettingsFromRawDevelopment() override { ++deghostTakes; }
};

}  // namespace RawTest

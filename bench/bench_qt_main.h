// main() of the benchmarks that need widgets: an application object on the
// offscreen platform, then every registered benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace mp_bench {

inline int RunWithOffscreenApp(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace mp_bench

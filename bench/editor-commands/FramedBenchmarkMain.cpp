// The entry point of the editor-command benchmarks: the framed application, whose dispatched
// events the GUI-thread frame measures time; widgets are made offscreen unless
// QT_QPA_PLATFORM names another platform.
#include "bench/editor-commands/GuiFrames.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    editor::bench::FramedApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

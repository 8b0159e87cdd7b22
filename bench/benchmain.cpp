// The benchmark program: every group in one run, then the table of ratios to ours.
#include "bench/benchmarks.h"
#include "bench/ratioreporter.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace {

// The offscreen platform says on every shown window that it cannot pass size hints on; the rest
// goes to the default handler.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    defaultHandler = qInstallMessageHandler(quietHandler);
    benchmark::Initialize(&argc, argv);
    // The windows are built without a screen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerEvaluateBenchmarks();
    registerSolveBenchmarks();
    registerCompletionBenchmarks();
    registerWindowBenchmarks();
    registerGraphBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
